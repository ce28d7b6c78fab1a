// Every call that changes what a display shows marks the frame (its serial
// moves on), and the calls that only read leave it alone: a change left
// unmarked would not be shown, a read that marked would add frames to a
// recording.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "core/machine.hpp"
#include "dos/bios.hpp"
#include "dos/conio.hpp"
#include "dos/graphics.hpp"
#include "dos/video.hpp"
#include "gfx_fixture.hpp"

namespace {

using platform::machine;

// One row of a table: a call, and whether it must move the serial. Rows run in order on the same
// machine, so a row can depend on what earlier ones left on the screen.
struct Case {
  const char* name;
  // A std::function rather than a plain function pointer, because the int 10h rows capture their
  // registers.
  std::function<void()> call;
  bool marks;
};

void expect_marks(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The serial is read afresh for each row, so marks left by earlier rows don't count. Only a
    // difference is tested: a call may mark more than once.
    const uint64_t before = machine().serial();
    c.call();
    EXPECT_EQ(machine().serial() != before, c.marks) << c.name;
  }
}

TEST(FrameMarks, TextScreenChangesMarkAndReadsDoNot) {
  // Set before the table runs, so the mark of this mode change falls outside the first row's
  // reading.
  dos::textmode(dos::C80);
  // Room for the rectangle (1,1)-(4,2): 4 columns by 2 rows at 2 bytes a cell, character and
  // attribute, 16 bytes. Being static, it can be used by lambdas that capture nothing.
  static uint8_t cells[2 * 4 * 2];
  // Shared by both int 10h rows by reference, which is sound because expect_marks makes every call
  // before it returns. int86 also writes its results here, so each row sets ah and bh again.
  dos::REGS r{};
  expect_marks({
      {"cputs", [] { dos::cputs("abc"); }, true},
      {"putch", [] { dos::putch('x'); }, true},
      {"standard output", [] { platform::console_write("hola\n", 5); }, true},
      {"clrscr", [] { dos::clrscr(); }, true},
      {"clreol", [] { dos::clreol(); }, true},
      {"insline", [] { dos::insline(); }, true},
      {"delline", [] { dos::delline(); }, true},
      {"gotoxy", [] { dos::gotoxy(3, 4); }, true},
      {"window", [] { dos::window(2, 2, 40, 10); }, true},
      {"puttext", [] { dos::puttext(1, 1, 4, 2, cells); }, true},
      {"movetext", [] { dos::movetext(1, 1, 4, 2, 10, 10); }, true},
      {"_setcursortype", [] { dos::_setcursortype(dos::_SOLIDCURSOR); }, true},
      {"video memory store", [] { dos::MK_FP(0xB800, 0)[0] = 'v'; }, true},
      {"int 10h cursor", [&r] { r.h.ah = 2, r.h.bh = 0, r.h.dh = 3, r.h.dl = 7, dos::int86(0x10, &r, &r); },
       true},
      {"textmode", [] { dos::textmode(dos::C80); }, true},
      {"textattr", [] { dos::textattr(0x1E); }, false},
      {"textcolor", [] { dos::textcolor(dos::RED); }, false},
      {"gettext", [] { dos::gettext(1, 1, 4, 2, cells); }, false},
      {"wherex", [] { (void)dos::wherex(); }, false},
      {"gettextinfo",
       [] {
         dos::text_info ti;
         dos::gettextinfo(&ti);
       },
       false},
      {"video memory load", [] { (void)uint8_t(dos::MK_FP(0xB800, 0)[0]); }, false},
      {"int 10h cursor read", [&r] { r.h.ah = 3, r.h.bh = 0, dos::int86(0x10, &r, &r); }, false},
      {"window outside the screen", [] { dos::window(0, 0, 90, 30); }, false},
  });
}

// Adds nothing to the fixture but a suite name of its own; graphics is still started before the
// test and closed after it.
class GraphicsMarks : public gfx_test::Gfx {};

TEST_F(GraphicsMarks, DrawingMarksAndReadingDoesNot) {
  // Sized for 10 by 10 pixels, as both corners count. The static is initialised when control gets
  // here, after SetUp has started graphics.
  static std::vector<uint8_t> image(dos::imagesize(0, 0, 9, 9));
  // Order matters here: the putpixel in "floodfill on its border colour" accounts for a mark by
  // itself, and leaves (7,7) in colour 15 so that the next row's fill starts on its border and
  // must change nothing.
  expect_marks({
      {"putpixel", [] { dos::putpixel(5, 5, 3); }, true},
      {"line", [] { dos::line(0, 0, 20, 10); }, true},
      {"bar", [] { dos::bar(30, 30, 40, 40); }, true},
      {"outtextxy", [] { dos::outtextxy(50, 50, "A"); }, true},
      {"setpalette", [] { dos::setpalette(1, dos::EGA_LIGHTBLUE); }, true},
      {"putimage", [] { dos::putimage(100, 100, image.data(), dos::COPY_PUT); }, true},
      {"floodfill", [] { dos::floodfill(200, 200, 15); }, true},
      {"text over the picture", [] { platform::console_write("x", 1); }, true},
      {"cleardevice", [] { dos::cleardevice(); }, true},
      {"getpixel", [] { (void)dos::getpixel(5, 5); }, false},
      {"getimage", [] { dos::getimage(0, 0, 9, 9, image.data()); }, false},
      {"floodfill on its border colour", [] { dos::putpixel(7, 7, 15), dos::floodfill(7, 7, 15); }, true},
      {"floodfill from the border", [] { dos::floodfill(7, 7, 15); }, false},
      {"floodfill outside the viewport", [] { dos::floodfill(-5, -5, 15); }, false},
      {"setcolor", [] { dos::setcolor(4); }, false},
      {"moveto", [] { dos::moveto(10, 10); }, false},
      // The text cursor is not on show over a picture.
      {"gotoxy", [] { dos::gotoxy(2, 2); }, false},
  });
}

}  // namespace
