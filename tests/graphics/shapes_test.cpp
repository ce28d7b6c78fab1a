// Circles, arcs, ellipses, slices, bars, fill patterns and polygons.
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

using Points = std::set<std::pair<int, int>>;

// Collects the coordinates of the non-zero pixels. Colour is dropped, so two pictures whose sets
// compare equal have the same shape but may differ in colours.
Points lit_points() {
  Points p;
  for (int y = 0; y < fb().height; ++y)
    for (int x = 0; x < fb().width; ++x)
      if (px(x, y)) p.insert({x, y});
  return p;
}

// A local test of closedness: each lit pixel must have at least two lit pixels among its eight
// neighbours. The loose end of an open curve has just one and fails. An empty set passes, so
// callers must check by other means that something was drawn.
bool eight_connected_ring(const Points& pts) {
  for (auto [x, y] : pts) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if ((dx || dy) && pts.count({x + dx, y + dy})) ++n;
    if (n < 2) return false;
  }
  return true;
}

TEST_F(Gfx, CirclesAreSymmetricRoundAndClosed) {
  for (int r : {1, 5, 17, 60, 200}) {
    cleardevice();
    circle(320, 240, r);
    Points pts = lit_points();
    for (auto [x, y] : pts) {
      ASSERT_TRUE(pts.count({640 - x, y})) << r;                        // mirrored about x = 320
      ASSERT_TRUE(pts.count({x, 480 - y})) << r;                        // and about y = 240
      ASSERT_TRUE(pts.count({320 + (y - 240), 240 + (x - 320)})) << r;  // square pixels: diagonal too
      // The rounding of a curve to whole pixels may move a point by up to one pixel from the true
      // radius, inwards or outwards.
      double d = std::hypot(x - 320, y - 240);
      ASSERT_LE(std::abs(d - r), 1.0) << r;
    }
    // The loop above would accept a circle drawn one pixel small all round, and even an empty
    // screen. The box pins the four extremes: for r = 60 the ink must run exactly from x = 260 to
    // 380 and from y = 180 to 300.
    Box b = ink_box();
    EXPECT_EQ(b.x0, 320 - r);
    EXPECT_EQ(b.x1, 320 + r);
    EXPECT_EQ(b.y0, 240 - r);
    EXPECT_EQ(b.y1, 240 + r);
    if (r > 1) {
      EXPECT_TRUE(eight_connected_ring(pts)) << r;
    }
  }
}

TEST(AspectRatio, CirclesFollowTheModesAspectRatio) {
  for (const char* adapter : {"ega", "cga", "herc", "vga"}) {
    ASSERT_EQ(start(adapter), grOk);
    int xa, ya;
    getaspectratio(&xa, &ya);
    int cx = getmaxx() / 2, cy = getmaxy() / 2, r = 80;
    circle(cx, cy, r);
    Box b = ink_box();
    // The horizontal radius stays r and the vertical one is scaled by xa / ya. With a ratio of 3
    // to 4, for example, r = 80 gives ry = 60 and a box 120 pixels high.
    int ry = static_cast<int>(std::lround(double(r) * xa / ya));
    EXPECT_EQ(b.x1 - b.x0, 2 * r) << adapter;
    EXPECT_EQ(b.y1 - b.y0, 2 * ry) << adapter;
    // On a real 4:3 screen that is round: height / width in pixels matches.
    double seen = double(ry) / r, want = (4.0 * (getmaxy() + 1)) / (3.0 * (getmaxx() + 1));
    // On a 640x480 screen the wanted ratio is 4 * 480 / (3 * 640) = 1. Rounding ry to a whole
    // pixel shifts the seen ratio by at most 0.5 / 80, about 0.006, so 0.02 leaves room for it.
    EXPECT_NEAR(seen, want, 0.02) << adapter;
    // Changing the ratio squashes the next circle only.
    cleardevice();
    // Half of xa gives half the vertical radius, so the full height of the new circle, twice that
    // radius, comes out near the old ry. The tolerance of 2 below covers the integer division and
    // the rounding.
    setaspectratio(xa / 2, ya);
    circle(cx, cy, r);
    b = ink_box();
    EXPECT_NEAR(b.y1 - b.y0, ry, 2) << adapter;
    closegraph();
  }
  // Puts a default Hardware back, so that tests run later in this process do not inherit the last
  // adapter of the loop.
  platform::gfx::install_hardware(platform::gfx::Hardware{});
}

