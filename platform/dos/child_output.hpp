// The output of a command run by system(), for the program's screen.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Output of a child program (UTF-8) as code page 437 bytes for the
/// console: line feeds become CR LF as on the old console, characters the
/// code page lacks become '?'. `pending` carries a sequence cut at the end of
/// one piece over to the next.
std::string child_output_to_cp437(std::string_view utf8, std::string& pending);

}  // namespace platform
