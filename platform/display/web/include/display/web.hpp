// The web page's display: the screen drawn on the page's canvas, keys from
// the page's keyboard events (docs/web.md). The web edition only.
#pragma once

#include <memory>

#include "core/display.hpp"
#include "display/headless.hpp"

namespace platform {

/// True when the program runs in a page that can show it (not under node).
bool web_page_present();

/// The page's display. With `script`, it also plays that key script as the
/// headless display does, with its marks and last screen given to the page;
/// without, keys come from the page's keyboard.
std::unique_ptr<Display> make_web_display(const HeadlessSettings* script);

}  // namespace platform
