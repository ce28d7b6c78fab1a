// Pixels, lines, rectangles, bars, ellipses, arcs, slices and polygons.
// Angles are degrees counter-clockwise from the x axis; circles, arcs and
// pie slices follow the aspect ratio so that they look round on the mode.
// Their work buffers (outline points, polygon corners) are the library's
// own, taken with the ordinary new: a program's memory limit never makes a
// drawing fail.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/same_math.hpp"
#include "gfx.hpp"

namespace platform::gfx {

std::vector<std::pair<int, int>> quadrant(int rx, int ry) {
  std::vector<std::pair<int, int>> pts;
  if (rx <= 0 || ry <= 0) {
    for (int i = 0; i <= std::max(rx, ry); ++i) pts.emplace_back(rx > 0 ? rx - i : 0, ry > 0 ? i : 0);
    return pts;
  }
  const double a = rx, b = ry;
  auto x_at = [&](int y) {
    return static_cast<int>(std::floor(a * std::sqrt(std::max(0.0, 1 - (y / b) * (y / b))) + 0.5));
  };
  auto y_at = [&](int x) {
    return static_cast<int>(std::floor(b * std::sqrt(std::max(0.0, 1 - (x / a) * (x / a))) + 0.5));
  };
  // Steep part: one point a row while the curve moves at most one column.
  int x = rx, y = 0;
  for (; y <= ry; ++y) {
    int nx = x_at(y);
    if (!pts.empty() && x - nx > 1) break;
    x = nx;
    pts.emplace_back(x, y);
  }
  // Flat part: one point a column, up to the top.
  int last_y = pts.back().second;
  for (int cx = x - 1; cx >= 0; --cx) {
    last_y = std::max(last_y, y_at(cx));
    pts.emplace_back(cx, last_y);
  }
  return pts;
}

namespace {

constexpr double kDegree = 0.017453292519943295;

// Start and end angles in degrees with start in [0, 360) and end in
// [start, start + 360]; a span of a full turn or more is the whole ellipse.
void normalise_angles(int st, int en, double& a0, double& a1) {
  int span = en - st;
  int s = ((st % 360) + 360) % 360;
  a0 = s;
  if (span >= 360 || span <= -360) {
    a1 = s + 360;
    return;
  }
  a1 = s + (((span % 360) + 360) % 360);
}

bool in_arc(double angle, double a0, double a1) {
  return (angle >= a0 && angle <= a1) || (angle + 360 >= a0 && angle + 360 <= a1);
}

// The outline brush: one pixel, or three by three for thick lines.
void brush(const Canvas& c, int64_t x, int64_t y, uint8_t color, int thickness) {
  if (thickness != 3) return plot(c, x, y, color);
  for (int dy = -1; dy <= 1; ++dy) hspan(c, x - 1, x + 1, y + dy, color);
}

// Draws the arc of the ellipse centred at absolute (cx, cy) between the angles.
void ellipse_outline(const Canvas& c, int64_t cx, int64_t cy, int rx, int ry, double a0, double a1) {
  const State& s = state();
  uint8_t color = static_cast<uint8_t>(s.color) & c.mask;
  bool whole = a1 - a0 >= 360;
  for (auto [dx, dy] : quadrant(rx, ry)) {
    for (int q = 0; q < 4; ++q) {
      int sx = (q == 1 || q == 2) ? -1 : 1, sy = q >= 2 ? -1 : 1;
      if ((dx == 0 && sx < 0) || (dy == 0 && sy < 0)) continue;  // axis points once
      if (!whole) {
        double ang =
            same::atan2(double(sy * dy) * std::max(rx, 1), double(sx * dx) * std::max(ry, 1)) / kDegree;
        if (ang < 0) ang += 360;
        if (!in_arc(ang, a0, a1)) continue;
      }
      brush(c, cx + sx * dx, cy - sy * dy, color, s.thickness);
    }
  }
}

// The point of the ellipse at an angle, rounded, relative to the centre.
std::pair<int64_t, int64_t> ellipse_point(int rx, int ry, double deg) {
  return {std::llround(rx * same::cos(deg * kDegree)), -std::llround(ry * same::sin(deg * kDegree))};
}

void record_arc(int x, int y, int rx, int ry, double a0, double a1) {
  auto [xs, ys] = ellipse_point(rx, ry, a0);
  auto [xe, ye] = ellipse_point(rx, ry, a1);
  state().arc = {x,
                 y,
                 static_cast<int>(x + xs),
                 static_cast<int>(y + ys),
                 static_cast<int>(x + xe),
                 static_cast<int>(y + ye)};
}

int aspect_ry(int r) {
  const State& s = state();
  return static_cast<int>((static_cast<int64_t>(r) * s.xasp + s.yasp / 2) / s.yasp);
}

// A filled slice of an ellipse with its outline (pieslice and sector).
void slice(int x, int y, int st, int en, int rx, int ry) {
  if (!ready() || rx < 0 || ry < 0) return;
  Canvas c = canvas();
  double a0, a1;
  normalise_angles(st, en, a0, a1);
  int64_t cx = c.ox + x, cy = c.oy + y;
  std::vector<double> xs{double(cx)}, ys{double(cy)};
  int n = std::clamp(static_cast<int>((a1 - a0) * kDegree * std::max(rx, ry) / 2) + 2, 2, 20000);
  for (int i = 0; i <= n; ++i) {
    double deg = a0 + (a1 - a0) * i / n;
    xs.push_back(cx + rx * same::cos(deg * kDegree));
    ys.push_back(cy - ry * same::sin(deg * kDegree));
  }
  fill_polygon(c, xs, ys);
  ellipse_outline(c, cx, cy, rx, ry, a0, a1);
  Pen pen = line_pen();
  pen.xor_mode = false;
  auto [xs0, ys0] = ellipse_point(rx, ry, a0);
  auto [xe, ye] = ellipse_point(rx, ry, a1);
  draw_line(c, cx, cy, cx + xs0, cy + ys0, pen);
  draw_line(c, cx, cy, cx + xe, cy + ye, pen);
  record_arc(x, y, rx, ry, a0, a1);
  changed();
}

// Lines between consecutive points; in exclusive-or mode each line leaves
// out the pixels its neighbours drew (the one before, and for the line that
// closes the outline the first one), so no joint is toggled twice and the
// corners do not vanish, thick lines included.
void polyline(const Canvas& c, int n, const int64_t* pts, const Pen& pen) {
  if (!pen.xor_mode) {
    for (int i = 0; i + 1 < n; ++i)
      draw_line(c, pts[2 * i], pts[2 * i + 1], pts[2 * i + 2], pts[2 * i + 3], pen);
    return;
  }
  bool closed = n > 2 && pts[0] == pts[2 * (n - 1)] && pts[1] == pts[2 * (n - 1) + 1];
  PixelSet first, last;
  for (int i = 0; i + 1 < n; ++i) {
    const int64_t* p = pts + 2 * i;
    PixelSet line = line_pixels(c, p[0], p[1], p[2], p[3], pen);
    xor_pixels(c, line, pen.color, i > 0 ? &last : nullptr, closed && i == n - 2 ? &first : nullptr);
    if (i == 0) first = line;
    last = std::move(line);
  }
}

template <typename T>
std::vector<int64_t> absolute_points(const Canvas& c, int n, const T* points) {
  std::vector<int64_t> pts(2 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    pts[2 * i] = c.ox + w16(points[2 * i]);
    pts[2 * i + 1] = c.oy + w16(points[2 * i + 1]);
  }
  return pts;
}

template <typename T>
void draw_poly(int n, const T* points) {
  n = w16(n);
  if (!ready() || n <= 0 || !points) return;
  Canvas c = canvas();
  auto pts = absolute_points(c, n, points);
  if (n == 1)
    plot(c, pts[0], pts[1], line_pen().color & c.mask, line_pen().xor_mode);
  else
    polyline(c, n, pts.data(), line_pen());
  changed();
}

template <typename T>
void fill_poly(int n, const T* points) {
  n = w16(n);
  if (!ready() || n <= 0 || !points) return;
  Canvas c = canvas();
  auto pts = absolute_points(c, n, points);
  std::vector<double> xs(n), ys(n);
  for (int i = 0; i < n; ++i) xs[i] = double(pts[2 * i]), ys[i] = double(pts[2 * i + 1]);
  fill_polygon(c, xs, ys);
  // The outline is closed whether or not the last point repeats the first.
  if (pts[0] != pts[2 * (n - 1)] || pts[1] != pts[2 * (n - 1) + 1]) {
    pts.push_back(pts[0]);
    pts.push_back(pts[1]);
    ++n;
  }
  polyline(c, n, pts.data(), line_pen());
  changed();
}

}  // namespace
}  // namespace platform::gfx