TEST_F(Gfx, ArcsStayInsideTheirAnglesAndReportTheirEnds) {
  // Angles run counter-clockwise from the right while y grows downwards, so 0 to 90 is the upper
  // right quarter: x from 320 up and y from 240 down to 140.
  arc(320, 240, 0, 90, 100);
  for (auto [x, y] : lit_points()) {
    ASSERT_GE(x, 320);
    ASSERT_LE(y, 240);
  }
  EXPECT_EQ(px(420, 240), 15);
  EXPECT_EQ(px(320, 140), 15);
  arccoordstype ac;
  // The coordinates belong to the most recent arc, so they are read before the next one is drawn.
  // At radius 100 the ends are (320 + 100, 240) and (320, 240 - 100).
  getarccoords(&ac);
  EXPECT_EQ(ac.x, 320);
  EXPECT_EQ(ac.xstart, 420);
  EXPECT_EQ(ac.ystart, 240);
  EXPECT_EQ(ac.xend, 320);
  EXPECT_EQ(ac.yend, 140);
  // An end angle below the start goes on counter-clockwise through 0.
  cleardevice();
  arc(320, 240, 225, -45, 100);
  // The arc runs from 225 through 270 to 315 degrees. Its highest points are the two ends, 100 *
  // sin 45 = 70.7 pixels below the centre, so a bound of 60 leaves about ten pixels of slack.
  for (auto [x, y] : lit_points()) ASSERT_GT(y, 240 + 60);
  EXPECT_EQ(px(320, 340), 15);
}

TEST_F(Gfx, AWholeEllipseIsItsFourQuarters) {
  ellipse(300, 200, 0, 360, 150, 60);
  Points whole = lit_points();
  cleardevice();
  // Neighbouring quarters meet at a shared angle. Comparing the sets catches both a gap at a joint
  // and a stray pixel that the whole ellipse does not have.
  for (int a = 0; a < 360; a += 90) ellipse(300, 200, a, a + 90, 150, 60);
  EXPECT_EQ(lit_points(), whole);
  Box b = ink_box();
  EXPECT_EQ(b.x0, 150);
  EXPECT_EQ(b.x1, 450);
  EXPECT_EQ(b.y0, 140);
  EXPECT_EQ(b.y1, 260);
  // The page of the demonstrator: 45 to -45 leaves out the right side only.
  cleardevice();
  // Starting at 45, the curve passes 90, 180 and 270 and stops at 315. The point at angle 0, (450,
  // 200), must stay dark and the one at 180, (150, 200), must be lit.
  ellipse(300, 200, 45, -45, 150, 60);
  EXPECT_EQ(px(450, 200), 0);
  EXPECT_EQ(px(150, 200), 15);
}

TEST_F(Gfx, FilledEllipsesFillTheInsideAndOutlineIt) {
  setcolor(14);
  setfillstyle(SOLID_FILL, 2);
  fillellipse(320, 240, 120, 70);
  int inside = 0;
  for (int y = 150; y <= 330; ++y)
    for (int x = 180; x <= 460; ++x) {
      // The ellipse equation: e is 0 at the centre and 1 on the ideal outline. Pixels with e from
      // 0.9 to 1.1 are left unchecked, because the outline in colour 14 lies in that band and its
      // exact pixels depend on rounding.
      double e = std::pow((x - 320) / 120.0, 2) + std::pow((y - 240) / 70.0, 2);
      if (e < 0.9) {
        ASSERT_EQ(px(x, y), 2) << x << "," << y;
        ++inside;
      }
      if (e > 1.1) {
        ASSERT_EQ(px(x, y), 0) << x << "," << y;
      }
    }
  // The area with e < 0.9 is about 0.9 * pi * 120 * 70, or 23750 pixels. The count shows that the
  // loop really reached the interior and did not pass for lack of points.
  EXPECT_GT(inside, 20000);
  EXPECT_EQ(px(440, 240), 14);
  EXPECT_EQ(px(320, 170), 14);
}

