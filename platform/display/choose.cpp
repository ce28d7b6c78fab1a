// Picks the front end: MAGIRO_DISPLAY=window|terminal|headless, else the
// window on a desktop session, the terminal on a tty, headless otherwise.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display.hpp"

namespace platform {

std::unique_ptr<Display> make_display() {
  const char* want = std::getenv("MAGIRO_DISPLAY");
  // An empty value counts as unset: no message, automatic choice.
  std::string name = want ? want : "";
  if (name == "headless") return make_headless_display();
  if (name == "terminal" || name == "window") {
    auto d = name == "window" ? make_window_display() : make_terminal_display();
    // A null display falls through to the automatic choice below, as an unknown name does.
    if (d) return d;
    std::fprintf(stderr, "MAGIRO_DISPLAY=%s no está disponible aquí; se usa otra pantalla.\n", name.c_str());
  } else if (!name.empty()) {
    std::fprintf(stderr, "MAGIRO_DISPLAY=%s no es window, terminal ni headless.\n", name.c_str());
  }
  const bool desktop = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // A window asked for by name has already failed above, so it is not tried twice.
  if (desktop && name != "window") {
    if (auto d = make_window_display()) return d;
  }
  // Both input and output must be a tty: with either one redirected, the terminal is not chosen
  // automatically.
  if (isatty(0) && isatty(1) && name != "terminal") {
    if (auto d = make_terminal_display()) return d;
  }
  return make_headless_display();
}

}  // namespace platform
