// Lines: styles, thickness, write modes, clipping and the 16-bit range.
#include <cmath>
#include <random>
#include <string>

#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

// Draws lines, rectangles and polygons into the emulated framebuffer and reads the pixels back.
// The expected picture comes from hand-worked counts, from an ideal line computed in floating
// point, or from a second drawing of the same figure. The fixture starts graphics anew for each
// test, on a 640 by 480 screen with drawing colour 15. Within a test the viewport, line style,
// write mode and current position persist from call to call, so the order of setting, clearing and
// drawing matters.
struct StyleCase {
  int style;
  unsigned pattern;
  int thickness;
  int expected;  // pixels of a 160-pixel horizontal line
};

// Gfx already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class LineStyles : public Gfx, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(LineStyles, PixelCountsAndEndPointsOfAHorizontalLine) {
  const StyleCase& c = GetParam();
  setlinestyle(c.style, c.pattern, c.thickness);
  line(10, 20, 169, 20);
  // Counts the whole screen, so a stray pixel anywhere fails as surely as a missing one.
  EXPECT_EQ(lit(), c.expected);
  EXPECT_EQ(px(10, 20), 15);  // every classic pattern starts with a pixel
  Box b = ink_box();
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.y0, c.thickness == 3 ? 19 : 20);
  EXPECT_EQ(b.y1, c.thickness == 3 ? 21 : 20);
}

// The patterns are 16 bits long, so 160 pixels hold ten repeats: 0x8001 has two bits set and gives
// 2 * 10 = 20. Thickness 3 repeats the line on the rows above and below, hence 80 * 3 = 240 for
// the dotted line.
INSTANTIATE_TEST_SUITE_P(
    Table, LineStyles,
    ::testing::Values(StyleCase{SOLID_LINE, 0, 1, 160}, StyleCase{DOTTED_LINE, 0, 1, 80},
                      StyleCase{CENTER_LINE, 0, 1, 100}, StyleCase{DASHED_LINE, 0, 1, 100},
                      StyleCase{USERBIT_LINE, 0x8001, 1, 20}, StyleCase{USERBIT_LINE, 0xFFFF, 1, 160},
                      StyleCase{SOLID_LINE, 0, 3, 480}, StyleCase{DOTTED_LINE, 0, 3, 240}),
    [](const ::testing::TestParamInfo<StyleCase>& i) {
      // Test names must be unique, and the two user patterns of width 1 differ only in the pattern
      // number.
      return "style" + std::to_string(i.param.style) + "_pattern" + std::to_string(i.param.pattern) +
             "_width" + std::to_string(i.param.thickness);
    });

TEST_F(Gfx, LinesHaveOnePixelPerStepAndBothEnds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  for (int k = 0; k < 200; ++k) {
    cleardevice();
    int x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng);
    line(x0, y0, x1, y1);
    ASSERT_EQ(px(x0, y0), 15);
    ASSERT_EQ(px(x1, y1), 15);
    // A line takes one step along its longer axis per pixel: (10,20) to (14,50) lights max(4, 30)
    // + 1 = 31. Coinciding ends give 1.
    ASSERT_EQ(lit(), std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1)
        << x0 << "," << y0 << " " << x1 << "," << y1;
  }
}