TEST_F(Gfx, PieSlicesFillTheirWedgeOnly) {
  setcolor(15);
  setfillstyle(SOLID_FILL, 4);
  pieslice(320, 240, 30, 120, 150);
  int filled = 0;
  for (auto [x, y] : lit_points()) {
    // The y difference is turned round so that the angle grows counter-clockwise, as in pieslice.
    // atan2 jumps at 180 degrees, which is well away from this wedge of 30 to 120.
    double ang = std::atan2(240.0 - y, x - 320.0) * 180 / M_PI;
    // Only fill pixels are measured. The outline in colour 15 has its own rounding and is left out
    // of the angle and radius limits.
    if (px(x, y) == 4) {
      ++filled;
      ASSERT_GE(ang, 29.0);
      ASSERT_LE(ang, 121.0);
      ASSERT_LE(std::hypot(x - 320, y - 240), 151);
    }
  }
  // The wedge spans 90 degrees, a quarter of the disc, or about 17671 pixels. Asking for 80
  // percent rejects a slice that is mostly empty while allowing for its outline.
  EXPECT_GT(filled, 0.8 * M_PI * 150 * 150 / 4);
  double mid = 75 * M_PI / 180;
  // The middle of the wedge, at 75 degrees and 100 pixels out, is (320 + 25, 240 - 96) = (345,
  // 144).
  EXPECT_EQ(px(320 + static_cast<int>(100 * std::cos(mid)), 240 - static_cast<int>(100 * std::sin(mid))), 4);
  // A sector is a slice of an ellipse with its own radii.
  cleardevice();
  // From 180 to 360 is the lower half, so the top of the box is the centre line y = 240 and the
  // bottom is 240 + 50.
  sector(320, 240, 180, 360, 200, 50);
  Box b = ink_box();
  EXPECT_EQ(b.x0, 120);
  EXPECT_EQ(b.x1, 520);
  EXPECT_EQ(b.y0, 240);
  EXPECT_EQ(b.y1, 290);
}

TEST_F(Gfx, BarsFillExactlyTheirRectangleWithoutOutline) {
  setcolor(1);
  setfillstyle(SOLID_FILL, 6);
  bar(30, 40, 129, 89);
  // Both corners belong to the bar: 129 - 30 + 1 = 100 columns and 89 - 40 + 1 = 50 rows.
  EXPECT_EQ(count(6), 100 * 50);
  EXPECT_EQ(count(1), 0);
  Box b = ink_box();
  EXPECT_EQ(b.x0, 30);
  EXPECT_EQ(b.y1, 89);
  bar(300, 300, 200, 200);  // corners in either order
  // From 200 to 300 is 101 pixels each way. The second bar does not touch the first, so the two
  // areas add up.
  EXPECT_EQ(count(6), 100 * 50 + 101 * 101);
  cleardevice();
  // Depth 25 moves the receding edges 25 right and 25 up: (199, 100) goes to (224, 75) and (199,
  // 199) to (224, 174).
  bar3d(100, 100, 199, 199, 25, 1);
  EXPECT_EQ(px(100, 100), 1);  // outline in the line colour
  EXPECT_EQ(px(150, 150), 6);  // face in the fill
  EXPECT_EQ(px(224, 75), 1);   // the receding corner
  EXPECT_EQ(px(224, 174), 1);
}

// The 8x8 pattern of fill style `style`, as a bar draws it.
std::array<uint8_t, 8> drawn_pattern(int style, int x0 = 0, int y0 = 0) {
  // Clearing first keeps pixels of an earlier pattern out of the reading.
  cleardevice();
  setfillstyle(style, 15);
  bar(x0, y0, x0 + 63, y0 + 63);
  std::array<uint8_t, 8> rows{};
  // Reads the cell from (8, 8) to (15, 15). Starting at a multiple of 8 keeps bit 0x80 on the
  // pattern's first column, given that patterns are aligned to the screen.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (px(x + 8, y + 8) == 15) rows[y] |= static_cast<uint8_t>(0x80 >> x);
  return rows;
}

int bits(const std::array<uint8_t, 8>& p) {
  int n = 0;
  for (uint8_t r : p) n += __builtin_popcount(r);
  return n;
}
// Moves a pattern row one pixel left with wrap-round, since 0x80 is the leftmost pixel. The shift
// is done in int and the cast drops the ninth bit: 0x81 becomes 0x03.
uint8_t rotl(uint8_t v) { return static_cast<uint8_t>((v << 1) | (v >> 7)); }
// The mirror of rotl, one pixel to the right: 0x81 becomes 0xC0.
uint8_t rotr(uint8_t v) { return static_cast<uint8_t>((v >> 1) | (v << 7)); }

