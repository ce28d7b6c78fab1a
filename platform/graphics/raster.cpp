// The raster layer: pixels, horizontal spans (memset where the pattern
// allows) and lines. Lines are Bresenham lines whose pixels do not depend on
// the clip: the clip is turned once into the range of steps that are visible,
// and the walk starts there with its error term computed directly.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gfx.hpp"

namespace platform::gfx {
namespace {

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceil_div(int64_t a, int64_t b) { return -floor_div(-a, b); }

// Far beyond any screen, small enough that the step arithmetic stays exact.
constexpr double kGuard = 1 << 21;

// Cuts a line to the guard box (Liang-Barsky); false when nothing is left.
bool guard_clip(double& x0, double& y0, double& x1, double& y1) {
  double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + kGuard, kGuard - x0, y0 + kGuard, kGuard - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  if (t0 > t1) return false;
  double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = nx0;
  y0 = ny0;
  return true;
}

// Visible steps [lo, hi] of a major axis coordinate a0 + s*i within [c0, c1].
void major_range(int64_t a0, int s, int64_t c0, int64_t c1, int64_t& lo, int64_t& hi) {
  if (s > 0) {
    lo = std::max(lo, c0 - a0);
    hi = std::min(hi, c1 - a0);
  } else {
    lo = std::max(lo, a0 - c1);
    hi = std::min(hi, a0 - c0);
  }
}

// Visible steps of the minor coordinate b0 + s*q(i), q(i) = floor((2 i db + da) / 2 da).
void minor_range(int64_t b0, int s, int64_t c0, int64_t c1, int64_t da, int64_t db, int64_t& lo,
                 int64_t& hi) {
  int64_t qlo, qhi;
  if (s > 0) {
    qlo = c0 - b0;
    qhi = c1 - b0;
  } else {
    qlo = b0 - c1;
    qhi = b0 - c0;
  }
  if (db == 0) {
    if (qlo > 0 || qhi < 0) hi = lo - 1;
    return;
  }
  lo = std::max(lo, ceil_div(2 * da * qlo - da, 2 * db));
  hi = std::min(hi, ceil_div(2 * da * (qhi + 1) - da, 2 * db) - 1);
}

// Applies `op` to the framebuffer index of every pixel of the line's steps
// i0..i1 that its pattern draws.
template <bool kSolid, class Op>
void walk(const Canvas& c, int64_t a, int64_t b, int sa, int sb, int64_t da, int64_t db, int64_t i0,
          int64_t i1, bool x_major, uint16_t pattern, Op op) {
  const int64_t two_da = 2 * da, two_db = 2 * db;
  // The walk at step i0: the error term of step 0 is da, of later steps it
  // is found by one division (only clipped lines start later).
  int64_t pos_a = a + sa * i0, pos_b = b, err = da;
  if (i0 > 0) {
    int64_t num = 2 * i0 * db + da;
    pos_b += sb * (num / two_da);
    err = num % two_da;
  }
  // Step of one pixel along each axis, as index offsets.
  const int64_t step_a = x_major ? sa : static_cast<int64_t>(sa) * c.width;
  const int64_t step_b = x_major ? static_cast<int64_t>(sb) * c.width : sb;
  int64_t at = x_major ? pos_b * c.width + pos_a : pos_a * c.width + pos_b;
  for (int64_t i = i0; i <= i1; ++i) {
    if (kSolid || (pattern >> (15 - (i & 15))) & 1) op(at);
    at += step_a;
    err += two_db;
    if (err >= two_da) {
      err -= two_da;
      at += step_b;
    }
  }
}

template <class Op>
void thin_line(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t pattern, Op op) {
  if (c.clip.empty()) return;
  int64_t dx = x1 - x0, dy = y1 - y0;
  int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  bool x_major = adx >= ady;
  // Major axis a, minor axis b.
  int64_t a = x_major ? x0 : y0, b = x_major ? y0 : x0;
  int64_t da = x_major ? adx : ady, db = x_major ? ady : adx;
  int sa = x_major ? sx : sy, sb = x_major ? sy : sx;
  int64_t lo = 0, hi = da;
  bool inside = x0 >= c.clip.x0 && x0 <= c.clip.x1 && x1 >= c.clip.x0 && x1 <= c.clip.x1 && y0 >= c.clip.y0 &&
                y0 <= c.clip.y1 && y1 >= c.clip.y0 && y1 <= c.clip.y1;
  if (!inside) {
    int64_t ac0 = x_major ? c.clip.x0 : c.clip.y0, ac1 = x_major ? c.clip.x1 : c.clip.y1;
    int64_t bc0 = x_major ? c.clip.y0 : c.clip.x0, bc1 = x_major ? c.clip.y1 : c.clip.x1;
    major_range(a, sa, ac0, ac1, lo, hi);
    if (lo > hi) return;
    if (da == 0) {  // a single point
      if (b < bc0 || b > bc1) return;
    } else {
      minor_range(b, sb, bc0, bc1, da, db, lo, hi);
    }
    if (lo > hi) return;
  }
  if (da == 0) da = 1;  // one pixel: the walk needs a non-zero divisor
  if (pattern == 0xFFFF)
    walk<true>(c, a, b, sa, sb, da, db, lo, hi, x_major, pattern, op);
  else
    walk<false>(c, a, b, sa, sb, da, db, lo, hi, x_major, pattern, op);
}

// Every pixel of a line drawn with `pen` (its thickness and pattern, not its
// write mode), as framebuffer indices.
template <class Op>
void each_line_pixel(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen, Op op) {
  const int64_t g = static_cast<int64_t>(kGuard);
  if (std::max({std::abs(x0), std::abs(y0), std::abs(x1), std::abs(y1)}) > g) {
    double fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
    if (!guard_clip(fx0, fy0, fx1, fy1)) return;
    x0 = std::llround(fx0);
    y0 = std::llround(fy0);
    x1 = std::llround(fx1);
    y1 = std::llround(fy1);
  }
  if (pen.thickness != 3) return thin_line(c, x0, y0, x1, y1, pen.pattern, op);
  // A thick line is three parallel lines, side by side across its major axis.
  bool x_major = std::abs(x1 - x0) >= std::abs(y1 - y0);
  for (int d = -1; d <= 1; ++d) {
    if (x_major)
      thin_line(c, x0, y0 + d, x1, y1 + d, pen.pattern, op);
    else
      thin_line(c, x0 + d, y0, x1 + d, y1, pen.pattern, op);
  }
}

}  // namespace

void plot(const Canvas& c, int64_t x, int64_t y, uint8_t color, bool xor_mode) {
  if (x < c.clip.x0 || x > c.clip.x1 || y < c.clip.y0 || y > c.clip.y1) return;
  uint8_t& p = c.px[y * c.width + x];
  p = xor_mode ? p ^ color : color;
}

void hspan(const Canvas& c, int64_t x0, int64_t x1, int64_t y, uint8_t color) {
  if (y < c.clip.y0 || y > c.clip.y1) return;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max<int64_t>(x0, c.clip.x0);
  x1 = std::min<int64_t>(x1, c.clip.x1);
  if (x0 > x1) return;
  std::memset(c.px + y * c.width + x0, color, static_cast<size_t>(x1 - x0 + 1));
}

void pattern_span(const Canvas& c, int64_t x0, int64_t x1, int64_t y, uint8_t color,
                  const std::array<uint8_t, 8>& pattern) {
  uint8_t row = pattern[y & 7];
  if (row == 0xFF) return hspan(c, x0, x1, y, color);
  if (row == 0) return hspan(c, x0, x1, y, 0);
  if (y < c.clip.y0 || y > c.clip.y1) return;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max<int64_t>(x0, c.clip.x0);
  x1 = std::min<int64_t>(x1, c.clip.x1);
  if (x0 > x1) return;
  // One period of the row, repeated along the span.
  uint8_t period[8];
  for (int k = 0; k < 8; ++k) period[k] = (row >> (7 - k)) & 1 ? color : 0;
  uint8_t* p = c.px + y * c.width;
  for (int64_t x = x0; x <= x1; ++x) p[x] = period[x & 7];
}

void fill_span(const Canvas& c, int64_t x0, int64_t x1, int64_t y) {
  const State& s = state();
  if (s.fill_style == dos::EMPTY_FILL) return hspan(c, x0, x1, y, 0);
  pattern_span(c, x0, x1, y, static_cast<uint8_t>(s.fill_color), s.fill_pattern);
}

void fill_rect(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  y0 = std::max<int64_t>(y0, c.clip.y0);
  y1 = std::min<int64_t>(y1, c.clip.y1);
  if (y0 > y1) return;
  const State& s = state();
  bool plain = s.fill_style == dos::EMPTY_FILL || s.fill_pattern == kFillPatterns[dos::SOLID_FILL];
  if (plain && x0 <= 0 && x1 >= c.width - 1 && c.clip.x0 == 0 && c.clip.x1 == c.width - 1) {
    // Whole rows of one colour are one block of memory.
    uint8_t color = s.fill_style == dos::EMPTY_FILL ? 0 : static_cast<uint8_t>(s.fill_color);
    std::memset(c.px + y0 * c.width, color, static_cast<size_t>((y1 - y0 + 1) * c.width));
    return;
  }
  for (int64_t y = y0; y <= y1; ++y) fill_span(c, x0, x1, y);
}

void draw_line(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen) {
  const uint8_t color = pen.color & c.mask;
  uint8_t* px = c.px;
  if (pen.xor_mode)
    each_line_pixel(c, x0, y0, x1, y1, pen, [px, color](int64_t at) { px[at] ^= color; });
  else
    each_line_pixel(c, x0, y0, x1, y1, pen, [px, color](int64_t at) { px[at] = color; });
}

PixelSet line_pixels(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen) {
  PixelSet out;
  each_line_pixel(c, x0, y0, x1, y1, pen, [&out](int64_t at) { out.push_back(at); });
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void xor_pixels(const Canvas& c, const PixelSet& pixels, uint8_t color, const PixelSet* skip,
                const PixelSet* skip_too) {
  color &= c.mask;
  auto in = [](const PixelSet* set, int64_t at) {
    return set && std::binary_search(set->begin(), set->end(), at);
  };
  for (int64_t at : pixels)
    if (!in(skip, at) && !in(skip_too, at)) c.px[at] ^= color;
}

}  // namespace platform::gfx
