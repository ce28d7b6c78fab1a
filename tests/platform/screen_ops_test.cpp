/*
 * Small pieces of text, line operations and rectangle copies are applied to a blank in-memory
 * screen, and the cells and cursor are then compared with results worked out by hand. The cursor
 * lives in the screen itself, so each test places it before writing, and successive characters
 * carry on from there. Windows and rectangles are 0-based and include both corners. The last test
 * works differently: it checks the fast writer against the one that takes a byte at a time, on
 * generated text.
 */
#include "console/screen_ops.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Both ends are included, and only the characters are compared; colours need their own checks.
std::string row(const TextScreen& s, int y, int left = 0, int right = kCols - 1) {
  std::string r;
  for (int x = left; x <= right; ++x) r.push_back(static_cast<char>(s.at(x, y).ch));
  return r;
}

void put_all(TextScreen& s, const TextWindow& w, uint8_t attr, const std::string& text) {
  for (char c : text) window_put(s, w, attr, static_cast<uint8_t>(c));
}

}  // namespace

TEST(WindowPut, WrapsAtTheRightEdgeAndScrollsOnlyTheWindow) {
  TextScreen s;
  s.at(0, 0).ch = 'Q';  // outside the window: must survive the scroll
  // Four columns by two rows. abcd fills the first row and efgh the second; going on past h
  // scrolls efgh up and leaves ij below, with the cursor at 2 + 2 = 4.
  TextWindow w{2, 1, 5, 2};
  s.cursor_x = 2;
  s.cursor_y = 1;
  put_all(s, w, 0x1F, "abcdefghij");
  EXPECT_EQ(row(s, 1, 2, 5), "efgh");
  EXPECT_EQ(row(s, 2, 2, 5), "ij  ");
  EXPECT_EQ(s.at(0, 0).ch, 'Q');
  EXPECT_EQ(s.at(6, 1).ch, ' ');
  EXPECT_EQ(s.at(2, 2).attr, 0x1F);
  EXPECT_EQ(s.at(5, 2).attr, 0x1F);  // the scrolled-in row takes the attribute
  EXPECT_EQ(s.cursor_x, 4);
}

TEST(WindowPut, LineFeedKeepsTheColumnCarriageReturnGoesToTheWindowEdge) {
  TextScreen s;
  TextWindow w{10, 0, 20, 5};
  s.cursor_x = 13;
  s.cursor_y = 0;
  // Writing x moves the cursor to 14 and the line feed keeps that column, so y lands at (14, 1).
  // The carriage return then goes to column 10, the window's left edge, not to column 0.
  put_all(s, w, 7, "x\ny\rz");
  EXPECT_EQ(s.at(13, 0).ch, 'x');
  EXPECT_EQ(s.at(14, 1).ch, 'y');
  EXPECT_EQ(s.at(10, 1).ch, 'z');
}

TEST(Teletype, LastCellScrollsTheWholeScreenKeepingColours) {
  TextScreen s;
  s.at(3, 24).attr = 0x4E;
  s.cursor_x = 79;
  s.cursor_y = 24;
  // The scroll comes as soon as the last cell is written, not when the next character arrives, so
  // # is already on row 23 before the a is sent.
  teletype_put(s, '#');
  EXPECT_EQ(s.at(79, 23).ch, '#');
  EXPECT_EQ(s.at(3, 23).attr, 0x4E);  // moved up with its row
  EXPECT_EQ(s.cursor_x, 0);
  EXPECT_EQ(s.cursor_y, 24);
  teletype_put(s, 'a');
  EXPECT_EQ(s.at(0, 24).ch, 'a');
}

TEST(Teletype, TabStopsEveryEightColumnsAndBackspaceStopsAtTheEdge) {
  TextScreen s;
  // The first tab goes from column 2 to 8, and the second from 9 to 16; the backspace returns to
  // 15, where d is written.
  for (char c : std::string("ab\tc\t\bd")) teletype_put(s, static_cast<uint8_t>(c));
  EXPECT_EQ(row(s, 0, 0, 16), "ab      c      d ");
  s.cursor_x = 0;
  teletype_put(s, '\b');
  EXPECT_EQ(s.cursor_x, 0);
}

