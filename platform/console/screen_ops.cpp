#include "console/screen_ops.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace platform {

namespace {
bool rect_ok(int left, int top, int right, int bottom) {
  return left >= 0 && top >= 0 && right < kCols && bottom < kRows && left <= right && top <= bottom;
}
}  // namespace

void clear_rect(TextScreen& s, int left, int top, int right, int bottom, uint8_t attr) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) s.at(x, y) = Cell{' ', attr};
}

void delete_row(TextScreen& s, const TextWindow& w, int row, uint8_t attr) {
  const size_t n = static_cast<size_t>(w.right - w.left + 1) * sizeof(Cell);
  for (int y = row; y < w.bottom; ++y) std::memmove(&s.at(w.left, y), &s.at(w.left, y + 1), n);
  clear_rect(s, w.left, w.bottom, w.right, w.bottom, attr);
}

void scroll_up(TextScreen& s, const TextWindow& w, uint8_t attr) { delete_row(s, w, w.top, attr); }

void scroll_down_from(TextScreen& s, const TextWindow& w, int from_row, uint8_t attr) {
  const size_t n = static_cast<size_t>(w.right - w.left + 1) * sizeof(Cell);
  for (int y = w.bottom; y > from_row; --y) std::memmove(&s.at(w.left, y), &s.at(w.left, y - 1), n);
  clear_rect(s, w.left, from_row, w.right, from_row, attr);
}

void teletype_put(TextScreen& s, uint8_t ch) {
  static const TextWindow kWhole;
  teletype(
      s.cursor_x, s.cursor_y, kCols, kRows, ch, [&](uint8_t c) { s.at(s.cursor_x, s.cursor_y).ch = c; },
      // The new line takes the colour of the cell the cursor leaves, as the BIOS did.
      [&] { scroll_up(s, kWhole, s.at(0, kRows - 1).attr); });
}

namespace {

// Line feed, carriage return, backspace, bell and tab: all below 14.
bool ordinary(uint8_t ch) { return ch >= 14 || ((0x2780u >> ch) & 1) == 0; }

constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;

// Whether any of eight bytes is below 14 (it may be a control character).
bool maybe_control(uint64_t eight) { return ((eight - kOnes * 14) & ~eight & kHighs) != 0; }

// Four bytes into the low bytes of four 16-bit lanes, as the characters of
// four cells lie in memory.
uint64_t spread(uint32_t four) {
  uint64_t x = four;
  x = (x | x << 16) & 0x0000FFFF0000FFFFu;
  return (x | x << 8) & 0x00FF00FF00FF00FFu;
}

// Writes the first ordinary characters of data[0..n) into cells[0..n), the
// attributes kept; gives how many it wrote.
size_t write_ordinary(Cell* cells, const char* data, size_t n) {
  static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0);
  size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight at a time while none of them is a control character.
    for (; k + 8 <= n; k += 8) {
      uint64_t chars, pair[2];
      std::memcpy(&chars, data + k, 8);
      if (maybe_control(chars)) break;
      std::memcpy(pair, cells + k, 16);
      constexpr uint64_t kAttrs = ~0x00FF00FF00FF00FFu;
      pair[0] = (pair[0] & kAttrs) | spread(static_cast<uint32_t>(chars));
      pair[1] = (pair[1] & kAttrs) | spread(static_cast<uint32_t>(chars >> 32));
      std::memcpy(cells + k, pair, 16);
    }
  }
  for (; k < n && ordinary(static_cast<uint8_t>(data[k])); ++k) cells[k].ch = static_cast<uint8_t>(data[k]);
  return k;
}

}  // namespace

void teletype_write(TextScreen& s, const char* data, size_t n) {
  size_t i = 0;
  while (i < n) {
    // Ordinary characters short of the last column only fill their cells;
    // line ends, tabs, wrapping and scrolling go the long way.
    const size_t room = static_cast<size_t>(kCols - 1 - s.cursor_x);
    const size_t run = write_ordinary(&s.at(s.cursor_x, s.cursor_y), data + i, std::min(room, n - i));
    s.cursor_x += static_cast<int>(run);
    i += run;
    if (i < n) teletype_put(s, static_cast<uint8_t>(data[i++]));
  }
}

void window_put(TextScreen& s, const TextWindow& w, uint8_t attr, uint8_t ch) {
  // A cursor left outside the window (gotoxy on the whole screen, window()
  // shrunk afterwards) is brought in first.
  if (s.cursor_x < w.left || s.cursor_x > w.right) s.cursor_x = w.left;
  if (s.cursor_y < w.top) s.cursor_y = w.top;
  if (s.cursor_y > w.bottom) s.cursor_y = w.bottom;
  auto line_feed = [&] {
    if (s.cursor_y < w.bottom) ++s.cursor_y;
    else scroll_up(s, w, attr);
  };
  switch (ch) {
    case '\n': line_feed(); return;
    case '\r': s.cursor_x = w.left; return;
    case '\b': if (s.cursor_x > w.left) --s.cursor_x; return;
    case '\a': return;
    default:
      s.at(s.cursor_x, s.cursor_y) = Cell{ch, attr};
      if (++s.cursor_x > w.right) {
        s.cursor_x = w.left;
        line_feed();
      }
  }
}

bool copy_out(const TextScreen& s, int left, int top, int right, int bottom, uint8_t* dest) {
  if (!rect_ok(left, top, right, bottom)) return false;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      *dest++ = s.at(x, y).ch;
      *dest++ = s.at(x, y).attr;
    }
  return true;
}

bool copy_in(TextScreen& s, int left, int top, int right, int bottom, const uint8_t* src) {
  if (!rect_ok(left, top, right, bottom)) return false;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      s.at(x, y) = Cell{src[0], src[1]};
      src += 2;
    }
  return true;
}

bool move_rect(TextScreen& s, int left, int top, int right, int bottom, int dest_left, int dest_top) {
  if (!rect_ok(left, top, right, bottom)) return false;
  if (!rect_ok(dest_left, dest_top, dest_left + right - left, dest_top + bottom - top)) return false;
  // Through a copy, so any overlap comes out right.
  std::vector<uint8_t> tmp(static_cast<size_t>(right - left + 1) * (bottom - top + 1) * 2);
  copy_out(s, left, top, right, bottom, tmp.data());
  copy_in(s, dest_left, dest_top, dest_left + right - left, dest_top + bottom - top, tmp.data());
  return true;
}

}  // namespace platform
