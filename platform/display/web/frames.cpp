/*
 * Turns screen frames into 32-bit RGBA pixels and reports which pixel rows changed. A Picture
 * keeps its pixels together with a copy of the frame they came from; update() picks the text or
 * graphics path, compares the new frame with that copy and redraws only rows that differ. The
 * result is the half-open range y0 to y1, which may include unchanged rows between two changed
 * ones; on false both are left unset. picture_rgba() converts a whole frame without any of this
 * state.
 */
#include "frames.hpp"

#include <algorithm>
#include <cstring>

#include "picture/snapshot.hpp"

namespace platform::web {

namespace {

// 0x00RRGGBB to the bytes R, G, B, 255 that a canvas takes.
constexpr uint32_t to_rgba(uint32_t xrgb) {
  // Swaps red and blue and sets alpha: 0x00112233 becomes 0xFF332211, which little-endian memory
  // holds as 11 22 33 FF.
  return 0xFF000000u | (xrgb & 0xFF) << 16 | (xrgb & 0xFF00) | (xrgb >> 16 & 0xFF);
}

bool row_blinks(const TextScreen& t, int row) {
  for (int col = 0; col < kCols; ++col)
    if (t.at(col, row).attr & 0x80) return true;
  return false;
}

}  // namespace

void Picture::resize(int w, int h) {
  width_ = w;
  height_ = h;
  rgba_.assign(static_cast<size_t>(w) * h, 0xFF000000u);
}

bool Picture::update(const Frame& f, BlinkPhase phase, int& y0, int& y1) {
  if (f.mode == VideoMode::Graphics) return update_graphics(*f.fb, y0, y1);
  return update_text(f, phase, y0, y1);
}

bool Picture::update_text(const Frame& f, BlinkPhase phase, int& y0, int& y1) {
  const TextScreen& t = *f.text;
  bool all = !text_shown_ || f.blink_enabled != shown_blink_enabled_;
  if (width_ != kTextPixelsWide || height_ != kTextPixelsHigh) resize(kTextPixelsWide, kTextPixelsHigh);
  text_shown_ = true;
  shown_fb_.clear();
  const bool on_screen = t.cursor_x >= 0 && t.cursor_x < kCols && t.cursor_y >= 0 && t.cursor_y < kRows;
  const CursorRows shape = on_screen ? cursor_rows(t.cursor) : CursorRows{};
  cursor_blinks_ = shape.first <= shape.last;
  const CursorRows drawn = phase.cursor_on ? shape : CursorRows{};
  // Compares the cursor as drawn, so a blink that hides it counts as a change even when it has not
  // moved.
  const bool cursor_changed = drawn.first != shown_cursor_.first || drawn.last != shown_cursor_.last ||
                              t.cursor_x != shown_text_.cursor_x || t.cursor_y != shown_text_.cursor_y;
  const bool text_phase_changed = phase.text_on != shown_phase_.text_on;
  int first = kRows, last = -1;
  text_blinks_ = false;
  for (int row = 0; row < kRows; ++row) {
    const bool blinks = f.blink_enabled && row_blinks(t, row);
    text_blinks_ |= blinks;
    bool changed =
        all || std::memcmp(&t.cells[row * kCols], &shown_text_.cells[row * kCols], kCols * sizeof(Cell)) != 0;
    changed |= blinks && text_phase_changed;
    // A moved cursor dirties two rows: the one it left must be redrawn to erase it.
    changed |= cursor_changed && (row == t.cursor_y || row == shown_text_.cursor_y);
    if (!changed) continue;
    for (int col = 0; col < kCols; ++col)
      draw_text_cell(t, col, row, f.blink_enabled, phase, rgba_.data(), width_);
    uint32_t* p = rgba_.data() + static_cast<size_t>(row) * kGlyphHeight * width_;
    // Converts in place, so the row must be freshly drawn first: a second pass over old pixels
    // would swap red and blue back.
    for (size_t i = 0; i < static_cast<size_t>(kGlyphHeight) * width_; ++i) p[i] = to_rgba(p[i]);
    first = std::min(first, row);
    last = row;
  }
  shown_text_ = t;
  shown_blink_enabled_ = f.blink_enabled;
  shown_phase_ = phase;
  shown_cursor_ = drawn;
  if (last < 0) return false;
  y0 = first * kGlyphHeight;
  // With rows 2 and 5 changed, the range runs from 2 * kGlyphHeight up to 6 * kGlyphHeight.
  y1 = (last + 1) * kGlyphHeight;
  return true;
}

bool Picture::update_graphics(const Framebuffer& fb, int& y0, int& y1) {
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() < static_cast<size_t>(fb.width) * fb.height)
    return false;  // no picture yet: keep what is shown
  const size_t w = static_cast<size_t>(fb.width);
  // Decided before the buffers are resized below, since afterwards the sizes match. A new
  // shown_fb_ is all zeros, so without this flag a row of colour 0 would pass as already drawn.
  bool all = text_shown_ || width_ != fb.width || height_ != fb.height || fb.palette != shown_palette_ ||
             shown_fb_.size() != w * fb.height;
  if (width_ != fb.width || height_ != fb.height) resize(fb.width, fb.height);
  if (shown_fb_.size() != w * fb.height) shown_fb_.assign(w * fb.height, 0);
  text_shown_ = false;
  text_blinks_ = cursor_blinks_ = false;
  shown_palette_ = fb.palette;
  uint32_t lut[16];
  for (int i = 0; i < 16; ++i) lut[i] = to_rgba(fb.palette[i]);
  int first = fb.height, last = -1;
  for (int y = 0; y < fb.height; ++y) {
    const uint8_t* row = fb.pixels.data() + y * w;
    uint8_t* seen = shown_fb_.data() + y * w;
    if (!all && std::memcmp(row, seen, w) == 0) continue;
    std::memcpy(seen, row, w);
    uint32_t* out = rgba_.data() + y * w;
    // The mask keeps any pixel byte within the 16 entries of lut.
    for (size_t x = 0; x < w; ++x) out[x] = lut[row[x] & 15];
    first = std::min(first, y);
    last = y;
  }
  if (last < 0) return false;
  y0 = first;
  y1 = last + 1;
  return true;
}

std::vector<uint32_t> picture_rgba(const Frame& f, int& w, int& h) {
  const RgbImage image = render_screen(f);
  w = image.width;
  h = image.height;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = 0xFF000000u | uint32_t{image.rgb[i * 3 + 2]} << 16 | uint32_t{image.rgb[i * 3 + 1]} << 8 |
             image.rgb[i * 3];
  return out;
}

}  // namespace platform::web