// Lines from far off the screen: what shows is the ideal line, one pixel for
// each column (or row) it crosses, never more than half a pixel off.
TEST_F(Gfx, FarEndPointsAreClippedWithoutChangingTheLine) {
  std::mt19937 rng(11);
  // Differences between two such ends reach 65535, more than 16 bits can hold.
  std::uniform_int_distribution<int> far(-32768, 32767);
  int checked = 0;
  for (int k = 0; k < 300; ++k) {
    cleardevice();
    int x0 = far(rng), y0 = far(rng), x1 = far(rng), y1 = far(rng);
    line(x0, y0, x1, y1);
    // The longer axis is the one with a single pixel per step; a tie counts as x. From (-1000,0)
    // to (1000,500), column 0 has t = 0.5 and an ideal y of 250.
    bool x_major = std::abs(x1 - x0) >= std::abs(y1 - y0);
    int extent = x_major ? 640 : 480;
    for (int a = 0; a < extent; ++a) {
      // Ideal minor coordinate at major coordinate a.
      double t = x_major ? double(a - x0) / (x1 - x0) : double(a - y0) / (y1 - y0);
      if (t < 0 || t > 1) continue;
      double ideal = x_major ? y0 + t * (y1 - y0) : x0 + t * (x1 - x0);
      int span = x_major ? 480 : 640;
      // Near the edge, rounding may put the pixel off the screen, so those places are not judged.
      if (ideal < 1 || ideal > span - 2) continue;
      int hits = 0, at = -1;
      for (int b = 0; b < span; ++b)
        if (x_major ? px(a, b) : px(b, a)) ++hits, at = b;
      ASSERT_EQ(hits, 1) << x0 << "," << y0 << " " << x1 << "," << y1 << " at " << a;
      ASSERT_LE(std::abs(at - ideal), 0.5 + 1e-6);
      ++checked;
    }
  }
  // Many random lines miss the screen; without this the test could pass having compared nothing.
  EXPECT_GT(checked, 1000);
}

TEST_F(Gfx, ViewportClipsOrOnlyMovesTheOrigin) {
  setviewport(100, 100, 199, 199, 1);
  // Coordinates count from the viewport's corner: x runs from 50 to 250 on screen row 150, and
  // clipping leaves columns 100 to 199.
  line(-50, 50, 150, 50);
  Box b = ink_box();
  EXPECT_EQ(b.x0, 100);
  EXPECT_EQ(b.x1, 199);
  EXPECT_EQ(b.y0, 150);
  EXPECT_EQ(lit(), 100);
  cleardevice();
  setviewport(100, 100, 199, 199, 0);
  line(-50, 50, 150, 50);
  b = ink_box();
  EXPECT_EQ(b.x0, 50);
  EXPECT_EQ(b.x1, 250);
  // Still clipped to the screen when the viewport does not clip.
  line(-5000, 0, 5000, 0);
  EXPECT_EQ(px(0, 100), 15);
  EXPECT_EQ(px(639, 100), 15);
}

TEST_F(Gfx, ClippedLinesAreTheUnclippedOnesCut) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479);
  for (int k = 0; k < 100; ++k) {
    int x0 = x(rng), y0 = y(rng), x1 = x(rng), y1 = y(rng);
    // The previous round left the small viewport set, and the reference picture needs the whole
    // screen.
    setviewport(0, 0, 639, 479, 1);
    cleardevice();
    line(x0, y0, x1, y1);
    std::vector<uint8_t> full = fb().pixels;
    cleardevice();
    setviewport(200, 150, 439, 329, 1);
    // Subtracting the viewport's corner puts the line on the same screen pixels as the reference.
    // Clipping that restarted the line at the edge with other rounding would show as a shifted
    // pixel.
    line(x0 - 200, y0 - 150, x1 - 200, y1 - 150);
    for (int py = 0; py < 480; ++py)
      for (int pxx = 0; pxx < 640; ++pxx) {
        bool inside = pxx >= 200 && pxx <= 439 && py >= 150 && py <= 329;
        ASSERT_EQ(px(pxx, py), inside ? full[py * 640 + pxx] : 0);
      }
  }
}

TEST_F(Gfx, ExclusiveOrTwiceLeavesTheScreenUnchanged) {
  setfillstyle(XHATCH_FILL, 9);
  bar(100, 100, 400, 300);
  circle(320, 240, 120);
  const std::vector<uint8_t> before = fb().pixels;
  setwritemode(XOR_PUT);
  setcolor(13);
  int poly[] = {10, 10, 600, 40, 500, 470, 30, 400, 10, 10};
  for (int pass = 0; pass < 2; ++pass) {
    line(0, 0, 639, 479);
    rectangle(50, 60, 590, 420);
    drawpoly(5, poly);
    moveto(320, 0);
    lineto(639, 240);
    lineto(320, 479);
    linerel(-320, -240);
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    line(0, 479, 639, 0);
    // Back to the thin solid style, so that the second pass draws exactly what the first did.
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // Without this check the test would also pass if nothing had been drawn.
    if (pass == 0) {
      EXPECT_NE(fb().pixels, before);
    }
  }
  EXPECT_EQ(fb().pixels, before);
}

