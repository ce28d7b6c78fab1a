// The renderer's bytes are played on a model VT screen: what the screen
// then shows, and how many cells each frame had to write, is what counts.
#include "renderer.hpp"

#include <gtest/gtest.h>

#include <random>

#include "vt_screen.hpp"

namespace platform::term {
namespace {

using testing::VtScreen;

struct Fixture : ::testing::Test {
  TextScreen text;
  Framebuffer fb;
  VideoMode mode = VideoMode::Text;
  bool blink = true;

  Frame frame() const { return Frame{&text, mode, &fb, blink}; }
  // Renders one frame onto `vt`, returning the bytes sent.
  std::string show(Renderer& r, VtScreen& vt) {
    std::string out;
    r.render(frame(), out);
    vt.feed(out);
    return out;
  }
  void put(int x, int y, uint8_t ch, uint8_t attr = 7) { text.at(x, y) = Cell{ch, attr}; }
  void graphics(int w, int h) {
    mode = VideoMode::Graphics;
    fb.width = w;
    fb.height = h;
    fb.pixels.assign(static_cast<size_t>(w) * h, 0);
    fb.palette = kDosPalette;
  }
};

std::string rgb(uint32_t c) {
  char buf[16];
  snprintf(buf, sizeof buf, "rgb:%06X", c);
  return buf;
}

using Renderer_ = Fixture;

TEST_F(Renderer_, DrawsCp437AsUnicodeWithDosColours) {
  Renderer r({ColorDepth::TrueColor, BlockMode::Half});
  VtScreen vt(80, 25);
  const uint8_t line[] = {0xDA, 0xC4, 'N', 0xA3, 'm', 'e', 'r', 'o', ' ', 0xF3, 0x01, 0xBF};
  for (int i = 0; i < 12; ++i) put(i, 0, line[i], 0x1E);
  put(79, 24, 0xDB, 0x06);  // the last cell of the screen
  show(r, vt);
  EXPECT_EQ(vt.row_text(0), "┌─Número ≤☺┐");
  EXPECT_EQ(vt.at(2, 0).fg, rgb(0xFFFF55));
  EXPECT_EQ(vt.at(2, 0).bg, rgb(0x0000AA));
  EXPECT_EQ(vt.at(79, 24).glyph, U'█');
  EXPECT_EQ(vt.at(79, 24).fg, rgb(0xAA5500));  // brown, not dark yellow
  EXPECT_EQ(vt.at(40, 10).bg, rgb(0x000000));
  EXPECT_EQ(vt.scrolled(), 25);  // what was on the terminal went to the scrollback
}

TEST_F(Renderer_, SendsOnlyChangedCells) {
  Renderer r({ColorDepth::TrueColor, BlockMode::Half});
  VtScreen vt(100, 30);
  r.resize(100, 30);
  for (int x = 0; x < 80; ++x) put(x, 3, 'a' + x % 26, 0x17);
  show(r, vt);
  vt.take_writes();
  EXPECT_EQ(show(r, vt), "");  // nothing changed, nothing sent

  put(5, 3, 'Z', 0x4F);
  put(79, 3, 'Y');
  put(0, 24, 0xB3, 0x02);
  text.cursor_x = 10, text.cursor_y = 20;
  show(r, vt);
  EXPECT_EQ(vt.take_writes(), 3);
  EXPECT_EQ(vt.at(5, 3).glyph, U'Z');
  EXPECT_EQ(vt.at(5, 3).bg, rgb(0xAA0000));
  EXPECT_EQ(vt.at(6, 3).glyph, U'g');
  EXPECT_EQ(vt.at(6, 3).bg, rgb(0x0000AA));
  EXPECT_EQ(vt.at(79, 3).glyph, U'Y');
  EXPECT_EQ(vt.at(80, 3).glyph, U' ');  // nothing spilled past column 80
  EXPECT_EQ(vt.at(0, 24).glyph, U'│');
  EXPECT_EQ(vt.cursor_x(), 10);
  EXPECT_EQ(vt.cursor_y(), 20);

  // After invalidate everything is drawn again.
  r.invalidate();
  show(r, vt);
  EXPECT_EQ(vt.take_writes(), 80 * 25);
  EXPECT_EQ(vt.at(5, 3).glyph, U'Z');
}

TEST_F(Renderer_, SixteenColourMapping) {
  // DOS colour i as foreground and as background (bright backgrounds only
  // when blink is off), read back as ANSI colour numbers.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (bool blink_on : {true, false}) {
    blink = blink_on;
    for (int i = 0; i < 16; ++i) put(i, 0, 'x', static_cast<uint8_t>(i | (i << 4)));
    Renderer r({ColorDepth::Ansi16, BlockMode::Half});
    VtScreen vt(80, 25);
    show(r, vt);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(vt.at(i, 0).fg, "ansi:" + std::to_string(ansi[i])) << i;
      int bg = blink_on ? i & 7 : i;
      EXPECT_EQ(vt.at(i, 0).bg, "ansi:" + std::to_string(ansi[bg])) << i;
      EXPECT_EQ(vt.at(i, 0).blink, blink_on && i >= 8) << i;
    }
  }
}

