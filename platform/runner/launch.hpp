// The launch rule shared by DEMOC, DEMOCPP and PORTADA: they run only when
// started by MAGIRO.EXE with the launch mark, and refuse other command lines.
#pragma once

#include <cstdint>
#include <functional>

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
/// Prepares the screen for a lesson program: 80x25 colour text mode,
/// attribute 7, cleared, standard streams routed to the console.
void prepare_screen();

/// The start of DEMOC and DEMOCPP: the launch mark and exactly three
/// arguments, the lesson number within 1..lessons, the program number within
/// 1..program_count(lesson), each refused as the launcher refuses; then the
/// screen is prepared. False when the start was refused.
bool accept_lesson_command_line(int argc, char** argv, int16_t lessons,
                                const std::function<int16_t(int16_t)>& program_count, int16_t& lesson,
                                int16_t& program);

}  // namespace platform
