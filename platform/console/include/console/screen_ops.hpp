// Pure operations on the text screen: teletype output, window output,
// scrolling, line insertion and deletion, rectangle copies. Coordinates are
// 0-based screen coordinates; windows are inclusive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/machine.hpp"

namespace platform {

/// Scrolls the rows of `w` up by one; the new bottom row is blank in `attr`.
void scroll_up(TextScreen& s, const TextWindow& w, uint8_t attr);
/// Scrolls rows `from_row`..w.bottom down by one; row `from_row` becomes blank.
void scroll_down_from(TextScreen& s, const TextWindow& w, int from_row, uint8_t attr);
/// Deletes row `row` of `w`: the rows below move up, the last row is blank.
void delete_row(TextScreen& s, const TextWindow& w, int row, uint8_t attr);
/// Fills a rectangle with blanks in `attr`.
void clear_rect(TextScreen& s, int left, int top, int right, int bottom, uint8_t attr);

/// Teletype output over any grid of `cols` x `rows` cells with cursor (x, y):
/// LF goes to column 1 of the next row, CR to column 1, BS one left, TAB to
/// the next multiple of 8 writing blanks, BEL nothing; writing the last
/// column moves to the next row; past the last row `scroll()` moves the grid
/// up. `put(ch)` writes a character at the cursor.
template <typename Put, typename Scroll>
void teletype(int& x, int& y, int cols, int rows, uint8_t ch, Put put, Scroll scroll) {
  auto new_line = [&] {
    x = 0;
    if (y < rows - 1)
      ++y;
    else
      scroll();
  };
  auto write = [&](uint8_t c) {
    put(c);
    if (++x == cols) new_line();
  };
  switch (ch) {
    case '\n':
      new_line();
      return;
    case '\r':
      x = 0;
      return;
    case '\b':
      if (x > 0) --x;
      return;
    case '\a':
      return;
    case '\t':
      do write(' ');
      while (x % 8 != 0);
      return;
    default:
      write(ch);
  }
}

/// Standard-output style: whole screen, cell colours kept; LF goes to column
/// 1 of the next row, CR to column 1, BS one left, TAB to the next multiple
/// of 8 writing blanks, BEL nothing; scrolls the whole screen.
void teletype_put(TextScreen& s, uint8_t ch);
/// teletype_put of each byte, with ordinary characters written straight
/// into their cells (the knight's tour prints a line before every move).
void teletype_write(TextScreen& s, const char* data, size_t n);
/// Console style inside window `w` with `attr`: wraps at the right edge,
/// scrolls the window; LF only moves down, CR goes to the first column.
void window_put(TextScreen& s, const TextWindow& w, uint8_t attr, uint8_t ch);

/// Copies a rectangle to `dest` (two bytes a cell); false when out of screen.
bool copy_out(const TextScreen& s, int left, int top, int right, int bottom, uint8_t* dest);
/// Copies two-byte cells from `src` into a rectangle; false when out of screen.
bool copy_in(TextScreen& s, int left, int top, int right, int bottom, const uint8_t* src);
/// Copies a rectangle to (dest_left, dest_top); the areas may overlap.
bool move_rect(TextScreen& s, int left, int top, int right, int bottom, int dest_left, int dest_top);

}  // namespace platform
