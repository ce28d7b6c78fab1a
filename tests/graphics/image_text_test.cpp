// Saved images, text in every font, and console text over the picture.
#include <random>
#include <set>
#include <string>

#include "console/console.hpp"
#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

void scene() {
  std::mt19937 rng(1);
  for (int i = 0; i < 40; ++i) {
    setcolor(static_cast<int>(rng() % 16));
    line(rng() % 640, rng() % 480, rng() % 640, rng() % 480);
  }
}

TEST_F(Gfx, ImagesMoveAndExclusiveOrTwiceRestores) {
  scene();
  const std::vector<uint8_t> before = fb().pixels;
  std::vector<uint8_t> buf(imagesize(37, 50, 137, 120));  // exactly what is asked
  getimage(37, 50, 137, 120, buf.data());
  cleardevice();
  putimage(301, 200, buf.data(), COPY_PUT);
  for (int y = 0; y <= 70; ++y)
    for (int x = 0; x <= 100; ++x) ASSERT_EQ(px(301 + x, 200 + y), before[(50 + y) * 640 + 37 + x]);
  EXPECT_EQ(lit(), [&] {
    int n = 0;
    for (int y = 50; y <= 120; ++y)
      for (int x = 37; x <= 137; ++x) n += before[y * 640 + x] != 0;
    return n;
  }());
  platform::machine().change_fb().pixels = before;
  putimage(10, 10, buf.data(), XOR_PUT);
  putimage(10, 10, buf.data(), XOR_PUT);
  EXPECT_EQ(fb().pixels, before);
}

TEST_F(Gfx, ImageOperationsPixelByPixel) {
  putpixel(0, 0, 0b1010);
  unsigned char img[8];
  ASSERT_EQ(imagesize(0, 0, 0, 0), 5u);
  getimage(0, 0, 0, 0, img);
  struct {
    int op;
    unsigned under, result;
  } cases[] = {{COPY_PUT, 0b0110, 0b1010},
               {XOR_PUT, 0b0110, 0b1100},
               {OR_PUT, 0b0110, 0b1110},
               {AND_PUT, 0b0110, 0b0010},
               {NOT_PUT, 0b0110, 0b0101}};
  for (auto c : cases) {
    putpixel(5, 5, static_cast<int>(c.under));
    putimage(5, 5, img, c.op);
    EXPECT_EQ(getpixel(5, 5), c.result) << c.op;
  }
}

TEST_F(Gfx, ImagesOffTheEdgesAreCutNotOverrun) {
  scene();
  std::vector<uint8_t> buf(imagesize(-20, -20, 30, 30));
  getimage(-20, -20, 30, 30, buf.data());
  cleardevice();
  putimage(620, 460, buf.data(), COPY_PUT);  // runs off the right and bottom
  putimage(-40, -40, buf.data(), COPY_PUT);  // and off the left and top
  EXPECT_EQ(px(639, 479), 0);                // that corner came from off the screen
  setviewport(100, 100, 120, 120, 1);
  putimage(-10, -10, buf.data(), COPY_PUT);
  for (int y = 0; y < 480; ++y)
    for (int x = 200; x < 640; ++x)
      if (y > 40 && y < 460) {
        ASSERT_EQ(px(x, y), 0);
      }
}

// Font by font, the box of a text and where its ink falls.
TEST_F(Gfx, TextSizesFollowFontAndSize) {
  for (int size = 1; size <= 10; ++size) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
    EXPECT_EQ(textwidth("Hola"), 32 * size);
    EXPECT_EQ(textheight("Hola"), 8 * size);
  }
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 25);
  EXPECT_EQ(textheight("x"), 80);  // sizes above 10 draw as 10
  for (int font = TRIPLEX_FONT; font <= GOTHIC_FONT; ++font) {
    int last_h = 0, last_w = 0;
    for (int size = 1; size <= 10; ++size) {
      settextstyle(font, HORIZ_DIR, size);
      int h = textheight("Hola"), w = textwidth("Hola");
      EXPECT_GE(h, last_h) << font << "/" << size;
      EXPECT_GT(w, last_w) << font << "/" << size;
      EXPECT_NEAR(textwidth("Ho") + textwidth("la"), w, 1);
      last_h = h, last_w = w;
    }
    settextstyle(font, HORIZ_DIR, 1);
    EXPECT_GE(last_h, 6 * textheight("H"));  // size 10 against size 1
    settextstyle(font, HORIZ_DIR, 4);
    int h4 = textheight("H");
    settextstyle(font, HORIZ_DIR, 8);
    EXPECT_NEAR(textheight("H"), 2.5 * h4, 1.5);
    settextstyle(font, HORIZ_DIR, 14);
    int h10 = textheight("H");
    settextstyle(font, HORIZ_DIR, 10);
    EXPECT_EQ(textheight("H"), h10);
    // A user size of one half is below size 1: the title screen's credit line.
    settextstyle(font, HORIZ_DIR, 1);
    int h1 = textheight("H"), w1 = textwidth("Creditos");
    setusercharsize(1, 2, 1, 2);
    EXPECT_LT(textheight("H"), h1);
    EXPECT_LT(textwidth("Creditos"), w1);
    setusercharsize(3, 1, 1, 1);  // wider, same height as size 4
    EXPECT_EQ(textheight("H"), h4);
  }
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  EXPECT_EQ(textheight("H"), 28);  // capitals of 21 pixels, and descenders of 7
  EXPECT_EQ(textwidth(""), 0);
}