TEST(Lines, InsertAndDeleteMoveOnlyTheWindowRows) {
  TextScreen s;
  for (int y = 0; y < 6; ++y) s.at(0, y).ch = static_cast<uint8_t>('0' + y);
  TextWindow w{0, 1, kCols - 1, 4};
  // Rows 2 and 3 move down one, the 4 on the window's last row is lost, and row 2 becomes blank in
  // the given attribute. Rows 0 and 5 lie outside and stay.
  scroll_down_from(s, w, 2, 0x30);
  EXPECT_EQ(std::string({char(s.at(0, 0).ch), char(s.at(0, 1).ch), char(s.at(0, 2).ch), char(s.at(0, 3).ch),
                         char(s.at(0, 4).ch), char(s.at(0, 5).ch)}),
            "01 235");
  EXPECT_EQ(s.at(40, 2).attr, 0x30);
  // Rows 2 to 4 move up over the 1, and the blank row enters at the window's bottom, above the
  // untouched 5.
  delete_row(s, w, 1, 7);
  EXPECT_EQ(std::string({char(s.at(0, 1).ch), char(s.at(0, 2).ch), char(s.at(0, 3).ch), char(s.at(0, 4).ch),
                         char(s.at(0, 5).ch)}),
            " 23 5");
}

TEST(Rectangles, MoveWithOverlapInEveryDirection) {
  struct Case {
    int dx, dy;
  } cases[] = {{2, 0}, {-2, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
  for (auto c : cases) {
    TextScreen s;
    // Twelve different letters, a to l, show any cell copied after it was overwritten. Moving
    // right by 2 from left to right, for example, would put a at column 12 and then copy that a to
    // column 14, where c belongs.
    for (int y = 5; y < 8; ++y)
      for (int x = 10; x < 14; ++x) s.at(x, y) = Cell{static_cast<uint8_t>('a' + (y - 5) * 4 + (x - 10)), 0x12};
    ASSERT_TRUE(move_rect(s, 10, 5, 13, 7, 10 + c.dx, 5 + c.dy));
    for (int y = 5; y < 8; ++y)
      for (int x = 10; x < 14; ++x)
        EXPECT_EQ(s.at(x + c.dx, y + c.dy).ch, 'a' + (y - 5) * 4 + (x - 10)) << c.dx << "," << c.dy;
  }
}

TEST(Rectangles, OutsideTheScreenIsRefusedAndNothingIsWritten) {
  TextScreen s;
  uint8_t buf[16] = {};
  EXPECT_FALSE(copy_out(s, -1, 0, 2, 0, buf));
  EXPECT_FALSE(copy_in(s, 78, 24, 80, 24, buf));
  // The source fits, but four columns starting at 78 would end at 81. The next call is refused
  // because its left edge is past its right one.
  EXPECT_FALSE(move_rect(s, 0, 0, 3, 0, 78, 0));
  EXPECT_FALSE(copy_out(s, 3, 0, 2, 0, buf));
  // Each cell takes two bytes, the character and then its attribute.
  uint8_t cells[4] = {'x', 0x70, 'y', 0x07};
  EXPECT_TRUE(copy_in(s, 78, 24, 79, 24, cells));
  EXPECT_EQ(s.at(78, 24), (Cell{'x', 0x70}));
}

// The run-at-a-time writer of standard output leaves the screen exactly as
// byte-by-byte teletype output does: runs of every length against the last
// column, control characters in them, wrapping and scrolling at the bottom.
TEST(Teletype, WriteOfManyBytesIsTeletypePutOfEach) {
  // A fixed seed repeats the same rounds on each run, so the round number in a failure is enough
  // to find it again. The high bits are used because the low bits of such a generator repeat
  // quickly.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  const char kControls[] = {'\n', '\r', '\b', '\a', '\t'};
  for (int round = 0; round < 400; ++round) {
    TextScreen one, many;
    // The attribute changes by 7 from cell to cell and by 80 * 7 mod 256 = 48 from row to row, so
    // a row that failed to scroll shows in its colours.
    for (size_t i = 0; i < one.cells.size(); ++i) one.cells[i] = many.cells[i] = Cell{'.', uint8_t(i * 7)};
    one.cursor_x = many.cursor_x = static_cast<int>(next() % kCols);
    one.cursor_y = many.cursor_y = static_cast<int>(next() % kRows);
    std::string text;
    const size_t length = next() % 300;
    for (size_t i = 0; i < length; ++i) {
      // About 38 bytes in 40 are 32 or above, which keeps the runs long enough to cross the last
      // column; the others break them with control characters.
      const uint32_t r = next() % 40;
      text.push_back(r == 0   ? kControls[next() % 5]
                     : r == 1 ? static_cast<char>(next() % 14)
                              : static_cast<char>(32 + next() % 224));
    }
    for (char c : text) teletype_put(one, static_cast<uint8_t>(c));
    teletype_write(many, text.data(), text.size());
    ASSERT_EQ(many.cursor_x, one.cursor_x) << round;
    ASSERT_EQ(many.cursor_y, one.cursor_y) << round;
    for (size_t i = 0; i < one.cells.size(); ++i) {
      ASSERT_EQ(many.cells[i].ch, one.cells[i].ch) << round << " cell " << i;
      ASSERT_EQ(many.cells[i].attr, one.cells[i].attr) << round << " cell " << i;
    }
  }
}
