// The text screen as text: the dump of a scripted run (MAGIRO_DUMP) and the
// copy that a window or a page puts on the clipboard.
#pragma once

#include <string>

#include "core/display.hpp"

namespace platform {

/// The 80x25 rows as UTF-8 lines without their trailing blanks, each ended
/// by a line feed; with `with_attrs`, then the attributes (two hexadecimal
/// digits a cell, a line a row) and a line with the cursor and the mode.
/// The headless display's dump format (docs/headless.md).
std::string screen_dump(const Frame& frame, bool with_attrs);

/// Rows as UTF-8 lines without their trailing blanks, joined by line feeds;
/// trailing empty rows are left out: the text a user copies.
std::string screen_copy_text(const TextScreen& t);

}  // namespace platform
