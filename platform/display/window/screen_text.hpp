// The 80x25 text screen as Unicode text, for the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "core/screen.hpp"

namespace platform::window {

/// Rows as UTF-8 lines without their trailing blanks, joined by line feeds;
/// trailing empty rows are left out.
std::string screen_text_utf8(const TextScreen& t);

}  // namespace platform::window