TEST_F(Gfx, FillPatternsLookAsTheirNamesSay) {
  EXPECT_EQ(bits(drawn_pattern(EMPTY_FILL)), 0);
  EXPECT_EQ(bits(drawn_pattern(SOLID_FILL)), 64);
  for (uint8_t r : drawn_pattern(LINE_FILL)) EXPECT_TRUE(r == 0 || r == 0xFF);
  // With rows either full or blank, 32 lit pixels mean exactly four full rows of eight.
  EXPECT_EQ(bits(drawn_pattern(LINE_FILL)), 32);
  // Slashes rise to the right: one row down, one pixel left.
  for (int s : {LTSLASH_FILL, SLASH_FILL}) {
    auto p = drawn_pattern(s);
    for (int y = 0; y < 7; ++y) EXPECT_EQ(p[y + 1], rotl(p[y])) << s;
  }
  for (int s : {BKSLASH_FILL, LTBKSLASH_FILL}) {
    auto p = drawn_pattern(s);
    for (int y = 0; y < 7; ++y) EXPECT_EQ(p[y + 1], rotr(p[y])) << s;
  }
  EXPECT_LT(bits(drawn_pattern(LTSLASH_FILL)), bits(drawn_pattern(SLASH_FILL)));
  EXPECT_LT(bits(drawn_pattern(LTBKSLASH_FILL)), bits(drawn_pattern(BKSLASH_FILL)));
  auto hatch = drawn_pattern(HATCH_FILL);
  EXPECT_EQ(hatch[0], 0xFF);
  // The AND over the eight rows keeps a bit only if its column is lit in all of them.
  uint8_t column = 0xFF;
  for (uint8_t r : hatch) column &= r;
  EXPECT_NE(column, 0);  // a full column too
  auto x = drawn_pattern(XHATCH_FILL);
  EXPECT_GT(bits(x), bits(hatch));
  for (int y = 0; y < 8; ++y) EXPECT_TRUE(x[y] & (0x80 >> y) || x[y] & (0x01 << y));  // both diagonals
  auto inter = drawn_pattern(INTERLEAVE_FILL);
  // The rows repeat with period two. The loop stops at 5 so that y + 2 stays within the eight
  // rows.
  for (int y = 0; y < 6; ++y) EXPECT_EQ(inter[y], inter[y + 2]);
  EXPECT_NE(inter[0], inter[1]);
  int wide = bits(drawn_pattern(WIDE_DOT_FILL)), close = bits(drawn_pattern(CLOSE_DOT_FILL));
  EXPECT_GT(wide, 0);
  EXPECT_LT(wide, close);
  EXPECT_LE(close, 16);
}

TEST_F(Gfx, PatternsAreAlignedToTheScreenAndUseColourZeroBetween) {
  const char user[8] = {0x00, 0x70, 0x20, 0x27, 0x24, 0x24, 0x07, 0x00};
  setbkcolor(BLUE);  // the background is colour 0 whatever it shows
  setfillpattern(user, 12);
  setviewport(3, 5, 639, 479, 1);
  bar(0, 0, 100, 100);
  for (int y = 5; y <= 105; ++y)
    for (int x = 3; x <= 103; ++x) {
      // The pattern is indexed by screen position, not by position in the bar. Screen (9, 9) uses
      // row 1, 0x70, and bit 6, which is set, so it shows 12. Counted from the viewport the same
      // pixel would be (6, 4), where 0x24 has a 0.
      bool on = (static_cast<uint8_t>(user[y & 7]) >> (7 - (x & 7))) & 1;
      ASSERT_EQ(px(x, y), on ? 12 : 0) << x << "," << y;
    }
  char back[8];
  getfillpattern(back);
  // The pattern begins with a zero byte, so a string comparison would stop at once. memcmp
  // compares all eight bytes.
  EXPECT_EQ(std::memcmp(back, user, 8), 0);
  fillsettingstype fs;
  getfillsettings(&fs);
  EXPECT_EQ(fs.pattern, USER_FILL);
  EXPECT_EQ(fs.color, 12);
}

TEST_F(Gfx, PolygonsFillByTheEvenOddRule) {
  setcolor(15);
  setfillstyle(SOLID_FILL, 3);
  int square[] = {100, 100, 200, 100, 200, 200, 100, 200};  // not closed: fillpoly closes it
  // The count is in points, not in array elements: four points are eight ints.
  fillpoly(4, square);
  EXPECT_EQ(px(150, 150), 3);
  EXPECT_EQ(px(100, 150), 15);  // the closing side is drawn
  EXPECT_EQ(px(201, 150), 0);
  // A five-pointed star: its centre is inside twice, so it stays empty.
  cleardevice();
  int star[10];
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees visit every second corner of a pentagon, and five of them make two full
    // turns. The sides therefore go twice round the centre, which the even-odd rule counts as
    // outside. The first corner is (320, 90).
    double a = (90 + i * 144) * M_PI / 180;
    star[2 * i] = 320 + static_cast<int>(std::lround(150 * std::cos(a)));
    star[2 * i + 1] = 240 - static_cast<int>(std::lround(150 * std::sin(a)));
  }
  fillpoly(5, star);
  EXPECT_EQ(px(320, 240), 0);
  EXPECT_EQ(px(320, 110), 3);  // inside the top point
  // This triangle repeats its first point and is given as int16_t, so the calls also cover closed
  // polygons and coordinates of that type.
  int16_t tri[] = {10, 10, 60, 10, 10, 60, 10, 10};
  fillpoly(4, tri);
  EXPECT_EQ(px(20, 20), 3);
  drawpoly(4, tri);
}

}  // namespace

