// Floodfill: every pixel reachable from the seed without crossing the border
// colour is filled, nothing else.
#include <queue>
#include <random>

#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

// Pixels reachable from (x, y) through 4-neighbours that are not `border`,
// inside the rectangle [x0, x1] x [y0, y1].
std::vector<bool> reachable(int x, int y, uint8_t border, int x0, int y0, int x1, int y1) {
  std::vector<bool> r(fb().pixels.size());
  std::queue<std::pair<int, int>> q;
  auto push = [&](int a, int b) {
    if (a < x0 || a > x1 || b < y0 || b > y1) return;
    size_t i = static_cast<size_t>(b) * fb().width + a;
    if (r[i] || fb().pixels[i] == border) return;
    r[i] = true;
    q.push({a, b});
  };
  push(x, y);
  while (!q.empty()) {
    auto [a, b] = q.front();
    q.pop();
    push(a + 1, b), push(a - 1, b), push(a, b + 1), push(a, b - 1);
  }
  return r;
}

// A maze of random border strokes and other colours.
void scribble(std::mt19937& rng) {
  std::uniform_int_distribution<int> x(0, 639), y(0, 479), c(1, 6);
  for (int i = 0; i < 60; ++i) {
    setcolor(i % 3 ? 15 : c(rng));  // most strokes in the border colour 15
    line(x(rng), y(rng), x(rng), y(rng));
    circle(x(rng), y(rng), 5 + x(rng) % 60);
  }
}

TEST_F(Gfx, FloodFillReachesEveryOpenPixelAndStopsAtTheBorder) {
  std::mt19937 rng(5);
  for (int round = 0; round < 6; ++round) {
    cleardevice();
    scribble(rng);
    int sx = 0, sy = 0;
    do {
      sx = static_cast<int>(rng() % 640), sy = static_cast<int>(rng() % 480);
    } while (px(sx, sy) == 15);
    std::vector<uint8_t> before = fb().pixels;
    auto want = reachable(sx, sy, 15, 0, 0, 639, 479);
    setfillstyle(SOLID_FILL, 9);
    floodfill(sx, sy, 15);
    for (size_t i = 0; i < before.size(); ++i)
      ASSERT_EQ(fb().pixels[i], want[i] ? 9 : before[i]) << i % 640 << "," << i / 640;
  }
}

TEST_F(Gfx, FloodFillWithPatternsAndItsOwnColourEnds) {
  rectangle(100, 100, 300, 200);
  // A pattern, and a fill in the colour already there: both must end.
  setfillstyle(XHATCH_FILL, 15);
  floodfill(200, 150, 15);
  std::vector<uint8_t> filled = fb().pixels;
  cleardevice();
  bar(101, 101, 299, 199);  // the same pattern, aligned to the screen
  for (int y = 101; y < 200; ++y)
    for (int x = 101; x < 300; ++x) ASSERT_EQ(filled[y * 640 + x], px(x, y)) << x << "," << y;
  platform::machine().change_fb().pixels = filled;
  EXPECT_EQ(px(50, 50), 0);  // outside untouched
  setfillstyle(SOLID_FILL, 0);
  floodfill(200, 150, 15);  // fill with colour 0 over colour 0 parts
  setfillstyle(EMPTY_FILL, 3);
  floodfill(10, 10, 15);
  EXPECT_EQ(px(10, 10), 0);
}

TEST_F(Gfx, FloodFillStaysInTheClippingViewport) {
  setviewport(100, 100, 199, 199, 1);
  setfillstyle(SOLID_FILL, 2);
  floodfill(50, 50, 15);
  EXPECT_EQ(count(2), 100 * 100);
  EXPECT_EQ(px(99, 150), 0);
  EXPECT_EQ(px(200, 150), 0);
  floodfill(500, 500, 15);  // seed outside the viewport: nothing
  EXPECT_EQ(count(2), 100 * 100);
  putpixel(0, 0, 15);
  setfillstyle(SOLID_FILL, 4);
  floodfill(0, 0, 15);  // seed on the border colour: nothing
  EXPECT_EQ(count(4), 0);
}

}  // namespace
