// The shared 8x16 text renderer: the font table, colours, blink, cursor
// shapes, blink timing, the screen as text and that the PNG pictures of the
// screen use it.
#include "picture/text_render.hpp"

#include <gtest/gtest.h>

#include "core/display.hpp"
#include "picture/font8x16.hpp"
#include "picture/screen_text.hpp"
#include "picture/snapshot.hpp"

namespace platform {
namespace {

// Checks text rendering from its smallest part up: glyph bits, the two colours of a cell, the
// pixel rows of the cursor, then whole pictures, the screen as text and blink timing. A glyph has
// one byte per pixel row, with its leftmost pixel in bit 7, which is how lit() reads it. The
// TextPicture tests draw one small screen set up by the fixture and compare single pixels with
// kDosPalette. Blink state and time are passed in as plain values, so no test waits for a clock.
bool lit(uint8_t code, int x, int y) { return kFont8x16[code][y] & (0x80 >> x); }

TEST(Font8x16, EveryVisibleCodeHasAGlyphAndBlanksAreBlank) {
  for (int code = 0; code < 256; ++code) {
    int ink = 0;
    for (int y = 0; y < 16; ++y) ink += __builtin_popcount(kFont8x16[code][y]);
    bool blank = code == 0 || code == ' ' || code == 255;  // 255 is the no-break space
    // Works in both directions: a missing glyph fails, and so does stray ink in one of the three
    // blanks.
    EXPECT_EQ(ink == 0, blank) << "code " << code;
  }
}

TEST(Font8x16, BoxCharactersReachTheCellEdgesSoTheyJoin) {
  struct Case {
    uint8_t code;
    bool left, right, top, bottom;
  } cases[] = {
      {0xC4, true, true, false, false},  // ─
      {0xB3, false, false, true, true},  // │
      {0xC5, true, true, true, true},    // ┼
      {0xC9, false, true, false, true},  // ╔
      {0xBC, true, false, true, false},  // ╝
  };
  for (const Case& c : cases) {
    bool left = false, right = false, top = false, bottom = false;
    // One lit pixel anywhere along an edge counts as reaching it, so double lines, which meet the
    // edge away from its middle, pass too.
    for (int i = 0; i < 16; ++i) left |= lit(c.code, 0, i), right |= lit(c.code, 7, i);
    for (int i = 0; i < 8; ++i) top |= lit(c.code, i, 0), bottom |= lit(c.code, i, 15);
    EXPECT_EQ(left, c.left) << int(c.code);
    EXPECT_EQ(right, c.right) << int(c.code);
    EXPECT_EQ(top, c.top) << int(c.code);
    EXPECT_EQ(bottom, c.bottom) << int(c.code);
  }
  for (int y = 0; y < 16; ++y) EXPECT_EQ(kFont8x16[0xDB][y], 0xFF);  // █
}

TEST(CellColors, BlinkAndBrightBackground) {
  // The low four bits give the text colour. 0x9E has 14 there, 1 in bits 4 to 6, and bit 7 set:
  // with blinking enabled the hidden half draws the text in background colour 1, and with it
  // disabled the background becomes 1 + 8 = 9.
  struct Case {
    uint8_t attr;
    bool blink_enabled, text_on;
    int fg, bg;
  } cases[] = {
      {0x1E, true, true, 14, 1},   {0x1E, true, false, 14, 1},  // no blink bit
      {0x9E, true, true, 14, 1},   {0x9E, true, false, 1, 1},   // blinking: hidden half
      {0x9E, false, false, 14, 9}, {0xF0, false, true, 0, 15},  // bit 7 = bright background
  };
  for (const Case& c : cases) {
    CellColors got = cell_colors(c.attr, c.blink_enabled, c.text_on);
    EXPECT_EQ(got.fg, kDosPalette[c.fg]) << std::hex << int(c.attr);
    EXPECT_EQ(got.bg, kDosPalette[c.bg]) << std::hex << int(c.attr);
  }
}

TEST(CursorRows, ShapesOfEightLinesCoverTwiceAsManyOfSixteen) {
  // Line n of eight covers rows 2n and 2n + 1 of sixteen, so 6 to 7 becomes 12 to 15. An end of 9
  // would give row 19 and is cut to 15.
  struct Case {
    CursorShape shape;
    int first, last;
  } cases[] = {
      {{6, 7, true}, 12, 15},  // normal underline
      {{0, 7, true}, 0, 15},   // solid block
      {{3, 4, true}, 6, 9},    // set through the BIOS call
      {{2, 9, true}, 4, 15},   // end past the cell is cut
  };
  for (const Case& c : cases) {
    CursorRows r = cursor_rows(c.shape);
    EXPECT_EQ(r.first, c.first);
    EXPECT_EQ(r.last, c.last);
  }
  // A hidden cursor is returned as an empty range, first greater than last, whether it is switched
  // off, starts below the cell or starts after its end.
  for (CursorShape hidden : {CursorShape{6, 7, false}, CursorShape{8, 7, true}, CursorShape{5, 3, true}})
    EXPECT_GT(cursor_rows(hidden).first, cursor_rows(hidden).last);
}

class TextPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& c : t.cells) c = Cell{' ', 0x07};
    t.at(2, 1) = Cell{0xDB, 0x4E};  // █ yellow on red
    t.at(3, 1) = Cell{'A', 0x9A};   // blinking light green on blue
    t.cursor_x = 5;
    t.cursor_y = 1;
  }
  // Packs three bytes of the picture into one red-green-blue number, the form kDosPalette is
  // compared in.
  static uint32_t pixel(const RgbImage& img, int x, int y) {
    const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * img.width + x) * 3];
    return uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
  }
  TextScreen t;
};

