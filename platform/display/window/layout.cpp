/*
 * Places the picture in the window and copies its pixels there at the new size. fit_picture()
 * picks the centred target rectangle, configure() stores it with a column table, and blit() then
 * draws a range of source rows, asking dest_rows() which target rows they fill. configure() has to
 * run again whenever either size changes.
 */
#include "layout.hpp"

#include <algorithm>
#include <cstring>

namespace platform::window {

int shown_height(int src_w, int src_h, bool aspect_4_3) { return aspect_4_3 ? src_w * 3 / 4 : src_h; }

Rect fit_picture(int win_w, int win_h, int src_w, int src_h, bool aspect_4_3) {
  if (win_w <= 0 || win_h <= 0 || src_w <= 0 || src_h <= 0) return {};
  int pic_h = shown_height(src_w, src_h, aspect_4_3);
  // Whole zooms are preferred: 640x400 in 1920x1080 gives min(3, 2) = 2, so 1280x800 at (320,
  // 140). A zoom of 0 means the picture is too large and is shrunk to the tighter side.
  int zoom = std::min(win_w / src_w, win_h / pic_h);
  Rect r;
  if (zoom >= 1) {
    r.w = src_w * zoom;
    r.h = pic_h * zoom;
  } else if (static_cast<int64_t>(win_w) * pic_h <= static_cast<int64_t>(win_h) * src_w) {
    r.w = win_w;
    r.h = std::max(1, static_cast<int>(static_cast<int64_t>(win_w) * pic_h / src_w));
  } else {
    r.h = win_h;
    r.w = std::max(1, static_cast<int>(static_cast<int64_t>(win_h) * src_w / pic_h));
  }
  r.x = (win_w - r.w) / 2;
  r.y = (win_h - r.h) / 2;
  return r;
}

void Scaler::configure(int src_w, int src_h, Rect dest) {
  src_w_ = src_w;
  src_h_ = src_h;
  dest_ = dest;
  xmap_.resize(std::max(dest.w, 0));
  for (int x = 0; x < dest.w; ++x) xmap_[x] = static_cast<int>(static_cast<int64_t>(x) * src_w / dest.w);
}

void Scaler::dest_rows(int row0, int row1, int& first, int& last) const {
  if (src_h_ <= 0) {
    first = last = 0;
    return;
  }
  // Target row y shows source row floor(y * src_h / h).
  auto up = [&](int row) {
    // Rounds up to the first target row that shows the source row. With 200 rows shown on 480, row
    // 1 starts at 3 and row 2 at 5, so neighbouring runs meet without gap or overlap.
    return static_cast<int>((static_cast<int64_t>(row) * dest_.h + src_h_ - 1) / src_h_);
  };
  first = up(std::clamp(row0, 0, src_h_));
  last = up(std::clamp(row1, 0, src_h_));
}

void Scaler::blit(const uint32_t* src, int src_pitch, int row0, int row1, uint32_t* dst, int dst_pitch,
                  uint32_t or_mask) const {
  int first = 0, last = 0;
  dest_rows(row0, row1, first, last);
  int prev_src = -1;
  uint32_t* prev_line = nullptr;
  for (int y = first; y < last; ++y) {
    int sy = static_cast<int>(static_cast<int64_t>(y) * src_h_ / dest_.h);
    uint32_t* line = dst + static_cast<size_t>(dest_.y + y) * dst_pitch + dest_.x;
    if (sy == prev_src) {
      // Rows repeated by the zoom are copies of the one above.
      std::memcpy(line, prev_line, sizeof(uint32_t) * dest_.w);
      continue;
    }
    const uint32_t* s = src + static_cast<size_t>(sy) * src_pitch;
    // A plain copy cannot set the mask's bits, so it serves only when there are none.
    if (dest_.w == src_w_ && or_mask == 0) {
      std::memcpy(line, s, sizeof(uint32_t) * dest_.w);
    } else if (dest_.w == src_w_ * 2) {
      // The usual zoom of a desktop, without the column table.
      for (int x = 0; x < src_w_; ++x) line[2 * x] = line[2 * x + 1] = s[x] | or_mask;
    } else {
      for (int x = 0; x < dest_.w; ++x) line[x] = s[xmap_[x]] | or_mask;
    }
    prev_src = sy;
    prev_line = line;
  }
}

}  // namespace platform::window