namespace dos {
using namespace platform::gfx;

void putpixel(int x, int y, int color) {
  if (!ready()) return;
  Canvas c = canvas();
  plot(c, c.ox + w16(x), c.oy + w16(y), static_cast<uint8_t>(w16(color) & c.mask));
  changed();
}

unsigned getpixel(int x, int y) {
  if (!ready()) return 0;
  const CanvasView c = canvas_view();
  int64_t ax = c.ox + w16(x), ay = c.oy + w16(y);
  if (ax < 0 || ay < 0 || ax >= c.width || ay >= c.height) return 0;
  return c.px[ay * c.width + ax];
}

void line(int x1, int y1, int x2, int y2) {
  if (!ready()) return;
  Canvas c = canvas();
  draw_line(c, c.ox + w16(x1), c.oy + w16(y1), c.ox + w16(x2), c.oy + w16(y2), line_pen());
  changed();
}

void lineto(int x, int y) {
  if (!ready()) return;
  State& s = state();
  Canvas c = canvas();
  Pen pen = line_pen();
  x = w16(x), y = w16(y);
  bool closes = s.cp_drawn && x == s.path_x && y == s.path_y;
  if (pen.xor_mode) {
    PixelSet line = line_pixels(c, c.ox + s.cpx, c.oy + s.cpy, c.ox + x, c.oy + y, pen);
    xor_pixels(c, line, pen.color, s.cp_drawn ? &s.chain_last : nullptr, closes ? &s.chain_first : nullptr);
    if (!s.cp_drawn) s.chain_first = line;
    s.chain_last = std::move(line);
  } else {
    draw_line(c, c.ox + s.cpx, c.oy + s.cpy, c.ox + x, c.oy + y, pen);
    s.chain_last.clear();  // a line in copy mode ends what exclusive-or lines share
    if (!s.cp_drawn) s.chain_first.clear();
  }
  s.cpx = x;
  s.cpy = y;
  s.cp_drawn = true;
  changed();
}

void linerel(int dx, int dy) { lineto(state().cpx + w16(dx), state().cpy + w16(dy)); }

void rectangle(int left, int top, int right, int bottom) {
  if (!ready()) return;
  Canvas c = canvas();
  Pen pen = line_pen();
  int64_t l = c.ox + w16(left), t = c.oy + w16(top), r = c.ox + w16(right), b = c.oy + w16(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // The sides without their shared corners; in exclusive-or mode each pixel
  // of them once, where thick sides overlap too, so the corners stay.
  std::vector<std::array<int64_t, 4>> sides{{l, t, r, t}};
  if (b != t) sides.push_back({l, b, r, b});
  if (b - t >= 2) {
    sides.push_back({l, t + 1, l, b - 1});
    if (r != l) sides.push_back({r, t + 1, r, b - 1});
  }
  if (pen.xor_mode) {
    PixelSet all;
    for (const auto& [x0, y0, x1, y1] : sides) {
      PixelSet side = line_pixels(c, x0, y0, x1, y1, pen);
      all.insert(all.end(), side.begin(), side.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    xor_pixels(c, all, pen.color);
  } else {
    for (const auto& [x0, y0, x1, y1] : sides) draw_line(c, x0, y0, x1, y1, pen);
  }
  changed();
}

void bar(int left, int top, int right, int bottom) {
  if (!ready()) return;
  Canvas c = canvas();
  fill_rect(c, c.ox + w16(left), c.oy + w16(top), c.ox + w16(right), c.oy + w16(bottom));
  changed();
}

void bar3d(int left, int top, int right, int bottom, int depth, int topflag) {
  if (!ready()) return;
  left = w16(left), top = w16(top), right = w16(right), bottom = w16(bottom), depth = w16(depth);
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  bar(left, top, right, bottom);
  rectangle(left, top, right, bottom);
  if (depth == 0) return;
  Canvas c = canvas();
  Pen pen = line_pen();
  // The receding edges at 45 degrees, shortened vertically by the aspect ratio.
  int64_t dx = depth, dy = aspect_ry(depth);
  int64_t l = c.ox + left, t = c.oy + top, r = c.ox + right, b = c.oy + bottom;
  draw_line(c, r, b, r + dx, b - dy, pen);
  draw_line(c, r + dx, b - dy, r + dx, t - dy, pen);
  if (w16(topflag)) {
    draw_line(c, r + dx, t - dy, l + dx, t - dy, pen);
    draw_line(c, l + dx, t - dy, l, t, pen);
    draw_line(c, r, t, r + dx, t - dy, pen);
  }
  changed();
}

void circle(int x, int y, int radius) {
  radius = w16(radius);
  if (!ready() || radius < 0) return;
  Canvas c = canvas();
  ellipse_outline(c, c.ox + w16(x), c.oy + w16(y), radius, aspect_ry(radius), 0, 360);
  changed();
}

void arc(int x, int y, int stangle, int endangle, int radius) {
  radius = w16(radius);
  if (!ready() || radius < 0) return;
  Canvas c = canvas();
  double a0, a1;
  normalise_angles(w16(stangle), w16(endangle), a0, a1);
  x = w16(x), y = w16(y);
  int ry = aspect_ry(radius);
  ellipse_outline(c, c.ox + x, c.oy + y, radius, ry, a0, a1);
  record_arc(x, y, radius, ry, a0, a1);
  changed();
}

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  xradius = w16(xradius), yradius = w16(yradius);
  if (!ready() || xradius < 0 || yradius < 0) return;
  Canvas c = canvas();
  double a0, a1;
  normalise_angles(w16(stangle), w16(endangle), a0, a1);
  x = w16(x), y = w16(y);
  ellipse_outline(c, c.ox + x, c.oy + y, xradius, yradius, a0, a1);
  record_arc(x, y, xradius, yradius, a0, a1);
  changed();
}

void fillellipse(int x, int y, int xradius, int yradius) {
  xradius = w16(xradius), yradius = w16(yradius);
  if (!ready() || xradius < 0 || yradius < 0) return;
  Canvas c = canvas();
  int64_t cx = c.ox + w16(x), cy = c.oy + w16(y);
  // Each row filled out to the outline's widest point on it.
  std::vector<int> widest(static_cast<size_t>(yradius) + 1, -1);
  for (auto [dx, dy] : quadrant(xradius, yradius)) widest[dy] = std::max(widest[dy], dx);
  for (int dy = 0; dy <= yradius; ++dy) {
    if (widest[dy] < 0) continue;
    fill_span(c, cx - widest[dy], cx + widest[dy], cy - dy);
    if (dy) fill_span(c, cx - widest[dy], cx + widest[dy], cy + dy);
  }
  ellipse_outline(c, cx, cy, xradius, yradius, 0, 360);
  changed();
}

void pieslice(int x, int y, int stangle, int endangle, int radius) {
  radius = w16(radius);
  slice(w16(x), w16(y), w16(stangle), w16(endangle), radius, aspect_ry(radius));
}

void sector(int x, int y, int stangle, int endangle, int xradius, int yradius) {
  slice(w16(x), w16(y), w16(stangle), w16(endangle), w16(xradius), w16(yradius));
}

void drawpoly(int numpoints, const int* points) { draw_poly(numpoints, points); }
void drawpoly(int numpoints, const int16_t* points) { draw_poly(numpoints, points); }
void fillpoly(int numpoints, const int* points) { fill_poly(numpoints, points); }
void fillpoly(int numpoints, const int16_t* points) { fill_poly(numpoints, points); }

}  // namespace dos
