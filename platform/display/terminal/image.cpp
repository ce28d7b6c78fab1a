// Placement and scaling of the picture. Whole-number enlargement keeps the
// pixels square and exact; the reduction for terminals too small for the
// picture uses the block reduction's rule for a sub-cell pixel (its least
// frequent colour), so thin strokes survive it.
#include "image.hpp"

#include <algorithm>
#include <cstring>

#include "core/screen.hpp"

namespace platform::term {
namespace {

// First framebuffer pixel that picture pixel i covers (of n), on an axis of
// `fb` pixels, when reduced.
int start_of(int i, int n, int fb) { return static_cast<int>(static_cast<int64_t>(i) * fb / n); }

// Offset in whole cells that centres `size` pixels in `cells` cells, or 0
// when it is larger.
int centred(int size, int cells, int cell) {
  return size >= cells * cell ? 0 : (cells * cell - size) / 2 / cell;
}

}  // namespace

PicturePlacement place_picture(int fb_w, int fb_h, int term_cols, int term_rows, int cell_w, int cell_h) {
  PicturePlacement p;
  if (fb_w <= 0 || fb_h <= 0 || term_cols <= 0 || term_rows <= 0 || cell_w <= 0 || cell_h <= 0) return p;
  const int screen_cols = std::min(term_cols, kCols), screen_rows = std::min(term_rows, kRows);
  const int64_t screen_w = static_cast<int64_t>(screen_cols) * cell_w,
                screen_h = int64_t{screen_rows} * cell_h;
  const int64_t term_w = static_cast<int64_t>(term_cols) * cell_w, term_h = int64_t{term_rows} * cell_h;
  const int64_t s = std::min(screen_w / fb_w, screen_h / fb_h);
  if (s >= 1) {
    p.scale = static_cast<int>(std::min<int64_t>(s, 64));
    p.width = fb_w * p.scale;
    p.height = fb_h * p.scale;
  } else if (fb_w <= term_w && fb_h <= term_h) {
    p.width = fb_w;
    p.height = fb_h;
  } else {
    // Reduced to the whole terminal, keeping the framebuffer's shape.
    int64_t w = term_w, h = term_h;
    if (term_w * fb_h <= term_h * fb_w)
      h = fb_h * term_w / fb_w;
    else
      w = fb_w * term_h / fb_h;
    p.width = static_cast<int>(std::clamp<int64_t>(w, 1, fb_w));
    p.height = static_cast<int>(std::clamp<int64_t>(h, 1, fb_h));
    p.reduced = p.width < fb_w || p.height < fb_h;
  }
  // Centred over the program's screen on an axis where it fits; from the
  // first cell where it takes the terminal's cells beyond.
  p.col = centred(p.width, screen_cols, cell_w);
  p.row = centred(p.height, screen_rows, cell_h);
  p.cols = (p.width + cell_w - 1) / cell_w;
  p.rows = (p.height + cell_h - 1) / cell_h;
  return p;
}

PixelRect picture_rect(const PicturePlacement& p, int fb_w, int fb_h, const PixelRect& r) {
  if (r.empty() || fb_w <= 0 || fb_h <= 0) return PixelRect{};
  if (!p.reduced) return PixelRect{r.x0 * p.scale, r.y0 * p.scale, r.x1 * p.scale, r.y1 * p.scale};
  // Every picture pixel whose framebuffer pixels meet the rectangle.
  auto lo = [](int v, int n, int fb) { return static_cast<int>(static_cast<int64_t>(v) * n / fb); };
  auto hi = [](int v, int n, int fb) {
    return std::min(n, static_cast<int>((static_cast<int64_t>(v) * n + fb - 1) / fb));
  };
  return PixelRect{lo(r.x0, p.width, fb_w), lo(r.y0, p.height, fb_h), hi(r.x1, p.width, fb_w),
                   hi(r.y1, p.height, fb_h)};
}

void framebuffer_rows(const PicturePlacement& p, int fb_h, int y0, int y1, int& f0, int& f1) {
  if (!p.reduced) {
    f0 = y0 / p.scale;
    f1 = y1 > y0 ? (y1 - 1) / p.scale + 1 : f0;
    return;
  }
  f0 = start_of(y0, p.height, fb_h);
  f1 = y1 > y0 ? std::max(f0 + 1, start_of(y1, p.height, fb_h)) : f0;
}

void scale_picture(const IndexedView& fb, const PicturePlacement& p, const PixelRect& r, uint8_t* dst) {
  const size_t w = static_cast<size_t>(p.width);
  if (!p.reduced) {
    const int s = p.scale;
    for (int y = r.y0; y < r.y1; ++y) {
      uint8_t* row = dst + static_cast<size_t>(y) * w;
      if (y > r.y0 && y % s != 0) {  // the same framebuffer row as the one above
        std::memcpy(row + r.x0, row - w + r.x0, static_cast<size_t>(r.x1 - r.x0));
        continue;
      }
      const uint8_t* src = fb.pixels + static_cast<size_t>(y / s) * fb.stride;
      for (int x = r.x0; x < r.x1; ++x) row[x] = src[x / s] & 15;
    }
    return;
  }
  // A tie inside a picture pixel (one stroke pixel of two) goes to the
  // colour rarer in the whole picture: the stroke, not the ground.
  uint32_t overall[16] = {};
  for (int y = 0; y < fb.height; ++y) {
    const uint8_t* src = fb.pixels + static_cast<size_t>(y) * fb.stride;
    for (int x = 0; x < fb.width; ++x) ++overall[src[x] & 15];
  }
  for (int y = r.y0; y < r.y1; ++y) {
    const int fy0 = start_of(y, p.height, fb.height),
              fy1 = std::max(fy0 + 1, start_of(y + 1, p.height, fb.height));
    for (int x = r.x0; x < r.x1; ++x) {
      const int fx0 = start_of(x, p.width, fb.width),
                fx1 = std::max(fx0 + 1, start_of(x + 1, p.width, fb.width));
      uint32_t counts[16] = {};
      for (int fy = fy0; fy < fy1; ++fy) {
        const uint8_t* src = fb.pixels + static_cast<size_t>(fy) * fb.stride;
        for (int fx = fx0; fx < fx1; ++fx) ++counts[src[fx] & 15];
      }
      int pick = -1;
      for (int c = 0; c < 16; ++c)
        if (counts[c] && (pick < 0 || counts[c] < counts[pick] ||
                          (counts[c] == counts[pick] && overall[c] < overall[pick])))
          pick = c;
      dst[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(pick);
    }
  }
}

}  // namespace platform::term
