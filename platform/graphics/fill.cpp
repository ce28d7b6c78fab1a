// Area fills: polygons by scanlines (even-odd rule, pixel centres inside)
// and floodfill by spans up to a border colour.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx.hpp"

namespace platform::gfx {

void fill_polygon(const Canvas& c, const std::vector<double>& xs, const std::vector<double>& ys) {
  size_t n = xs.size();
  if (n < 2 || c.clip.empty()) return;
  double lo = *std::min_element(ys.begin(), ys.end()), hi = *std::max_element(ys.begin(), ys.end());
  int64_t y0 = std::max<int64_t>(c.clip.y0, static_cast<int64_t>(std::ceil(lo)));
  int64_t y1 = std::min<int64_t>(c.clip.y1, static_cast<int64_t>(std::floor(hi)));
  std::vector<double> cross;
  for (int64_t y = y0; y <= y1; ++y) {
    cross.clear();
    for (size_t i = 0; i < n; ++i) {
      double xa = xs[i], ya = ys[i], xb = xs[(i + 1) % n], yb = ys[(i + 1) % n];
      if (ya == yb) continue;
      if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
      // Half-open edges, so that a vertex between two edges counts once.
      if (y < ya || y >= yb) continue;
      cross.push_back(xa + (y - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(cross.begin(), cross.end());
    for (size_t k = 0; k + 1 < cross.size(); k += 2) {
      double l = std::max(std::ceil(cross[k]), double(c.clip.x0) - 1);
      double r = std::min(std::floor(cross[k + 1]), double(c.clip.x1) + 1);
      if (l <= r) fill_span(c, static_cast<int64_t>(l), static_cast<int64_t>(r), y);
    }
  }
}

}  // namespace platform::gfx

namespace dos {
using namespace platform::gfx;

void floodfill(int x, int y, int border) {
  if (!ready()) return;
  const CanvasView seed = canvas_view();
  const int64_t sx = seed.ox + w16(x), sy = seed.oy + w16(y);
  const uint8_t edge = static_cast<uint8_t>(w16(border) & seed.mask);
  if (sx < seed.clip.x0 || sx > seed.clip.x1 || sy < seed.clip.y0 || sy > seed.clip.y1) return;
  if (seed.px[sy * seed.width + sx] == edge) return;
  // Something will be filled: from here on the picture changes.
  const Canvas c = canvas();
  // Pixels already filled are remembered apart from their colour: a pattern
  // or a fill colour equal to what was there must not make the fill loop.
  std::vector<uint8_t>& seen = state().flood_seen;
  seen.assign(static_cast<size_t>(c.width) * c.height, 0);
  const int w = c.width;
  auto open = [&](int px, int py) {
    size_t at = static_cast<size_t>(py) * w + px;
    return !seen[at] && c.px[at] != edge;
  };
  std::vector<std::pair<int, int>> todo{{static_cast<int>(sx), static_cast<int>(sy)}};
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    if (!open(px, py)) continue;
    int l = px, r = px;
    while (l > c.clip.x0 && open(l - 1, py)) --l;
    while (r < c.clip.x1 && open(r + 1, py)) ++r;
    std::memset(&seen[static_cast<size_t>(py) * w + l], 1, static_cast<size_t>(r - l + 1));
    fill_span(c, l, r, py);
    // One seed for every open run next to this span, above and below.
    for (int ny : {py - 1, py + 1}) {
      if (ny < c.clip.y0 || ny > c.clip.y1) continue;
      for (int i = l; i <= r; ++i) {
        if (!open(i, ny)) continue;
        todo.emplace_back(i, ny);
        while (i < r && open(i + 1, ny)) ++i;
      }
    }
  }
  changed();
}

}  // namespace dos