namespace {

// Any arguments, any settings: nothing is written outside the screen, and
// every pixel stays a colour of the mode.
TEST(Robustness, RandomCallsWithRandomSettingsStayOnTheScreen) {
  for (const char* adapter : {"vga", "cga:2", "herc"}) {
    ASSERT_EQ(start(adapter), grOk);
    // The fixed seed gives each adapter the same stream of numbers, so a failure can be repeated
    // with the same build.
    std::mt19937 rng(99);
    // One value in four covers the whole 16-bit range, -32768 to 32767. The others lie from -100
    // to 799, on the screen or close to it, so that many calls really draw something.
    auto any = [&] {
      int k = static_cast<int>(rng() % 4);
      return k == 0 ? static_cast<int>(rng() % 65536) - 32768 : static_cast<int>(rng() % 900) - 100;
    };
    const char user[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Sized for 61x41 pixels in the current mode, hence made anew for each adapter. Case 19 adds
    // at most 60 and 40 to its corner, so its blocks never need more than this.
    std::vector<uint8_t> image(imagesize(0, 0, 60, 40));
    // Settings are not reset between calls, so each figure is drawn with whatever colour, style,
    // viewport and write mode the earlier calls left.
    for (int i = 0; i < 3000; ++i) {
      switch (rng() % 24) {
        case 0:
          setcolor(any());
          break;
        case 1:
          setlinestyle(static_cast<int>(rng() % 6), static_cast<unsigned>(rng()), rng() % 2 ? 1 : 3);
          break;
        case 2:
          setfillstyle(static_cast<int>(rng() % 14), any());
          break;
        case 3:
          setfillpattern(user, any());
          break;
        case 4:
          setwritemode(static_cast<int>(rng() % 2));
          break;
        case 5:
          setviewport(any(), any(), any(), any(), static_cast<int>(rng() % 2));
          break;
        case 6:
          line(any(), any(), any(), any());
          break;
        case 7:
          lineto(any(), any());
          break;
        case 8:
          rectangle(any(), any(), any(), any());
          break;
        case 9:
          bar(any(), any(), any(), any());
          break;
        case 10:
          bar3d(any(), any(), any(), any(), any() % 50, 1);
          break;
        case 11:
          // The remainder keeps the sign of any(), so radii run from -399 to 399 and negative ones
          // are tried as well.
          circle(any(), any(), any() % 400);
          break;
        case 12:
          arc(any(), any(), any(), any(), any() % 400);
          break;
        case 13:
          ellipse(any(), any(), any(), any(), any() % 400, any() % 400);
          break;
        case 14:
          fillellipse(any(), any(), any() % 400, any() % 400);
          break;
        case 15:
          pieslice(any(), any(), any(), any(), any() % 400);
          break;
        case 16:
          sector(any(), any(), any(), any(), any() % 400, any() % 400);
          break;
        case 17: {
          int pts[12];
          for (int& p : pts) p = any();
          fillpoly(6, pts);
          drawpoly(6, pts);
          break;
        }
        case 18:
          floodfill(any(), any(), any());
          break;
        case 19: {                                   // any rectangle that fits the buffer, at any place
          int x = any() % 32000, y = any() % 32000;  // no wrap past 16 bits
          getimage(x, y, x + static_cast<int>(rng() % 61), y + static_cast<int>(rng() % 41), image.data());
          break;
        }
        case 20:
          putimage(any(), any(), image.data(), static_cast<int>(rng() % 5));
          break;
        case 21:
          settextstyle(static_cast<int>(rng() % 5), static_cast<int>(rng() % 2),
                       static_cast<int>(rng() % 12));
          break;
        case 22:
          settextjustify(static_cast<int>(rng() % 3), static_cast<int>(rng() % 3));
          break;
        case 23:
          outtextxy(any(), any(), "Pingüino \xA8S\xA1?");
          break;
      }
    }
    ASSERT_EQ(static_cast<int>(fb().pixels.size()), fb().width * fb().height);
    // getmaxcolor belongs to the current mode, so the pixels are checked before closegraph.
    for (uint8_t p : fb().pixels) ASSERT_LE(p, getmaxcolor());
    closegraph();
  }
  platform::gfx::install_hardware(platform::gfx::Hardware{});
}

}  // namespace