TEST_F(TextPicture, CellsLandAtTheirPlaceInTheirColours) {
  RgbImage img = render_text_image(t, true);
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 400);
  EXPECT_EQ(pixel(img, 2 * 8, 16), kDosPalette[14]);
  EXPECT_EQ(pixel(img, 2 * 8 + 7, 31), kDosPalette[14]);
  // The pixel just left of the block belongs to a blank cell, so a picture shifted by one pixel
  // fails here.
  EXPECT_EQ(pixel(img, 2 * 8 - 1, 16), kDosPalette[0]);
  EXPECT_EQ(pixel(img, 3 * 8, 16), kDosPalette[1]);  // top line of 'A' is background
  int ink = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 24; x < 32; ++x) ink += pixel(img, x, y) == kDosPalette[10];
  EXPECT_GT(ink, 10);
}

TEST_F(TextPicture, BlinkPhaseHidesBlinkingTextAndTheCursor) {
  RgbImage off = render_text_image(t, true, BlinkPhase{false, false});
  for (int y = 16; y < 32; ++y)
    for (int x = 24; x < 32; ++x) ASSERT_EQ(pixel(off, x, y), kDosPalette[1]);
  RgbImage on = render_text_image(t, true, BlinkPhase{true, true});
  for (int y = 16; y < 32; ++y) {
    // The cursor fills rows 12 to 15 of its cell in the cell's text colour, 7; the rows above stay
    // background.
    bool cursor_line = y - 16 >= 12;
    EXPECT_EQ(pixel(on, 5 * 8 + 3, y), cursor_line ? kDosPalette[7] : kDosPalette[0]);
    EXPECT_EQ(pixel(off, 5 * 8 + 3, y), kDosPalette[0]);
  }
}

// The framebuffer is left empty, since in text mode the picture has to come from the cells alone.
TEST_F(TextPicture, ScreenPicturesOfTextModeUseThisRenderer) {
  const Framebuffer none;
  RgbImage a = render_screen(Frame{&t, VideoMode::Text, &none, true});
  RgbImage b = render_text_image(t, true);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_TRUE(a.rgb == b.rgb);
}

TEST(ScreenText, RowsAsUnicodeWithoutTrailingBlanks) {
  TextScreen t;
  for (auto& c : t.cells) c = Cell{' ', 7};
  const char* row0 = "Men\xA3 \xC9\xCD\xBB";  // "Menú ╔═╗" in CP437
  for (int i = 0; row0[i]; ++i) t.at(i, 0).ch = static_cast<uint8_t>(row0[i]);
  t.at(3, 2).ch = 0xA4;  // ñ
  // Blanks are cut only at the end of a row and rows only at the end of the screen: the empty row
  // 1 stays as a line break, and so do the three spaces before the ñ.
  EXPECT_EQ(screen_copy_text(t), "Menú ╔═╗\n\n   ñ");
  for (auto& c : t.cells) c = Cell{' ', 7};
  EXPECT_EQ(screen_copy_text(t), "");
}

TEST(Blink, TheClassicRates) {
  // 70 frames a second: the cursor changes every 8 frames, text every 16.
  EXPECT_TRUE(blink_phase_at(0).cursor_on);
  EXPECT_TRUE(blink_phase_at(0).text_on);
  // Eight frames last 8 * 1000 / 70 = 114.3 ms, so 114 is still in the first phase and 115 in the
  // second. Sixteen last 228.6 ms, which puts the text change at 229.
  EXPECT_TRUE(blink_phase_at(114).cursor_on);
  EXPECT_FALSE(blink_phase_at(115).cursor_on);
  EXPECT_TRUE(blink_phase_at(228).text_on);
  EXPECT_FALSE(blink_phase_at(229).text_on);
  EXPECT_TRUE(blink_phase_at(229).cursor_on);
  // The flags say whether blinking text and a cursor are on the screen; with neither there is
  // nothing to wait for and the result is -1.
  EXPECT_EQ(ms_to_next_blink(0, false, true), 115);
  EXPECT_EQ(ms_to_next_blink(0, true, false), 229);
  EXPECT_EQ(ms_to_next_blink(100, true, true), 15);
  EXPECT_EQ(ms_to_next_blink(100, false, false), -1);
  // The wait must be exact: one millisecond less still shows the old phase, the full wait the new
  // one. Looking at the cursor is enough, as each text change falls on a cursor change.
  for (uint64_t ms = 0; ms < 2000; ms += 7) {
    int wait = ms_to_next_blink(ms, true, true);
    ASSERT_GE(wait, 1);
    BlinkPhase a = blink_phase_at(ms), b = blink_phase_at(ms + wait - 1), c = blink_phase_at(ms + wait);
    EXPECT_EQ(a.cursor_on, b.cursor_on);
    EXPECT_NE(a.cursor_on, c.cursor_on) << ms;
  }
}

}  // namespace
}  // namespace platform
