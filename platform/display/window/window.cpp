// The window's opening, events, own keys and end; frames.cpp draws the
// frames. See window.hpp.
#include "window.hpp"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "desktop.hpp"
#include "keymap.hpp"
#include "picture/screen_text.hpp"
#include "picture/snapshot.hpp"

namespace platform::window {

namespace {

std::string program_title() {
  std::string t = program_invocation_short_name ? program_invocation_short_name : "MAGIRO";
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Xlib's default answer to a protocol error is to end the process with
// status 1. Errors from races with the window manager (a request about a
// window it has just reparented or destroyed) are harmless here, and must
// not end a program; losing the server itself still does. SDL loaded Xlib,
// so its handler is set through the library already in the process.
int ignore_x_error(void*, void*) { return 0; }

void tolerate_x_protocol_errors() {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using Handler = int (*)(void*, void*);
  if (auto set = reinterpret_cast<Handler (*)(Handler)>(dlsym(xlib, "XSetErrorHandler")))
    set(&ignore_x_error);
}

}  // namespace

WindowDisplay::WindowDisplay(const WindowHost& host, WindowSettings settings)
    : host_(host), settings_(std::move(settings)) {}

WindowDisplay::~WindowDisplay() { close_window(); }

bool WindowDisplay::open() {
  open_start_us_ = now_us();
  // Ctrl-C and SIGTERM must act on the program as they do on a terminal,
  // not become a quit event; the screen saver may run while a program waits.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Only the desktop's own video drivers: if they failed, SDL would go on to
  // others (a console's frame buffer, an invisible off-screen one).
  if (!settings_.video_drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, settings_.video_drivers.c_str());
  // A display server that is busy may refuse the first connection; a few
  // short retries cost nothing when it answers at once.
  int tries = 0;
  while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (++tries == 4) return false;
    usleep(50000u << tries);
  }
  // On X11 the window surface goes straight to the server (shared memory)
  // instead of through an OpenGL texture: cheaper for partial updates, no
  // GL start-up, and a present never waits for the monitor. Wayland has no
  // direct path, so there SDL's own choice stays.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    tolerate_x_protocol_errors();
  }
  title_ = program_title();
  int zoom = zoom_for(kTextPixelsWide, kTextPixelsHigh);
  expected_w_ = kTextPixelsWide * zoom;
  expected_h_ = shown_height(kTextPixelsWide, kTextPixelsHigh, settings_.aspect_4_3) * zoom;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = expected_w_, h = expected_h_;
  if (settings_.has_place) {
    // The parent's place: exactly, where no window manager moves it.
    x = settings_.place_x;
    y = settings_.place_y;
    w = settings_.place_w;
    h = settings_.place_h;
    user_sized_ = w != expected_w_ || h != expected_h_;
    place_fd_ = settings_.place_fd;
    if (::fcntl(place_fd_, F_SETFD, FD_CLOEXEC) != 0) place_fd_ = -1;
    if (settings_.place_fullscreen) settings_.fullscreen = true;
  }
  window_ = SDL_CreateWindow(title_.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 100);
  // Made fullscreen once it exists, the same way as by its key.
  if (settings_.fullscreen) toggle_fullscreen();
  // Motion is never read; dropping it keeps an idle program asleep.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  epoch_ms_ = SDL_GetTicks64();
  resize_picture(kTextPixelsWide, kTextPixelsHigh);
  flush();  // a black screen until the program's first frame
  return true;
}

// Where this window was at the end, and the keys the program left unread
// (the title screen's), for the parent whose place it took.
void WindowDisplay::report_place(KeySink* keys) {
  if (place_fd_ < 0 || !window_) return;
  const SDL_Rect r = place();
  std::string report = std::to_string(r.x) + " " + std::to_string(r.y);
  if (keys) {
    for (uint8_t code : keys->take_keys()) report.append(" ").append(std::to_string(code));
  }
  [[maybe_unused]] ssize_t ignored = ::write(place_fd_, report.data(), report.size());
  ::close(place_fd_);
  place_fd_ = -1;
}

void WindowDisplay::suspend(const Frame& f) {
  if (!window_) return;
  present(f);
  SDL_HideWindow(window_);
  SDL_PumpEvents();  // sent to the server before the child's window shows
}

void WindowDisplay::resume(const Frame& f) {
  if (!window_) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  layout_changed_ = true;
  present(f);
}

// Where the window is, or was before it went to our own full screen.
SDL_Rect WindowDisplay::place() const {
  if (fullscreen_ && own_fullscreen_) return windowed_;
  SDL_Rect r{};
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.w, &r.h);
  return r;
}

void WindowDisplay::lend_to_child(KeySink&, std::vector<std::string>& env, int report_fd) {
  if (!window_) return;
  const SDL_Rect r = place();
  const int zoom = user_sized_ || src_w_ == 0 ? zoom_for(kTextPixelsWide, kTextPixelsHigh)
                                              : std::max(1, expected_w_ / src_w_);
  env.push_back(std::string(kWindowPlaceVariable) + "=" + std::to_string(report_fd) + " " +
                std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
                std::to_string(r.h) + " " + std::to_string(zoom) + " " + (fullscreen_ ? "1" : "0"));
}

