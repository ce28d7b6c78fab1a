// The desktop window display, a module of its own (it brings SDL2 and the
// desktop's libraries, which a headless or terminal run never loads), and
// its settings, read from environment variables (the programs' command
// lines are fixed, so this is the only way in). docs/window.md documents each.
#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Display;
struct RgbImage;
}  // namespace platform

namespace platform::window {

struct WindowSettings {
  int scale = 0;            // whole-number zoom; 0 chooses from the desktop size
  bool aspect_4_3 = false;  // stretch the picture to a 4:3 monitor shape
  bool fullscreen = false;  // start in fullscreen
  bool keep_open = false;   // leave the last screen on show after the program ends
  bool blink = true;        // false: blinking text and cursor stay steadily on
  std::string screenshot_dir = ".";
  std::string stats_path;  // where to write timing figures at the end, if set
  // The desktop's own video drivers for SDL ("wayland,x11" or "x11"); empty
  // when SDL_VIDEODRIVER names them.
  std::string video_drivers;
  // Set by a program of the set that runs this one as its child
  // (MAGIRO_WINDOW_PLACE): the window takes the parent's place, and says
  // back through place_fd where it was at the end.
  bool has_place = false;
  int place_fd = -1;
  int place_x = 0, place_y = 0, place_w = 0, place_h = 0;
  bool place_fullscreen = false;
};

/// The environment variable with which a child's window takes its parent's place.
constexpr const char* kWindowPlaceVariable = "MAGIRO_WINDOW_PLACE";

/// Looks a variable up; returns null when it is not set.
using EnvLookup = const char* (*)(const char*);

/// Settings from the environment; values that cannot be understood keep the
/// default.
WindowSettings read_window_settings(EnvLookup lookup);

/// What the program lends the module. The module resolves nothing in the
/// program (which exports no symbols): the model comes to it through the
/// display contract, and the few services that need the program's own
/// libraries come through this table.
struct WindowHost {
  /// Writes a picture as a PNG file (the program's libpng); false, with
  /// errno set, when it cannot.
  bool (*write_png)(const std::string& path, const RgbImage& image);
  /// Real microseconds since the program started, for the start-up figures.
  uint64_t (*since_start_us)();
};
/// The module's file name, and its one entry point: opens the window, or
/// returns null when there is no desktop to open it on (saying why on
/// standard error when `verbose`). `host` outlives the display.
constexpr const char* kModuleName = "libmagiro_window.so";
constexpr const char* kOpenSymbol = "magiro_open_window";
using OpenWindow = Display* (*)(const WindowHost* host, const WindowSettings* settings, bool verbose);

}  // namespace platform::window
