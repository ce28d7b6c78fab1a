// The window's frames: the model drawn into the picture at the screen's own
// resolution, only what changed, and the changed rows sent to the window.
#include <algorithm>
#include <cstring>

#include "picture/text_render.hpp"
#include "window.hpp"

namespace platform::window {

namespace {

// Both formats hold red, green and blue in the low 24 bits of a 32-bit pixel, as src_ does. They
// differ only in the top byte, which flush() supplies as a mask.
bool direct_format(uint32_t format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

// With blinking off the phase is the same constant on every call, so refresh() finds no change to
// draw.
BlinkPhase WindowDisplay::phase_now() const {
  if (!settings_.blink) return {};
  return blink_phase_at(SDL_GetTicks64() - epoch_ms_);
}

// Milliseconds until something must be redrawn, or -1 when nothing is due. With a blink due in 200
// ms and a flash ending in 30, the answer is 30.
int WindowDisplay::next_blink_ms() const {
  int next = -1;
  if (settings_.blink && showing_text_)
    next = ms_to_next_blink(SDL_GetTicks64() - epoch_ms_, blink_cells_, cursor_shown_);
  if (flash_end_ms_) {
    const uint64_t now = SDL_GetTicks64();
    // A flash already over gives 1, not 0 or a negative number, which would read as nothing due.
    const int left = flash_end_ms_ > now ? static_cast<int>(flash_end_ms_ - now) : 1;
    next = next < 0 ? left : std::min(next, left);
  }
  return next;
}

// Inverts the window's surface only and leaves src_ alone, so the picture needs no repair
// afterwards: refresh() sends it again when the flash ends.
void WindowDisplay::bell() {
  if (!window_ || closing_) return;
  SDL_Surface* surf = SDL_GetWindowSurface(window_);
  if (!surf) return;
  if (direct_format(surf->format->format)) {
    if (SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
    for (int y = 0; y < surf->h; ++y) {
      // The pitch counts bytes and may exceed the row's pixels, so the offset is added before the
      // cast to 32-bit pixels.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch);
      // Flips the colour bits and keeps the top byte: 0xFF0000AA becomes 0xFFFFFF55, still opaque.
      for (int x = 0; x < surf->w; ++x) row[x] ^= 0xFFFFFF;
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
  } else {
    SDL_FillRect(surf, nullptr, SDL_MapRGB(surf->format, 255, 255, 255));
  }
  SDL_UpdateWindowSurface(window_);
  // The next refresh after it draws the whole picture again.
  flash_end_ms_ = SDL_GetTicks64() + 80;
}

void WindowDisplay::present(const Frame& f) {
  if (!window_ || closing_) return;
  uint64_t start = now_us();
  update_picture(f);
  flush();
  uint64_t took = now_us() - start;
  ++frames_;
  frame_us_total_ += took;
  frame_us_max_ = std::max(frame_us_max_, took);
  if (first_frame_us_ == 0) {
    first_frame_us_ = now_us() - open_start_us_;
    first_frame_since_start_us_ = host_.since_start_us();
  }
}

// Redraws what the blink or a change of the window asks for.
void WindowDisplay::refresh(const Frame& f) {
  if (!window_) return;
  BlinkPhase p = phase_now();
  // shown_phase_ moves only when text is drawn. A phase change counts only if blinking cells or a
  // cursor exist to show it, so a still screen costs no redraw.
  bool blink_changed = showing_text_ && ((p.text_on != shown_phase_.text_on && blink_cells_) ||
                                         (p.cursor_on != shown_phase_.cursor_on && cursor_shown_));
  if (blink_changed) update_picture(f);
  if (flash_end_ms_ && SDL_GetTicks64() >= flash_end_ms_) {
    flash_end_ms_ = 0;
    // The row flags know nothing of the inverted surface; a layout change makes flush() repaint
    // all of it.
    layout_changed_ = true;
  }
  if (blink_changed || layout_changed_) flush();
}

void WindowDisplay::update_picture(const Frame& f) {
  if (f.mode == VideoMode::Graphics)
    update_graphics(*f.fb);
  else
    update_text(f);
}

// Starts a black picture of the new size with one dirty flag per row. The layout flag makes
// flush() set the scaler up for the new size.
void WindowDisplay::resize_picture(int w, int h) {
  src_w_ = w;
  src_h_ = h;
  src_.assign(static_cast<size_t>(w) * h, 0);
  row_dirty_.assign(h, 1);
  any_dirty_ = true;
  layout_changed_ = true;
  fit_window_to_picture();
}

void WindowDisplay::update_text(const Frame& f) {
  // Coming from graphics of the same size needs no new buffer, but src_ still holds the graphics,
  // so each cell must be drawn again.
  if (!showing_text_ || src_w_ != kTextPixelsWide || src_h_ != kTextPixelsHigh) {
    if (src_w_ != kTextPixelsWide || src_h_ != kTextPixelsHigh)
      resize_picture(kTextPixelsWide, kTextPixelsHigh);
    // No real key equals UINT32_MAX: with cursor lines below 32, a key leaves bits 29 to 31 clear.
    cell_keys_.assign(kCols * kRows, UINT32_MAX);
    showing_text_ = true;
    showing_graphics_ = false;
  }
  BlinkPhase phase = phase_now();
  shown_phase_ = phase;
  const TextScreen& t = *f.text;
  const bool blink_enabled = f.blink_enabled;
  CursorRows cur = cursor_rows(t.cursor);
  bool cursor_on_screen = t.cursor_x >= 0 && t.cursor_x < kCols && t.cursor_y >= 0 && t.cursor_y < kRows;
  // Set whatever the blink phase, as is blink_cells_ below: next_blink_ms() must still schedule
  // the change that brings a hidden cursor back.
  cursor_shown_ = cursor_on_screen && cur.first <= cur.last;
  blink_cells_ = false;
  for (int row = 0; row < kRows; ++row) {
    bool row_changed = false;
    for (int col = 0; col < kCols; ++col) {
      const Cell& c = t.at(col, row);
      bool blinks = blink_enabled && (c.attr & 0x80);
      blink_cells_ |= blinks;
      // Everything the cell's pixels depend on, packed into one number.
      uint32_t key =
          c.ch | c.attr << 8 | uint32_t{blink_enabled} << 16 | uint32_t{blinks && !phase.text_on} << 17;
      if (phase.cursor_on && cursor_shown_ && col == t.cursor_x && row == t.cursor_y)
        key |= 1u << 18 | static_cast<uint32_t>(cur.first) << 19 | static_cast<uint32_t>(cur.last) << 24;
      uint32_t& old = cell_keys_[row * kCols + col];
      if (key == old) continue;
      old = key;
      draw_text_cell(t, col, row, blink_enabled, phase, src_.data(), src_w_);
      row_changed = true;
    }
    if (row_changed) {
      std::fill_n(row_dirty_.begin() + row * kGlyphHeight, kGlyphHeight, 1);
      any_dirty_ = true;
    }
  }
}

void WindowDisplay::update_graphics(const Framebuffer& fb) {
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() < static_cast<size_t>(fb.width) * fb.height)
    return;  // no picture yet: keep what is shown
  bool full = false;
  if (!showing_graphics_ || src_w_ != fb.width || src_h_ != fb.height) {
    if (src_w_ != fb.width || src_h_ != fb.height) resize_picture(fb.width, fb.height);
    shown_fb_.assign(static_cast<size_t>(fb.width) * fb.height, 0);
    showing_graphics_ = true;
    showing_text_ = false;
    full = true;
  }
  // A palette change alters colours without altering any pixel byte, so the row comparison below
  // would miss it.
  if (fb.palette != shown_palette_) {
    shown_palette_ = fb.palette;
    full = true;
  }
  uint32_t lut[256];
  // Sixteen colours repeated over 256 entries let any byte index the table: 0x13 takes colour 3.
  for (int i = 0; i < 256; ++i) lut[i] = fb.palette[i & 15] & 0xFFFFFF;
  const size_t w = fb.width;
  for (int y = 0; y < fb.height; ++y) {
    const uint8_t* row = fb.pixels.data() + y * w;
    uint8_t* seen = shown_fb_.data() + y * w;
    // On a full redraw the comparison is skipped, since shown_fb_ may match rows whose colours in
    // src_ are out of date.
    if (!full && std::memcmp(row, seen, w) == 0) continue;
    std::memcpy(seen, row, w);
    uint32_t* out = src_.data() + y * w;
    for (size_t x = 0; x < w; ++x) out[x] = lut[row[x]];
    row_dirty_[y] = 1;
    any_dirty_ = true;
  }
}

// Sends the changed rows of the picture to the window.
void WindowDisplay::flush() {
  if (!window_) return;
  // Nothing to show while minimised: the changed rows wait for the restore.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
  SDL_Surface* surf = SDL_GetWindowSurface(window_);
  if (!surf) return;
  // SDL gives a new surface after a window resize. The scaler then needs the new size, and the
  // fill blackens the borders around the picture.
  if (surf != surface_ || layout_changed_) {
    surface_ = surf;
    scaler_.configure(src_w_, src_h_, fit_picture(surf->w, surf->h, src_w_, src_h_, settings_.aspect_4_3));
    SDL_FillRect(surf, nullptr, 0);
    std::fill(row_dirty_.begin(), row_dirty_.end(), 1);
    any_dirty_ = true;
  }
  if (!any_dirty_) return;
  // The rectangles gathered below cover only the picture, so after a layout change the whole
  // surface is sent, borders included.
  const bool whole = layout_changed_;
  std::vector<SDL_Rect> rects;
  if (direct_format(surf->format->format)) {
    uint32_t mask = surf->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    if (SDL_MUSTLOCK(surf)) SDL_LockSurface(surf);
    auto* dst = static_cast<uint32_t*>(surf->pixels);
    const Rect& d = scaler_.dest();
    // Joins neighbouring dirty rows into runs [r0, r1): rows 3, 4 and 5 make one blit and at most
    // one rectangle.
    for (int r0 = 0; r0 < src_h_;) {
      if (!row_dirty_[r0]) {
        ++r0;
        continue;
      }
      int r1 = r0;
      while (r1 < src_h_ && row_dirty_[r1]) ++r1;
      scaler_.blit(src_.data(), src_w_, r0, r1, dst, surf->pitch / 4, mask);
      int first = 0, last = 0;
      scaler_.dest_rows(r0, r1, first, last);
      // Window rows from the scaler count from the picture's top, hence d.y. A run that covers no
      // window row adds no rectangle.
      if (last > first) rects.push_back({d.x, d.y + first, d.w, last - first});
      r0 = r1;
    }
    if (SDL_MUSTLOCK(surf)) SDL_UnlockSurface(surf);
  } else {
    // An unusual window format: let SDL convert the whole picture.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormatFrom(src_.data(), src_w_, src_h_, 32, src_w_ * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    // The temporary surface borrows the pixels of src_, so freeing it leaves them in place.
    if (pic) {
      const Rect& d = scaler_.dest();
      SDL_Rect to{d.x, d.y, d.w, d.h};
      SDL_BlitScaled(pic, nullptr, surf, &to);
      SDL_FreeSurface(pic);
    }
    rects.push_back({0, 0, surf->w, surf->h});
  }
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  // Flags are cleared only once the rows are sent; the early returns above keep them for a later
  // flush.
  std::fill(row_dirty_.begin(), row_dirty_.end(), 0);
  any_dirty_ = false;
  layout_changed_ = false;
}

}  // namespace platform::window
