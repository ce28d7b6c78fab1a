// The 80x25 text screen as Unicode text, for the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "core/machine.hpp"

namespace platform::window {

/// Rows as UTF-8 lines without their trailing blanks, joined by line feeds;
/// trailing empty rows are left out.
std::string screen_text_utf8(const TextScreen& t);

/// Output of a child program (UTF-8) as code page 437 bytes for the
/// console: line feeds become CR LF as on the old console, characters the
/// code page lacks become '?'. `pending` carries a sequence cut at the end of
/// one piece over to the next.
std::string child_output_to_cp437(std::string_view utf8, std::string& pending);

}  // namespace platform::window
