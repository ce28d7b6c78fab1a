// The page's picture of the screen, at the screen's own resolution (640x400
// for text, the framebuffer's size for graphics) in the canvas's RGBA
// order, brought up to each frame row by row: only the rows that changed
// are drawn again and sent to the page.
#pragma once

#include <cstdint>
#include <vector>

#include "core/display.hpp"
#include "picture/text_render.hpp"

namespace platform::web {

class Picture {
 public:
  /// Brings the picture up to `f` in blink phase `phase`. Rows [y0, y1) are
  /// those that changed; false when none did.
  bool update(const Frame& f, BlinkPhase phase, int& y0, int& y1);
  const uint32_t* pixels() const { return rgba_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }
  /// What is on show changes with the blink: blinking text, or the cursor.
  bool text_blinks() const { return text_blinks_; }
  bool cursor_blinks() const { return cursor_blinks_; }

 private:
  void resize(int w, int h);
  bool update_text(const Frame& f, BlinkPhase phase, int& y0, int& y1);
  bool update_graphics(const Framebuffer& fb, int& y0, int& y1);

  std::vector<uint32_t> rgba_;
  int width_ = 0, height_ = 0;
  bool text_shown_ = false;  // rgba_ holds text cells (else graphics or nothing)
  // What the text rows were drawn from.
  TextScreen shown_text_;
  bool shown_blink_enabled_ = true;
  BlinkPhase shown_phase_;
  CursorRows shown_cursor_;  // the cursor's lines as drawn (none: first > last)
  bool text_blinks_ = false, cursor_blinks_ = false;
  // What the graphics rows were drawn from.
  std::vector<uint8_t> shown_fb_;
  std::array<Rgb, 16> shown_palette_{};
};

/// `f` as a picture (render_screen: blinking text and the cursor on, as a
/// screenshot shows it) in RGBA pixels.
std::vector<uint32_t> picture_rgba(const Frame& f, int& w, int& h);

}  // namespace platform::web
