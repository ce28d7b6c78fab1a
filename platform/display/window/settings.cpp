/*
 * Builds the window's settings by asking the caller's lookup function for one variable after
 * another, starting from the defaults. A value that fails its check leaves its field as it was.
 * The place handed down by a parent window is read after the plain settings, so its zoom wins over
 * the user's scale.
 */
#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "display/window.hpp"

namespace platform::window {
namespace {

// Case is ignored; an unset or unrecognised value leaves the flag unchanged.
void read_flag(EnvLookup lookup, const char* name, bool& value) {
  const char* v = lookup(name);
  if (!v) return;
  for (const char* yes : {"1", "yes", "on", "true"})
    if (strcasecmp(v, yes) == 0) value = true;
  for (const char* no : {"0", "no", "off", "false"})
    if (strcasecmp(v, no) == 0) value = false;
}

}  // namespace

WindowSettings read_window_settings(EnvLookup lookup) {
  WindowSettings s;
  if (const char* v = lookup("MAGIRO_WINDOW_SCALE")) {
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // The whole text must be a number: "3" passes, while "3x" stops at the x and is ignored.
    if (end != v && *end == '\0' && n >= 1 && n <= 16) s.scale = static_cast<int>(n);
  }
  if (const char* v = lookup("MAGIRO_WINDOW_ASPECT")) {
    if (std::strcmp(v, "4:3") == 0) s.aspect_4_3 = true;
    if (std::strcmp(v, "1:1") == 0) s.aspect_4_3 = false;
  }
  read_flag(lookup, "MAGIRO_WINDOW_FULLSCREEN", s.fullscreen);
  read_flag(lookup, "MAGIRO_WINDOW_KEEP", s.keep_open);
  read_flag(lookup, "MAGIRO_WINDOW_BLINK", s.blink);
  if (const char* v = lookup("MAGIRO_SCREENSHOT_DIR"); v && *v) s.screenshot_dir = v;
  if (const char* v = lookup("MAGIRO_WINDOW_STATS"); v && *v) s.stats_path = v;
  // "fd x y width height zoom fullscreen", from the parent's window.
  if (const char* v = lookup(kWindowPlaceVariable)) {
    long f[7];
    const char* p = v;
    bool ok = true;
    for (long& n : f) {
      char* end = nullptr;
      n = std::strtol(p, &end, 10);
      ok &= end != p && n > -100000 && n < 100000;
      p = end;
    }
    // All seven numbers must parse with nothing after them, otherwise none is applied; "5 10 20
    // 640 400 1" lacks the last and is dropped whole.
    ok &= *p == '\0' && f[0] >= 0 && f[3] > 0 && f[4] > 0 && f[5] >= 1 && f[5] <= 16;
    if (ok) {
      s.has_place = true;
      s.place_fd = static_cast<int>(f[0]);
      s.place_x = static_cast<int>(f[1]);
      s.place_y = static_cast<int>(f[2]);
      s.place_w = static_cast<int>(f[3]);
      s.place_h = static_cast<int>(f[4]);
      s.scale = static_cast<int>(f[5]);
      s.place_fullscreen = f[6] != 0;
    }
  }
  // A driver the user set through SDL_VIDEODRIVER is not overridden.
  if (!lookup("SDL_VIDEODRIVER")) s.video_drivers = lookup("WAYLAND_DISPLAY") ? "wayland,x11" : "x11";
  return s;
}

}  // namespace platform::window
