// Test helper for the X server of the window tests.
//   x11_helper close WINDOW_ID      asks the window to close, as a window
//                                   manager's close button does
//   x11_helper keys LOWER:UPPER...  puts keysyms on free key codes, so that
//                                   xdotool finds them there instead of
//                                   remapping a key while the program reads
//   x11_helper clip                 writes the clipboard's text (UTF-8)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int close_window(Display* d, const char* id) {
  Window w = std::strtoul(id, nullptr, 0);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &e);
  return 0;
}

int map_keys(Display* d, int count, char** pairs) {
  int min = 0, max = 0, per = 0;
  XDisplayKeycodes(d, &min, &max);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &per);
  std::vector<int> free_codes;
  for (int kc = min; kc <= max; ++kc) {
    bool empty = true;
    for (int i = 0; i < per; ++i) empty &= map[(kc - min) * per + i] == NoSymbol;
    if (empty) free_codes.push_back(kc);
  }
  XFree(map);
  for (int i = 0; i < count; ++i) {
    if (static_cast<size_t>(i) >= free_codes.size()) return 1;
    std::string pair = pairs[i];
    size_t colon = pair.find(':');
    KeySym syms[2] = {
        XStringToKeysym(pair.substr(0, colon).c_str()),
        colon == std::string::npos ? NoSymbol : XStringToKeysym(pair.substr(colon + 1).c_str())};
    if (syms[0] == NoSymbol) return 1;
    XChangeKeyboardMapping(d, free_codes[i], 2, syms, 1);
  }
  return 0;
}

int print_clipboard(Display* d) {
  alarm(10);  // the owner answers at once or not at all
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom prop = XInternAtom(d, "MAGIRO_CLIPBOARD", False);
  XConvertSelection(d, clipboard, utf8, prop, w, CurrentTime);
  XEvent e;
  do XNextEvent(d, &e);
  while (e.type != SelectionNotify);
  if (e.xselection.property == None) return 1;
  Atom type;
  int format;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, w, prop, 0, 1 << 20, False, AnyPropertyType, &type, &format, &n, &after, &data);
  if (data) {
    std::fwrite(data, 1, n, stdout);
    XFree(data);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  int status = 2;
  if (std::strcmp(argv[1], "close") == 0 && argc == 3) status = close_window(d, argv[2]);
  if (std::strcmp(argv[1], "clip") == 0) status = print_clipboard(d);
  if (std::strcmp(argv[1], "keys") == 0) status = map_keys(d, argc - 2, argv + 2);
  XSync(d, False);
  XCloseDisplay(d);
  return status;
}
