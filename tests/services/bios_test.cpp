// The software interrupts on the machine model: each emulated service's
// effect on the screen, the cursor and the keyboard; any other is refused.
#include "dos/bios.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"
#include "scripted_display.hpp"

namespace {

using platform::machine;

using Keys = testing_support::ScriptedDisplay;

// EXPECT_DEATH runs its statement in a child process and matches the text against what that
// process writes to stderr, so a refused call leaves this process and `r` as they were. AH is
// changed between calls so that each message must name the function just asked for.
TEST(BiosDeathTest, ServicesNotEmulatedEndTheRunNamingThem) {
  dos::REGS r{};
  r.h.ah = 0x0E;
  EXPECT_DEATH(dos::int86(0x10, &r, &r), "AH=0Eh de la interrupción 10h");
  r.h.ah = 1;
  EXPECT_DEATH(dos::int86(0x16, &r, &r), "AH=01h de la interrupción 16h");
  EXPECT_DEATH(dos::bdos(0x4E, 0, 0), "AH=4Eh de la interrupción 21h");
  EXPECT_DEATH(dos::int86(0x13, &r, &r), "interrupción 13h");
  // Function 2 is served when BH is 0, as the cursor test below does it, so here the page number
  // alone causes the refusal.
  r.h.ah = 2;
  r.h.bh = 1;  // another page
  EXPECT_DEATH(dos::int86(0x10, &r, &r), "AH=02h");
}

// The machine is shared by all tests in the process, so SetUp puts back what they change. Filling
// the screen with '#' on 0x1E lets a test tell an untouched cell from one a service wrote or
// blanked.
class Bios : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!machine().display()) machine().set_display(std::make_unique<Keys>());
    // Keys can wait in two places: the script not yet played and the machine's own queue. A
    // leftover in either would be read by the next test.
    keys().keys.clear();
    machine().keys.clear();
    // The cursor test leaves a small conio window behind, and gotoxy counts from the window's
    // corner, so the mode is set again before each test.
    dos::textmode(dos::C80);
    for (int y = 0; y < platform::kRows; ++y)
      for (int x = 0; x < platform::kCols; ++x) machine().change_text().at(x, y) = platform::Cell{'#', 0x1E};
  }
  // The cast is unchecked: it holds only while the installed display is a ScriptedDisplay, and
  // SetUp installs one only if there is none.
  static Keys& keys() { return *static_cast<Keys*>(machine().display()); }
  static const platform::Cell& cell(int x, int y) { return machine().text().at(x, y); }  // 0-based
  static dos::REGS video(uint8_t ah) {
    dos::REGS r{};
    r.h.ah = ah;
    return r;
  }
};

TEST_F(Bios, CursorPositionIsScreenWideAndKeptOnIt) {
  dos::window(10, 5, 30, 10);  // the conio window plays no part
  struct {
    uint8_t row, col;
    // Row and column are limited separately: 255,3 becomes row 24 but keeps column 3.
    int x, y;
  } cases[] = {{0, 0, 0, 0}, {24, 79, 79, 24}, {25, 80, 79, 24}, {255, 3, 3, 24}, {12, 40, 40, 12}};
  for (const auto& c : cases) {
    dos::REGS r = video(2);
    r.h.dh = c.row;
    r.h.dl = c.col;
    dos::int86(0x10, &r, &r);
    EXPECT_EQ(machine().text().cursor_x, c.x);
    EXPECT_EQ(machine().text().cursor_y, c.y);
    // Fresh registers, so the position read back must come from the service and not from the
    // values set above.
    dos::REGS q = video(3);
    dos::int86(0x10, &q, &q);
    EXPECT_EQ(q.h.dh, c.y);
    EXPECT_EQ(q.h.dl, c.x);
  }
}

TEST_F(Bios, CursorShapeSetAndReadBack) {
  struct {
    uint8_t ch, cl;
    int start, end;
    bool visible;
    // CH as function 3 returns it: the start line, with bit 5 set again for a hidden cursor. So
    // 0x20 is stored as start 0, not visible, and still reads back as 0x20.
    uint8_t read_ch;
  } cases[] = {
      {6, 7, 6, 7, true, 6},        {0, 7, 0, 7, true, 0}, {4, 7, 4, 7, true, 4},
      {5, 2, 5, 2, true, 5},         // a start after the end reaches the model unchanged
      {0x20, 7, 0, 7, false, 0x20},  // bit 5 hides the cursor
  };
  for (const auto& c : cases) {
    dos::REGS r = video(1);
    r.h.ch = c.ch;
    r.h.cl = c.cl;
    dos::int86(0x10, &r, &r);
    const platform::CursorShape& s = machine().text().cursor;
    EXPECT_EQ(s.start, c.start);
    EXPECT_EQ(s.end, c.end);
    EXPECT_EQ(s.visible, c.visible);
    dos::REGS q = video(3);
    dos::int86(0x10, &q, &q);
    EXPECT_EQ(q.h.ch, c.read_ch);
    EXPECT_EQ(q.h.cl, c.cl);
  }
}

