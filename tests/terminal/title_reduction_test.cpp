// The title screen's box and texts through the terminal's reduction to
// block cells: drawn with the graphics library as PORTADA draws them, in
// every box colour, at 80x25 and 160x50. The texts are in the colour c ^ 7
// of a box of colour c: lower than the box's for half of the colours, so a
// reduction that lets the highest colour win would lose them.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/machine.hpp"
#include "dos/graphics.hpp"
#include "graphics/adapter.hpp"
#include "renderer.hpp"

namespace platform::term {
namespace {

const char kTitle[] = "MAGIRO DE C/C++ Versi\xA2n 1.0";
const char kCredit[] = "Programas de ejemplo de MAGIRO para Linux";
const char kInvitation[] = "Pulsa cualquier tecla pasa ir a magiro (no vale bot\xA2n del rat\xA2n)";

// The rows of the framebuffer that each text covers, and the columns of
// the boxes inside their margins.
struct Bands {
  int title0, title1, credit0, credit1, invitation0, invitation1;
  int box_x0, box_x1, invitation_x0, invitation_x1;
};

// PORTADA's texts over a black screen, box colour c (texts when `texts`).
Bands draw_title(int c, bool texts) {
  using namespace dos;
  cleardevice();
  const int my = getmaxy(), xc = (getmaxx() + 1) / 2, yc = (my + 1) / 2;
  setfillstyle(SOLID_FILL, c);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  const int w = textwidth(kTitle), h = textheight(kTitle), h2 = textheight(kCredit);
  bar(xc - w / 2 - 10, yc - h - 10, xc + w / 2 + 10, yc + h2 + 10);
  setcolor((c ^ 0x77) & 0xFF);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  if (texts) outtextxy(xc, yc - 5, kTitle);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setusercharsize(1, 2, 1, 2);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  const int h3 = textheight(kCredit);
  if (texts) outtextxy(xc, yc + 5, kCredit);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int w2 = textwidth(kInvitation), h4 = textheight(kInvitation);
  bar(xc - w2 / 2 - 5, my - h4 / 2 - 5, xc + w2 / 2 + 5, my + h4 / 2 + 5);
  if (texts) outtextxy(xc, my, kInvitation);
  return {yc - 5 - h, yc - 5,     yc + 5,     yc + 5 + h3, my - h4,
          my,         xc - w / 2, xc + w / 2, xc - w2 / 2, xc + w2 / 2};
}

// Which sub-cell pixels of a cell show its foreground colour.
unsigned glyph_mask(char32_t g) {
  static const char32_t quadrants[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                         U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};
  for (unsigned m = 0; m < 16; ++m)
    if (quadrants[m] == g) return m;
  return 0;
}

struct Seen {
  int text_subpixels = 0;  // sub-cell pixels in the text's colour
  int subpixels = 0;       // all of those the band covers
};

// Where the 640x480 picture lands on the terminal: cells high, wide, and
// the first column.
struct Place {
  int cells_h, cells_w, off_x;
};

// The sub-cell pixels of the cells over framebuffer rows [y0, y1] and
// columns [x0, x1].
Seen seen_in_band(const Renderer& r, const Place& at, int y0, int y1, int x0, int x1, uint32_t text_rgb) {
  Seen s;
  const int row0 = y0 * at.cells_h / 480, row1 = y1 * at.cells_h / 480;
  const int col0 = at.off_x + x0 * at.cells_w / 640, col1 = at.off_x + x1 * at.cells_w / 640;
  for (int y = row0; y <= row1; ++y)
    for (int x = col0; x <= col1; ++x) {
      const TermCell& c = r.shown(x, y);
      const unsigned on = glyph_mask(c.glyph);
      for (int i = 0; i < 4; ++i) {
        ++s.subpixels;
        s.text_subpixels += ((on >> i) & 1 ? c.fg : c.bg) == text_rgb;
      }
    }
  return s;
}

TEST(TitleReduction, TheTextsShowInEveryBoxColourAtBothSizes) {
  gfx::install_hardware(gfx::parse_hardware("vga"));
  int gd = dos::DETECT, gm = 0;
  dos::initgraph(&gd, &gm, "");
  ASSERT_EQ(dos::graphresult(), dos::grOk);
  const Framebuffer& fb = machine().fb();
  struct Size {
    int cols, rows;
    Place at;
  };
  for (const Size& size : {Size{80, 25, {25, 67, 6}}, Size{160, 50, {50, 133, 13}}}) {
    for (int c = 1; c <= 15; ++c) {
      const uint32_t text_rgb = fb.palette[(c ^ 7) & 15] & 0xFFFFFF;
      Renderer r({ColorDepth::TrueColor, BlockMode::Quadrant});
      r.resize(size.cols, size.rows);
      std::string out;
      const Bands b = draw_title(c, true);
      r.render(machine().frame(), out);
      const Seen title = seen_in_band(r, size.at, b.title0, b.title1, b.box_x0, b.box_x1, text_rgb);
      const Seen credit = seen_in_band(r, size.at, b.credit0, b.credit1, b.box_x0, b.box_x1, text_rgb);
      const Seen invitation =
          seen_in_band(r, size.at, b.invitation0, b.invitation1, b.invitation_x0, b.invitation_x1, text_rgb);
      const std::string what =
          std::to_string(size.cols) + "x" + std::to_string(size.rows) + " colour " + std::to_string(c);
      // Visible: the text's colour on a good part of its band...
      EXPECT_GT(title.text_subpixels, title.subpixels / 20) << what;
      EXPECT_GT(credit.text_subpixels, 20) << what;
      EXPECT_GT(invitation.text_subpixels, 20) << what;
      // ...and not a bar of it: the box shows between the letters.
      EXPECT_LT(title.text_subpixels, title.subpixels / 2) << what;
    }
  }
  dos::closegraph();
}

}  // namespace
}  // namespace platform::term