TEST_F(Gfx, ExclusiveOrOutlinesKeepTheirCornersAndJoints) {
  // On a blank screen exclusive-or draws what copy draws: no pixel where
  // two sides meet is toggled twice, with thin and with thick lines (whose
  // sides overlap near each corner).
  int poly[] = {200, 100, 300, 200, 200, 300, 100, 200, 200, 100};
  for (int thickness : {NORM_WIDTH, THICK_WIDTH}) {
    std::vector<uint8_t> copy;
    // Copy mode has to run first, since its picture is the reference for exclusive-or.
    for (int mode : {COPY_PUT, XOR_PUT}) {
      cleardevice();
      setlinestyle(SOLID_LINE, 0, thickness);
      setwritemode(mode);
      drawpoly(5, poly);
      rectangle(400, 50, 600, 200);
      rectangle(450, 300, 452, 301);  // thick sides that overlap all along
      // These sides come from separate calls, so a joint belongs to two of them. If both toggled
      // it, exclusive-or would leave a hole there.
      moveto(20, 400);
      lineto(200, 400);
      lineto(200, 460);
      linerel(-180, 0);
      lineto(20, 400);
      if (mode == COPY_PUT)
        copy = fb().pixels;
      else
        EXPECT_EQ(fb().pixels, copy) << "thickness " << thickness;
    }
  }
}

TEST_F(Gfx, RectangleOutlineAndRelativeMoves) {
  rectangle(10, 20, 59, 49);  // 50 x 30
  // The horizontal sides own the corners, so each vertical side adds only 30 - 2 = 28 pixels.
  EXPECT_EQ(lit(), 2 * 50 + 2 * 28);
  EXPECT_EQ(px(10, 20), 15);
  EXPECT_EQ(px(59, 49), 15);
  EXPECT_EQ(px(30, 30), 0);
  moveto(5, 5);
  linerel(10, 0);
  linerel(0, 10);
  EXPECT_EQ(getx(), 15);
  EXPECT_EQ(gety(), 15);
  moverel(-15, -15);
  EXPECT_EQ(getx(), 0);
}

TEST_F(Gfx, ExtremeCoordinatesNeitherCrashNorOverflow) {
  // All 27 combinations are drawn and nothing is compared: the check is that each call returns.
  // Negative values are replaced where they would serve as a circle or ellipse radius.
  const int v[] = {-32768, 0, 32767};
  for (int a : v)
    for (int b : v)
      for (int c : v) {
        line(a, b, c, a);
        rectangle(a, c, b, a);
        bar(a, b, c, b);
        circle(a, b, c < 0 ? 5 : c);
        ellipse(a, b, 0, 270, c < 0 ? 0 : c, 100);
        arc(a, b, c, a, 200);
        pieslice(b, a, 10, c, 300);
        fillellipse(a, c, 32767, b < 0 ? 30 : b);
        int poly[] = {a, b, c, a, b, c, a, b};
        fillpoly(4, poly);
        outtextxy(a, b, "Hola");
        putpixel(a, c, 3);
      }
  // Text far larger than any screen.
  settextstyle(TRIPLEX_FONT, VERT_DIR, 0);
  setusercharsize(32767, 1, 32767, 1);
  outtextxy(10, 10, "W\xA5");
  EXPECT_GT(textwidth("WWWW"), 0);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 10);
  std::string long_text(100000, 'x');
  outtextxy(-32768, 200, long_text.c_str());
  // 100000 letters of 8 * 10 pixels each, a width far beyond 16 bits.
  EXPECT_EQ(textwidth(long_text.c_str()), 8000000);
  // 32768 as an int keeps its low 16 bits: it is -32768.
  cleardevice();
  // 65541 keeps 5 in its low 16 bits, so the line covers columns 0 to 5.
  line(0, 10, 65536 + 5, 10);
  EXPECT_EQ(lit(), 6);
}

}  // namespace
