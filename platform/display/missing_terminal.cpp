// Built when this tree has no terminal front end.
#include "display/display.hpp"

namespace platform {
std::unique_ptr<Display> make_terminal_display() { return nullptr; }
}  // namespace platform
