// Commands run for a program whose output belongs on its screen (the
// headless and window displays, which have no terminal to lend the child).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// Output of a child program (UTF-8) as code page 437 bytes for the
/// console: line feeds become CR LF as on the old console, characters the
/// code page lacks become '?'. `pending` carries a sequence cut at the end of
/// one piece over to the next.
std::string child_output_to_cp437(std::string_view utf8, std::string& pending);

/// Runs `command` through the shell with no input; its output and errors are
/// written on the program's screen as they come, and `each_piece` runs after
/// each piece. Returns the status as system() does.
int run_command_on_screen(const char* command, const std::function<void()>& each_piece);

}  // namespace platform