TEST_F(Renderer_, PaletteApproximations) {
  EXPECT_EQ(nearest_dos_color(0xAA5500), 6);
  EXPECT_EQ(nearest_dos_color(0xFE5050), 12);
  EXPECT_EQ(nearest_xterm256(0xAA5500), 130);  // #af5f00
  EXPECT_EQ(nearest_xterm256(0x555555), 240);  // grey #585858
  EXPECT_EQ(nearest_xterm256(0xFFFFFF), 231);
}

TEST_F(Renderer_, CursorShapeAndVisibility) {
  struct Shape {
    CursorShape shape;
    bool visible;
    int style;  // DECSCUSR value, or 100 + the Linux console's
    bool linux_console;
  };
  Renderer xterm({ColorDepth::TrueColor, BlockMode::Half});
  Renderer linux_console({ColorDepth::Ansi16, BlockMode::Half, true});
  VtScreen vt_xterm(80, 25), vt_linux(80, 25);
  for (const Shape& s : {Shape{{6, 7, true}, true, 3, false}, Shape{{0, 7, true}, true, 1, false},
                         Shape{{6, 7, false}, false, 3, false}, Shape{{4, 7, true}, true, 1, false},
                         Shape{{5, 2, true}, false, 0, false}, Shape{{3, 4, true}, true, 3, false},
                         Shape{{6, 7, true}, true, 102, true}, Shape{{0, 7, true}, true, 106, true}}) {
    Renderer& r = s.linux_console ? linux_console : xterm;
    VtScreen& vt = s.linux_console ? vt_linux : vt_xterm;
    text.cursor = s.shape;
    text.cursor_x = 3;
    text.cursor_y = 4;
    show(r, vt);
    EXPECT_EQ(vt.cursor_visible(), s.visible);
    if (s.visible) {
      EXPECT_EQ(vt.cursor_style(), s.style);
      EXPECT_EQ(vt.cursor_x(), 3);
      EXPECT_EQ(vt.cursor_y(), 4);
    }
  }
}

TEST_F(Renderer_, TooSmallTerminalGetsAMessageThenTheScreen) {
  Renderer r({ColorDepth::TrueColor, BlockMode::Half});
  put(0, 0, 'H');
  r.resize(60, 20);
  VtScreen small(60, 20);
  show(r, small);
  std::string all;
  for (int y = 0; y < 20; ++y) all += small.row_text(y) + " ";
  EXPECT_NE(all.find("demasiado pequeña (60x20)"), std::string::npos) << all;
  EXPECT_NE(all.find("80x25"), std::string::npos);
  EXPECT_FALSE(small.cursor_visible());

  r.resize(80, 25);
  VtScreen big(80, 25);
  show(r, big);
  EXPECT_EQ(big.row_text(0), "H");
  EXPECT_EQ(big.row_text(1), "");
}

TEST_F(Renderer_, GraphicsWithHalfBlocksKeepsShapeAndThinLines) {
  graphics(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) fb.pixels[y * 640 + x] = x < 320 ? 0 : 4;
  for (int x = 0; x < 640; ++x) fb.pixels[241 * 640 + x] = 15;  // one-pixel line
  Renderer r({ColorDepth::TrueColor, BlockMode::Half});
  VtScreen vt(80, 25);
  show(r, vt);
  // 25 rows of cells, 4:3: 67 cells across, centred.
  EXPECT_EQ(vt.at(5, 0).glyph, U' ');
  EXPECT_EQ(vt.at(5, 0).bg, "default");
  EXPECT_EQ(vt.at(6, 0).bg, rgb(0x000000));
  EXPECT_EQ(vt.at(72, 0).bg, rgb(0xAA0000));
  EXPECT_EQ(vt.at(73, 0).bg, "default");
  int white_rows = 0;
  for (int y = 0; y < 25; ++y) {
    const auto& c = vt.at(20, y);
    if (c.fg == rgb(0xFFFFFF) || c.bg == rgb(0xFFFFFF)) ++white_rows;
  }
  EXPECT_EQ(white_rows, 1);  // a line over the background survives the reduction
  EXPECT_FALSE(vt.cursor_visible());

  // Back to text mode: the picture is replaced by the text screen.
  mode = VideoMode::Text;
  put(0, 0, 'T');
  show(r, vt);
  EXPECT_EQ(vt.row_text(0), "T");
  EXPECT_EQ(vt.at(72, 0).bg, rgb(0x000000));
  EXPECT_TRUE(vt.cursor_visible());
}

