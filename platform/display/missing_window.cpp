// Built when this tree has no window front end.
#include "display/display.hpp"

namespace platform {
std::unique_ptr<Display> make_window_display() { return nullptr; }
}  // namespace platform
