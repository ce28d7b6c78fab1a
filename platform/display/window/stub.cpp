// Built when SDL2 was not found at configure time: there is no window, and
// the display chooser falls back to the terminal or headless display.
#include "display/display.hpp"

namespace platform {

std::unique_ptr<Display> make_window_display() { return nullptr; }

}  // namespace platform
