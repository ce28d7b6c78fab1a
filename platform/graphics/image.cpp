// Saved rectangles of the screen. The buffer holds the width and height less
// one as two little-endian 16-bit words, then the rows top to bottom with two
// pixels a byte (high nibble first), so imagesize stays near the old sizes.
#include <algorithm>
#include <cstring>

#include "gfx.hpp"

namespace platform::gfx {
namespace {

struct Rect {
  int64_t l, t, r, b;
};

Rect ordered(int left, int top, int right, int bottom) {
  Rect q{w16(left), w16(top), w16(right), w16(bottom)};
  if (q.l > q.r) std::swap(q.l, q.r);
  if (q.t > q.b) std::swap(q.t, q.b);
  return q;
}

size_t row_bytes(int64_t width) { return static_cast<size_t>((width + 1) / 2); }

}  // namespace
}  // namespace platform::gfx

namespace dos {
using namespace platform::gfx;

unsigned imagesize(int left, int top, int right, int bottom) {
  Rect q = ordered(left, top, right, bottom);
  return static_cast<unsigned>(4 + row_bytes(q.r - q.l + 1) * static_cast<size_t>(q.b - q.t + 1));
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
  if (!ready() || !bitmap) return;
  const CanvasView c = canvas_view();
  Rect q = ordered(left, top, right, bottom);
  int64_t w = q.r - q.l + 1, h = q.b - q.t + 1;
  auto* out = static_cast<uint8_t*>(bitmap);
  out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  uint8_t* row = out + 4;
  const size_t rb = row_bytes(w);
  for (int64_t y = 0; y < h; ++y, row += rb) {
    std::memset(row, 0, rb);
    int64_t ay = c.oy + q.t + y;
    if (ay < 0 || ay >= c.height) continue;
    // Only what is on the screen is read; the rest is saved as colour 0.
    int64_t x0 = std::max<int64_t>(0, -(c.ox + q.l)),
            x1 = std::min<int64_t>(w - 1, c.width - 1 - (c.ox + q.l));
    const int64_t base = ay * c.width + c.ox + q.l;
    for (int64_t x = x0; x <= x1; ++x)
      row[x >> 1] |= static_cast<uint8_t>((c.px[base + x] & 15) << ((x & 1) ? 0 : 4));
  }
}

void putimage(int left, int top, const void* bitmap, int op) {
  if (!ready() || !bitmap) return;
  op = w16(op);
  if (op < COPY_PUT || op > NOT_PUT) return fail(grError);
  Canvas c = canvas();
  const auto* in = static_cast<const uint8_t*>(bitmap);
  int64_t w = (in[0] | (in[1] << 8)) + 1, h = (in[2] | (in[3] << 8)) + 1;
  const uint8_t* row = in + 4;
  const size_t rb = row_bytes(w);
  int64_t ax = c.ox + w16(left), ay = c.oy + w16(top);
  for (int64_t y = 0; y < h; ++y, row += rb) {
    int64_t py = ay + y;
    if (py < c.clip.y0 || py > c.clip.y1) continue;
    int64_t x0 = std::max<int64_t>(0, c.clip.x0 - ax), x1 = std::min<int64_t>(w - 1, c.clip.x1 - ax);
    const int64_t base = py * c.width + ax;
    for (int64_t x = x0; x <= x1; ++x) {
      uint8_t v = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15 & c.mask;
      uint8_t& d = c.px[base + x];
      switch (op) {
        case COPY_PUT:
          d = v;
          break;
        case XOR_PUT:
          d ^= v;
          break;
        case OR_PUT:
          d |= v;
          break;
        case AND_PUT:
          d &= v;
          break;
        default:
          d = ~v & c.mask;
          break;
      }
    }
  }
  changed();
}

}  // namespace dos