struct JustCase {
  int font, direction, h, v;
};
class Justification : public Gfx, public ::testing::WithParamInterface<JustCase> {};

TEST_P(Justification, InkLiesInTheJustifiedBox) {
  const JustCase& c = GetParam();
  settextstyle(c.font, c.direction, c.font == DEFAULT_FONT ? 2 : 3);
  settextjustify(c.h, c.v);
  const char* text = "Hola, mundo";
  int w = textwidth(text), h = textheight(text);
  int across = c.direction == HORIZ_DIR ? w : h, down = c.direction == HORIZ_DIR ? h : w;
  moveto(320, 240);
  outtext(text);
  int left = c.h == LEFT_TEXT ? 320 : c.h == CENTER_TEXT ? 320 - across / 2 : 320 - across + 1;
  int top = c.v == TOP_TEXT ? 240 : c.v == CENTER_TEXT ? 240 - down / 2 : 240 - down + 1;
  Box b = ink_box();
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.x0, left - 1);
  EXPECT_LE(b.x1, left + across);
  EXPECT_GE(b.y0, top - 1);
  EXPECT_LE(b.y1, top + down);
  // The box is the text's own size, not a loose bound.
  EXPECT_GE(b.x1 - b.x0 + 1, across * 8 / 10);
  EXPECT_GE(b.y1 - b.y0 + 1, down * 6 / 10);
  // Only left-justified horizontal and bottom-justified vertical text moves on.
  int dx = c.direction == HORIZ_DIR && c.h == LEFT_TEXT ? w : 0;
  int dy = c.direction == VERT_DIR && c.v == BOTTOM_TEXT ? -w : 0;
  EXPECT_EQ(getx(), 320 + dx);
  EXPECT_EQ(gety(), 240 + dy);
}

std::vector<JustCase> justification_cases() {
  std::vector<JustCase> v;
  for (int font : {DEFAULT_FONT, TRIPLEX_FONT, SANS_SERIF_FONT})
    for (int d : {HORIZ_DIR, VERT_DIR})
      for (int h = 0; h < 3; ++h)
        for (int vj = 0; vj < 3; ++vj) v.push_back({font, d, h, vj});
  return v;
}
INSTANTIATE_TEST_SUITE_P(Table, Justification, ::testing::ValuesIn(justification_cases()),
                         [](const ::testing::TestParamInfo<JustCase>& i) {
                           const JustCase& c = i.param;
                           return "font" + std::to_string(c.font) + (c.direction ? "_vert_h" : "_horiz_h") +
                                  std::to_string(c.h) + "_v" + std::to_string(c.v);
                         });

std::vector<uint8_t> drawn(int font, const char* text) {
  cleardevice();
  settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 1 : 4);
  outtextxy(100, 100, text);
  return fb().pixels;
}

TEST_F(Gfx, EveryFontDrawsTheSpanishLetters) {
  // Code page 437: á é í ó ú ñ Ñ ü ¿ ¡ and the base letters they come from.
  const char accented[] = "\xA0\x82\xA1\xA2\xA3\xA4\xA5\x81\xA8\xAD";
  const char base[] = "aeiounNu?!";
  for (int font = DEFAULT_FONT; font <= GOTHIC_FONT; ++font) {
    for (int i = 0; accented[i]; ++i) {
      char a[2] = {accented[i], 0}, b[2] = {base[i], 0};
      auto with = drawn(font, a);
      Box box_with = ink_box();
      auto without = drawn(font, b);
      Box box_without = ink_box();
      ASSERT_FALSE(box_with.empty()) << font << " " << i;
      EXPECT_NE(with, without) << font << " " << i;
      // Marks over small letters rise above them (the i has its dot already).
      if (std::string("aeounu").find(base[i]) != std::string::npos) {
        EXPECT_LT(box_with.y0, box_without.y0) << font << " " << i;
      }
    }
  }
}

