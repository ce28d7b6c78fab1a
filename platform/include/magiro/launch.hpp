// The launch rule shared by DEMOC, DEMOCPP and PORTADA: they run only when
// started by MAGIRO.EXE with the launch mark, and refuse other command lines.
#pragma once

#include <cstdint>

namespace platform {

/// Writes the refusal for a start without the launch mark to the real
/// standard error.
void refuse_launch();
/// True when argc is `expected_argc` and argv[1] begins with '!'; otherwise
/// writes the refusal and returns false.
bool check_launch_mark(int argc, char** argv, int expected_argc);
/// atol of the argument, narrowed to its low 16 bits.
int16_t launch_number(const char* arg);
/// Writes the refusal for numbers outside the table to the real standard error.
void refuse_arguments();
/// Prepares the machine and the screen for a lesson program: the display,
/// 80x25 colour text mode, attribute 7, cleared, standard streams routed to
/// the console.
void prepare_screen();
/// From now on kbhit only looks at the host's input and leaves the key
/// there: the title screen ends on a key that belongs to the next program.
void leave_keys_in_host();

}  // namespace platform
