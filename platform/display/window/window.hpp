// The desktop window front end on SDL2. It draws the model into a picture of
// the screen's own size (640x400 for text, the framebuffer's size for
// graphics), enlarges it into the window's surface and sends only the rows
// that changed, so a frame is cheap and never waits for the monitor.
// Limitations: one window per process. The child of system() has no
// terminal behind the window: its output is shown in the window.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "display/window.hpp"
#include "layout.hpp"
#include "picture/text_render.hpp"

namespace platform::window {

/// Exit status of a program whose window was closed by the user.
constexpr int kExitWindowClosed = 0;

/// Monotonic microseconds, for the frame figures.
inline uint64_t now_us() { return SDL_GetPerformanceCounter() * 1000000 / SDL_GetPerformanceFrequency(); }

class WindowDisplay final : public Display {
 public:
  WindowDisplay(const WindowHost& host, WindowSettings settings);
  ~WindowDisplay() override;
  /// Starts SDL and opens the window; false when there is no desktop.
  bool open();

  const char* name() const override { return "window"; }
  void present(const Frame& f) override;
  void pump(const Frame& f, KeySink& keys, bool block) override;
  void sleep(const Frame& f, KeySink& keys, uint32_t ms) override;
  void shutdown(const Frame& f, KeySink& keys) override;
  /// A visible bell: the picture shown inverted for a moment.
  void bell() override;
  /// A program of the set run as a child: this window hides, the child's
  /// takes its place (size, position, zoom), and this one comes back where
  /// the child's was.
  void suspend(const Frame& f) override;
  void resume(const Frame& f) override;
  void lend_to_child(KeySink& keys, std::vector<std::string>& env, int report_fd) override;
  void child_ended(KeySink& keys, int status, const std::string& report) override;

 private:
  // Events.
  void handle_event(const Frame& f, KeySink& keys, const SDL_Event& e);
  void on_key(const Frame& f, KeySink& keys, const SDL_KeyboardEvent& k);
  void on_window_event(const SDL_WindowEvent& w);
  void drain_events(const Frame& f, KeySink& keys);
  void wait_events(const Frame& f, KeySink& keys, int timeout_ms);
  [[noreturn]] void end_by_close();
  // Frames.
  BlinkPhase phase_now() const;
  int next_blink_ms() const;
  void refresh(const Frame& f);
  void update_picture(const Frame& f);
  void update_text(const Frame& f);
  void update_graphics(const Framebuffer& fb);
  void resize_picture(int w, int h);
  void flush();
  // Window keys and size.
  int zoom_for(int w, int h) const;
  void fit_window_to_picture();
  void toggle_fullscreen();
  void save_screenshot(const Frame& f);
  void copy_text(const Frame& f);
  void keep_last_screen(const Frame& f);
  void write_stats() const;
  void close_window();
  void report_place(KeySink* keys);
  SDL_Rect place() const;

  const WindowHost& host_;
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  std::string title_;
  bool closing_ = false;
  uint16_t last_key_mod_ = 0;  // modifiers of the latest key press
  bool fullscreen_ = false;
  bool own_fullscreen_ = false;  // fullscreen made by the window itself (no window manager)
  SDL_Rect windowed_{};          // where it was before that
  bool user_sized_ = false;
  int expected_w_ = 0, expected_h_ = 0;
  uint64_t epoch_ms_ = 0;
  int place_fd_ = -1;  // where a child's window says where it ended

  // The picture at the screen's own resolution, 0x00RRGGBB.
  int src_w_ = 0, src_h_ = 0;
  std::vector<uint32_t> src_;
  std::vector<uint8_t> row_dirty_;
  bool any_dirty_ = false;
  bool layout_changed_ = true;
  Scaler scaler_;
  SDL_Surface* surface_ = nullptr;

  // What the picture shows, to redraw only what changed.
  bool showing_text_ = false;
  bool showing_graphics_ = false;
  std::vector<uint32_t> cell_keys_;
  std::vector<uint8_t> shown_fb_;
  std::array<Rgb, 16> shown_palette_{};
  bool blink_cells_ = false;   // some cell blinks
  bool cursor_shown_ = false;  // the cursor has a visible shape on the screen
  BlinkPhase shown_phase_;
  uint64_t flash_end_ms_ = 0;  // the bell's flash shows until then (0: none)

  // Figures for the benchmarks.
  uint64_t open_start_us_ = 0;
  uint64_t first_frame_us_ = 0;              // from the start of open()
  uint64_t first_frame_since_start_us_ = 0;  // from the machine's start
  uint64_t frames_ = 0;
  uint64_t frame_us_total_ = 0;
  uint64_t frame_us_max_ = 0;
};

}  // namespace platform::window
