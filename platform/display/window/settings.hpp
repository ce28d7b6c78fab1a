// The window's settings, read from environment variables (the programs'
// command lines are fixed, so this is the only way in). docs/window.md
// documents each one.
#pragma once

#include <string>

namespace platform::window {

struct WindowSettings {
  int scale = 0;            // whole-number zoom; 0 chooses from the desktop size
  bool aspect_4_3 = false;  // stretch the picture to a 4:3 monitor shape
  bool fullscreen = false;  // start in fullscreen
  bool keep_open = false;   // leave the last screen on show after the program ends
  bool blink = true;        // false: blinking text and cursor stay steadily on
  std::string screenshot_dir = ".";
  std::string stats_path;  // where to write timing figures at the end, if set
};

/// Looks a variable up; returns null when it is not set.
using EnvLookup = const char* (*)(const char*);

/// Settings from the environment; values that cannot be understood keep the
/// default.
WindowSettings read_window_settings(EnvLookup lookup);

}  // namespace platform::window