TEST_F(Gfx, InvertedMarksHangBelowTheBaselineAndTheCedillaIsDrawn) {
  for (int font = TRIPLEX_FONT; font <= GOTHIC_FONT; ++font) {
    drawn(font, "g");
    const Box g = ink_box();
    drawn(font, "x");
    const Box x = ink_box();
    drawn(font, "H");
    const Box h = ink_box();
    const int cap = h.y1 - h.y0;                   // the sizes differ from font to font
    for (const char* turned : {"\xA8", "\xAD"}) {  // ¿ ¡
      drawn(font, turned);
      const Box b = ink_box();
      EXPECT_GT(b.y1, h.y1) << font << " " << turned;            // below the baseline,
      EXPECT_NEAR(b.y1, g.y1, 2) << font << " " << turned;       // as far as "g" goes,
      EXPECT_GE(b.y0, h.y0 + cap / 5) << font << " " << turned;  // the top well under the capitals'
      EXPECT_NEAR(b.y0, x.y0, 3) << font << " " << turned;       // near the small letters' top
    }
    for (const auto& [with, without] : {std::pair{"\x80", "C"}, std::pair{"\x87", "c"}}) {  // Ç ç
      auto a = drawn(font, with);
      const Box b = ink_box();
      auto plain = drawn(font, without);
      const Box p = ink_box();
      ASSERT_FALSE(b.empty()) << font << " " << without;
      EXPECT_NE(a, plain) << font << " " << without;
      EXPECT_GT(b.y1, p.y1 + cap / 10) << font << " " << without;  // the hook under it
      EXPECT_EQ(b.y0, p.y0) << font << " " << without;
    }
  }
}

TEST_F(Gfx, ConsoleTextLandsInItsCellOverThePicture) {
  auto* sink = platform::machine().graphics_text;
  ASSERT_NE(sink, nullptr);
  setfillstyle(SOLID_FILL, 4);
  bar(0, 0, 639, 479);
  sink->draw_char(2, 3, 'A', 0x0E);  // yellow on black at column 3, row 4
  std::vector<uint8_t> cell(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell[y * 8 + x] = px(16 + x, 24 + y);
  EXPECT_EQ(px(15, 24), 4);  // the picture around it stays
  EXPECT_EQ(px(24, 24), 4);
  // The same glyph as the default font draws it.
  setfillstyle(SOLID_FILL, 0);
  bar(16, 24, 23, 31);
  setcolor(14);
  outtextxy(16, 24, "A");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(cell[y * 8 + x], px(16 + x, 24 + y));
  // Scrolling moves the picture up one cell.
  putpixel(5, 470, 9);
  sink->scroll_up();
  EXPECT_EQ(px(5, 462), 9);
  EXPECT_EQ(px(5, 475), 0);
  closegraph();
  EXPECT_EQ(platform::machine().graphics_text, nullptr);
  ASSERT_EQ(start(), grOk);
}

TEST_F(Gfx, StandardOutputIsLightGreyAndConioTheAttributesColours) {
  // DOS wrote standard output over a picture in colour 7 whatever the text
  // attribute; conio in the attribute's colours, on its background.
  struct Case {
    const char* what;
    void (*write)();
    uint8_t ink, paper;
  };
  const Case cases[] = {
      {"standard output", [] { platform::console_write("H", 1); }, 7, 0},
      {"conio", [] { cputs("H"); }, 14, 1},
  };
  // Which pixels of the cell are the glyph's: the default font's own.
  cleardevice();
  setcolor(15);
  outtextxy(0, 0, "H");
  bool glyph[8][8];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) glyph[y][x] = px(x, y) != 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cleardevice();
    textattr(0x1E);  // yellow on blue
    gotoxy(1, 1);
    c.write();
    std::set<uint8_t> ink, paper;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) (glyph[y][x] ? ink : paper).insert(px(x, y));
    EXPECT_EQ(ink, std::set<uint8_t>{c.ink});
    EXPECT_EQ(paper, std::set<uint8_t>{c.paper});
  }
  textattr(7);
}

TEST_F(Gfx, ConsoleOutputAfterGotoxyIsDrawnOverGraphics) {
  gotoxy(3, 2);  // column 3, row 2 of the 80x60 grid of 640x480
  cputs("Hola");
  Box b = ink_box();
  ASSERT_FALSE(b.empty());
  EXPECT_GE(b.x0, 16);
  EXPECT_LE(b.x1, 16 + 4 * 8 - 1);
  EXPECT_GE(b.y0, 8);
  EXPECT_LE(b.y1, 15);
}

}  // namespace
