// What the window needs to know of the desktop it opens on, kept apart
// from the rest because the X11 headers it reads define names (None,
// Window...) that clash with ordinary C++.
#pragma once

#include <SDL.h>

namespace platform::window {

/// Whether a window manager runs that can make the window fullscreen (on
/// drivers other than X11 there always is one).
bool window_manager_runs(SDL_Window* window);

}  // namespace platform::window