TEST_F(Bios, ScrollWindowClearsOrScrollsAndIsKeptOnTheScreen) {
  // The whole screen, with the corner one past the last cell, as the lesson asks.
  dos::REGS r = video(6);
  r.h.al = 0;
  r.h.bh = 7;
  r.h.ch = 0, r.h.cl = 0, r.h.dh = 25, r.h.dl = 80;
  dos::int86(0x10, &r, &r);
  for (int y = 0; y < platform::kRows; ++y)
    for (int x = 0; x < platform::kCols; ++x)
      ASSERT_EQ(cell(x, y), (platform::Cell{' ', 7})) << x << "," << y;

  // Each row gets its own letter in column 5, 'A' for row 0 onwards, so a moved row shows where it
  // came from.
  for (int y = 0; y < platform::kRows; ++y)
    machine().change_text().at(5, y).ch = static_cast<uint8_t>('A' + y);
  // AH is not set again, so this relies on the previous call leaving 6 in it. Rows 1 to 5 move up
  // two: row 1 takes 'D' from row 3, row 3 takes 'F' from row 5, and rows 4 and 5 are blanked with
  // BH as attribute.
  r.h.al = 2;
  r.h.bh = 0x40;
  r.h.ch = 1, r.h.cl = 5, r.h.dh = 5, r.h.dl = 6;
  dos::int86(0x10, &r, &r);
  EXPECT_EQ(cell(5, 0).ch, 'A');  // above the window
  EXPECT_EQ(cell(5, 1).ch, 'D');  // rows 1..5 moved up two
  EXPECT_EQ(cell(5, 3).ch, 'F');
  EXPECT_EQ(cell(5, 4), (platform::Cell{' ', 0x40}));
  EXPECT_EQ(cell(6, 5), (platform::Cell{' ', 0x40}));
  EXPECT_EQ(cell(5, 6).ch, 'G');  // below it
  EXPECT_EQ(cell(4, 1), (platform::Cell{' ', 7}));

  r.h.ch = 10, r.h.dh = 3;  // top below bottom: nothing
  machine().change_text().at(5, 10).ch = 'Z';
  dos::int86(0x10, &r, &r);
  EXPECT_EQ(cell(5, 10).ch, 'Z');
}

TEST_F(Bios, WriteCharacterAndAttributeLeavesTheCursor) {
  // gotoxy counts from 1 and the cells from 0, so this is cell (77, 2).
  dos::gotoxy(78, 3);
  dos::REGS r = video(9);
  r.h.al = '5';
  r.h.bl = 7;
  r.x.cx = 1;
  dos::int86(0x10, &r, &r);
  EXPECT_EQ(cell(77, 2), (platform::Cell{'5', 7}));
  EXPECT_EQ(cell(78, 2).ch, '#');
  EXPECT_EQ(machine().text().cursor_x, 77);
  EXPECT_EQ(machine().text().cursor_y, 2);
  r.h.al = '*';
  r.h.bl = 0x4F;
  // From column 77, four copies fill 77, 78 and 79 of row 2 and then column 0 of row 3.
  r.x.cx = 4;  // on into the next row
  dos::int86(0x10, &r, &r);
  EXPECT_EQ(cell(79, 2), (platform::Cell{'*', 0x4F}));
  EXPECT_EQ(cell(0, 3), (platform::Cell{'*', 0x4F}));
  EXPECT_EQ(cell(1, 3).ch, '#');
  dos::gotoxy(80, 25);
  r.x.cx = 0xFFFF;  // never past the screen's end
  dos::int86(0x10, &r, &r);
  EXPECT_EQ(cell(79, 24), (platform::Cell{'*', 0x4F}));
}

TEST_F(Bios, KeyboardReadGivesAWholeKeyInOneCall) {
  keys().keys = {'a', dos::kKeyLeft, dos::kEsc, '7'};
  // An extended key has 0 in AL and its scan code in AH; an ordinary key has its character in AL
  // and, in this model, 0 in AH.
  const int expect_al[] = {'a', 0, 27, '7'};
  const int expect_ah[] = {0, 75, 0, 0};
  for (int k = 0; k < 4; ++k) {
    dos::REGS r{};
    r.h.ah = 0;
    const int ax = dos::int86(0x16, &r, &r);
    EXPECT_EQ(r.h.al, expect_al[k]);
    EXPECT_EQ(r.h.ah, expect_ah[k]);
    EXPECT_EQ(ax, expect_ah[k] << 8 | expect_al[k]);
  }
  EXPECT_TRUE(machine().keys.empty());  // no scan code left behind
}

TEST_F(Bios, DosVersion) {
  const int ax = dos::bdos(0x30, 0, 0);
  EXPECT_EQ(ax, dos::kDosVersion);
  // The major version is in the low byte and the minor in the high one: 22 * 256 + 6 = 5638.
  EXPECT_EQ(ax & 0xFF, 6);
  EXPECT_EQ(ax >> 8, 22);
  dos::REGS r{};
  r.h.ah = 0x30;
  EXPECT_EQ(dos::int86(0x21, &r, &r), dos::kDosVersion);
  EXPECT_EQ(r.x.cflag, 0);
}

}  // namespace
