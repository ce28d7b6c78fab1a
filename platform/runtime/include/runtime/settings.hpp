// Everything the environment says to the platform, read once at start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "display/headless.hpp"
#include "display/terminal.hpp"
#include "display/window.hpp"
#include "graphics/adapter.hpp"

namespace platform {

struct Settings {
  std::string display;              // MAGIRO_DISPLAY: window, terminal, headless or empty
  bool desktop = false;             // a desktop session is there (DISPLAY, WAYLAND_DISPLAY)
  bool video_driver_asked = false;  // SDL_VIDEODRIVER is set
  HeadlessSettings headless;
  TerminalSettings terminal;
  window::WindowSettings window;
  gfx::Hardware graphics;          // MAGIRO_GRAPHICS
  size_t memory_limit = SIZE_MAX;  // MAGIRO_MEMORY, bytes
  std::string record;  // MAGIRO_RECORD: where the run's recording goes
};

/// Reads the settings through `lookup` (getenv in programs). A value that
/// cannot be understood is reported on standard error and ends the run
/// with status 2, as a bad key script does.
Settings read_settings(window::EnvLookup lookup);

}  // namespace platform