void WindowDisplay::child_ended(KeySink& keys, int, const std::string& report) {
  if (!window_) return;
  // Where the child's window was at its end (this one comes back there),
  // then the keys it left unread, which are this program's next.
  int x = 0, y = 0, used = 0;
  if (std::sscanf(report.c_str(), "%d %d%n", &x, &y, &used) != 2) return;
  for (const char* p = report.c_str() + used; *p == ' ';) {
    char* end = nullptr;
    const long k = std::strtol(p + 1, &end, 10);
    if (end == p + 1 || k < 0 || k > 255) break;
    keys.push_key(static_cast<uint8_t>(k));
    p = end;
  }
  if (fullscreen_ && own_fullscreen_) {
    windowed_.x = x;
    windowed_.y = y;
  } else if (!fullscreen_) {
    SDL_SetWindowPosition(window_, x, y);
  }
}

void WindowDisplay::close_window() {
  if (!window_) return;
  report_place(nullptr);
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  surface_ = nullptr;
  // SDL is not shut down: that would put Xlib's fatal error handler back
  // and wait for the server, and a late harmless error (see above) would
  // turn the program's exit status into 1. The process ends right after;
  // its connection goes with it.
}

// ---------------------------------------------------------------- events

void WindowDisplay::drain_events(const Frame& f, KeySink& keys) {
  SDL_Event e;
  while (window_ && SDL_PollEvent(&e)) handle_event(f, keys, e);
}

void WindowDisplay::wait_events(const Frame& f, KeySink& keys, int timeout_ms) {
  SDL_Event e;
  int got = timeout_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout_ms);
  if (got) handle_event(f, keys, e);
  drain_events(f, keys);
}

void WindowDisplay::pump(const Frame& f, KeySink& keys, bool block) {
  if (!window_) return;
  drain_events(f, keys);
  refresh(f);
  while (block && !keys.has_key()) {
    wait_events(f, keys, next_blink_ms());
    refresh(f);
  }
}

void WindowDisplay::sleep(const Frame& f, KeySink& keys, uint32_t ms) {
  if (!window_) return;
  const uint64_t deadline = SDL_GetTicks64() + ms;
  for (;;) {
    drain_events(f, keys);
    refresh(f);
    uint64_t now = SDL_GetTicks64();
    if (now >= deadline) break;
    int wait = static_cast<int>(deadline - now);
    int blink = next_blink_ms();
    if (blink >= 0) wait = std::min(wait, blink);
    wait_events(f, keys, wait);
  }
}

void WindowDisplay::handle_event(const Frame& f, KeySink& keys, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      end_by_close();
    case SDL_KEYDOWN:
      on_key(f, keys, e.key);
      break;
    case SDL_TEXTINPUT:
      // The modifiers of the key press that typed this text, not the state
      // now: later presses may already have been read from the host.
      if (text_is_shortcut(last_key_mod_)) break;
      for (uint8_t code : text_to_cp437(e.text.text)) keys.push_key(code);
      break;
    case SDL_WINDOWEVENT:
      on_window_event(e.window);
      break;
    default:
      break;
  }
}

void WindowDisplay::on_key(const Frame& f, KeySink& keys, const SDL_KeyboardEvent& k) {
  last_key_mod_ = k.keysym.mod;
  KeyResult r = map_key_down(k.keysym.sym, k.keysym.mod);
  switch (r.action) {
    case WindowAction::ToggleFullscreen:
      if (!k.repeat) toggle_fullscreen();
      break;
    case WindowAction::Screenshot:
      if (!k.repeat) save_screenshot(f);
      break;
    case WindowAction::CopyText:
      if (!k.repeat) copy_text(f);
      break;
    case WindowAction::Interrupt:
      // As on a terminal: a command that the program runs is interrupted,
      // else the program ends by SIGINT, after the usual end of the display.
      if (keys.interrupt_command()) break;
      closing_ = true;
      keys.end_by_interrupt();
    case WindowAction::None:
      break;
  }
  if (r.dos_key >= 0) keys.push_key(r.dos_key);
}

void WindowDisplay::on_window_event(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!fullscreen_ && (w.data1 != expected_w_ || w.data2 != expected_h_)) user_sized_ = true;
      layout_changed_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      layout_changed_ = true;
      break;
    default:
      break;
  }
}

void WindowDisplay::end_by_close() {
  // The user's way to leave: the program ends as by exit(), so its files
  // are flushed and closed; nothing more is drawn.
  closing_ = true;
  write_stats();
  close_window();
  std::exit(kExitWindowClosed);
}

// ---------------------------------------------------------------- window keys

int WindowDisplay::zoom_for(int w, int h) const {
  if (settings_.scale > 0) return settings_.scale;
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) return 1;
  // Room for the window's frame and title.
  int zoom = std::min((area.w - 32) / w, (area.h - 64) / shown_height(w, h, settings_.aspect_4_3));
  return std::clamp(zoom, 1, 8);
}