TEST_F(Renderer_, FinerBlocksSplitCells) {
  // A vertical edge in the middle of a cell and a horizontal one across it.
  struct Mode {
    BlockMode blocks;
    char32_t vertical, horizontal;
  };
  for (const Mode& m : {Mode{BlockMode::Quadrant, U'▌', U'▀'}, Mode{BlockMode::Sextant, U'▌', 0x1FB02}}) {
    // 8 cells x 8 rows terminal, picture 8x3 cells: the edges fall inside cells.
    Renderer r({ColorDepth::TrueColor, m.blocks});
    r.resize(8, 8);
    graphics(16, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 16; ++x) fb.pixels[y * 16 + x] = (x % 2 == 0) ? 2 : 0;
    VtScreen vt(8, 8);
    show(r, vt);
    EXPECT_EQ(vt.at(0, 0).glyph, m.vertical);
    EXPECT_EQ(vt.at(0, 0).fg, rgb(0x00AA00));
    EXPECT_EQ(vt.at(0, 0).bg, rgb(0x000000));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 16; ++x) fb.pixels[y * 16 + x] = (y == 0) ? 14 : 0;
    show(r, vt);
    EXPECT_EQ(vt.at(3, 0).glyph, m.horizontal);
    EXPECT_EQ(vt.at(3, 0).fg, rgb(0xFFFF55));
  }
}

TEST_F(Renderer_, GraphicsDrawnPieceByPieceLooksAsDrawnAtOnce) {
  // Frames that change a few pixels at a time, or the palette, end on the
  // same screen as a renderer that sees only the last frame.
  graphics(320, 200);
  std::mt19937 rng(7);
  for (BlockMode blocks : {BlockMode::Half, BlockMode::Quadrant, BlockMode::Sextant}) {
    Renderer r({ColorDepth::TrueColor, blocks});
    VtScreen vt(80, 25);
    for (int frame = 0; frame < 30; ++frame) {
      for (int k = 0; k < 20; ++k) fb.pixels[rng() % fb.pixels.size()] = static_cast<uint8_t>(rng() % 16);
      if (frame == 20) fb.palette[0] = 0x0000AA;  // as setbkcolor does
      show(r, vt);
    }
    Renderer fresh({ColorDepth::TrueColor, blocks});
    VtScreen expect(80, 25);
    show(fresh, expect);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 80; ++x) {
        ASSERT_EQ(vt.at(x, y).glyph, expect.at(x, y).glyph) << x << "," << y;
        if (vt.at(x, y).glyph != U' ') {  // a blank's foreground does not show
          ASSERT_EQ(vt.at(x, y).fg, expect.at(x, y).fg) << x << "," << y;
        }
        ASSERT_EQ(vt.at(x, y).bg, expect.at(x, y).bg) << x << "," << y;
      }
  }
}

TEST_F(Renderer_, LeavesTheShellALineBelowTheScreen) {
  struct Case {
    int last_row;  // last row with text, -1 for none
    int cursor_x, cursor_y;
    int rows;
    int expect_y;
    int expect_scroll;
  };
  for (const Case& c : {Case{2, 0, 3, 25, 3, 0}, Case{2, 5, 3, 25, 4, 0}, Case{10, 0, 0, 25, 11, 0},
                        Case{-1, 0, 0, 25, 0, 0}, Case{24, 1, 24, 25, 24, 1}, Case{24, 0, 24, 40, 25, 0}}) {
    text = TextScreen{};
    if (c.last_row >= 0) put(0, c.last_row, 'x');
    text.cursor_x = c.cursor_x;
    text.cursor_y = c.cursor_y;
    Renderer r({ColorDepth::TrueColor, BlockMode::Half});
    r.resize(80, c.rows);
    VtScreen vt(80, c.rows);
    show(r, vt);
    int before = vt.scrolled();
    std::string out;
    r.render_leave(out);
    vt.feed(out);
    EXPECT_EQ(vt.cursor_y(), c.expect_y) << c.last_row;
    EXPECT_EQ(vt.cursor_x(), 0);
    EXPECT_EQ(vt.scrolled() - before, c.expect_scroll) << c.last_row;
    EXPECT_TRUE(vt.cursor_visible());
    EXPECT_EQ(vt.cursor_style(), 0);
  }
}

}  // namespace
}  // namespace platform::term
