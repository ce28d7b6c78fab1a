#include "desktop.hpp"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

namespace platform::window {

// Whether an X11 window manager runs that can make a window fullscreen: one
// that follows the desktop conventions names a window of its own on the
// root (_NET_SUPPORTING_WM_CHECK) that names itself again. Without one a
// fullscreen request changes nothing on the server while SDL believes the
// window has the screen's size. Other video drivers always have one.
bool window_manager_runs(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return true;
  auto intern = reinterpret_cast<decltype(&XInternAtom)>(dlsym(xlib, "XInternAtom"));
  auto property = reinterpret_cast<decltype(&XGetWindowProperty)>(dlsym(xlib, "XGetWindowProperty"));
  auto release = reinterpret_cast<decltype(&XFree)>(dlsym(xlib, "XFree"));
  auto root_of = reinterpret_cast<decltype(&XDefaultRootWindow)>(dlsym(xlib, "XDefaultRootWindow"));
  if (!intern || !property || !release || !root_of) return true;
  Display* d = info.info.x11.display;
  const Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // The window that the property names, or 0.
  auto named = [&](Window w) -> Window {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (property(d, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
      found = *reinterpret_cast<Window*>(data);
    if (data) release(data);
    return found;
  };
  const Window wm = named(root_of(d));
  return wm != 0 && named(wm) == wm;  // a property left by a window manager that has gone names nothing
}

}  // namespace platform::window