void WindowDisplay::fit_window_to_picture() {
  if (!window_ || fullscreen_ || user_sized_) return;
  int zoom = zoom_for(src_w_, src_h_);
  int w = src_w_ * zoom, h = shown_height(src_w_, src_h_, settings_.aspect_4_3) * zoom;
  if (w == expected_w_ && h == expected_h_) return;
  expected_w_ = w;
  expected_h_ = h;
  SDL_SetWindowSize(window_, w, h);
  layout_changed_ = true;
}

void WindowDisplay::toggle_fullscreen() {
  fullscreen_ = !fullscreen_;
  layout_changed_ = true;
  if (fullscreen_) {
    own_fullscreen_ = !window_manager_runs(window_);
    if (!own_fullscreen_) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    // Nobody to ask: the window covers its screen itself, and remembers
    // where it was.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen) != 0) {
      fullscreen_ = false;  // refused: the window stays as it is
      return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    return;
  }
  if (!own_fullscreen_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  SDL_SetWindowBordered(window_, SDL_TRUE);
}

void WindowDisplay::save_screenshot(const Frame& f) {
  RgbImage image = render_screen(f);
  time_t now = time(nullptr);
  struct tm tm_now;
  localtime_r(&now, &tm_now);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm_now);
  std::string base = settings_.screenshot_dir + "/" + title_ + "-" + stamp;
  std::string path = base + ".png";
  struct stat st;
  for (int n = 2; stat(path.c_str(), &st) == 0 && n < 1000; ++n)
    path = base + "-" + std::to_string(n) + ".png";
  // Written under another name first, so a complete file is all anyone sees.
  std::string part = path + ".part";
  if (!host_.write_png(part, image) || std::rename(part.c_str(), path.c_str()) != 0) {
    // To the real standard error: the program's own streams go to its screen.
    dprintf(2, "%s: cannot write %s: %s\n", title_.c_str(), path.c_str(), std::strerror(errno));
    std::remove(part.c_str());
  }
}

void WindowDisplay::copy_text(const Frame& f) { SDL_SetClipboardText(screen_copy_text(*f.text).c_str()); }

// ---------------------------------------------------------------- the end

void WindowDisplay::shutdown(const Frame& f, KeySink& keys) {
  if (!window_) return;
  if (!closing_) {
    present(f);
    if (settings_.keep_open) keep_last_screen(f);
  }
  write_stats();
  report_place(&keys);
  close_window();
}

// Shows the last screen until a key or the close button; the window's own
// keys still work meanwhile.
void WindowDisplay::keep_last_screen(const Frame& f) {
  SDL_SetWindowTitle(window_, (title_ + " (terminado)").c_str());
  for (;;) {
    SDL_Event e;
    int got = SDL_WaitEventTimeout(&e, std::max(next_blink_ms(), 100));
    if (got) {
      if (e.type == SDL_QUIT) return;
      if (e.type == SDL_KEYDOWN) {
        KeyResult r = map_key_down(e.key.keysym.sym, e.key.keysym.mod);
        bool modifier = e.key.keysym.sym == SDLK_LSHIFT || e.key.keysym.sym == SDLK_RSHIFT ||
                        e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL ||
                        e.key.keysym.sym == SDLK_LALT || e.key.keysym.sym == SDLK_RALT ||
                        e.key.keysym.sym == SDLK_MODE || e.key.keysym.sym == SDLK_LGUI ||
                        e.key.keysym.sym == SDLK_RGUI;
        if (r.action == WindowAction::ToggleFullscreen)
          toggle_fullscreen();
        else if (r.action == WindowAction::Screenshot)
          save_screenshot(f);
        else if (r.action == WindowAction::CopyText)
          copy_text(f);
        else if (!modifier)
          return;
      }
      if (e.type == SDL_WINDOWEVENT) on_window_event(e.window);
    }
    refresh(f);
  }
}

void WindowDisplay::write_stats() const {
  if (settings_.stats_path.empty()) return;
  std::FILE* f = std::fopen(settings_.stats_path.c_str(), "w");
  if (!f) return;
  std::fprintf(f,
               "first_frame_us %llu\nfirst_frame_since_start_us %llu\nframes %llu\n"
               "frame_us_mean %llu\nframe_us_max %llu\n",
               static_cast<unsigned long long>(first_frame_us_),
               static_cast<unsigned long long>(first_frame_since_start_us_),
               static_cast<unsigned long long>(frames_),
               static_cast<unsigned long long>(frames_ ? frame_us_total_ / frames_ : 0),
               static_cast<unsigned long long>(frame_us_max_));
  std::fclose(f);
}

}  // namespace platform::window

// The module's entry point (display/window.hpp).
extern "C" __attribute__((visibility("default"))) platform::Display* magiro_open_window(
    const platform::window::WindowHost* host, const platform::window::WindowSettings* settings,
    bool verbose) {
  auto d = std::make_unique<platform::window::WindowDisplay>(*host, *settings);
  if (!d->open()) {
    // Asked for by name: say why not (on the real standard error).
    if (verbose) dprintf(2, "window: %s\n", SDL_GetError());
    return nullptr;
  }
  return d.release();
}
