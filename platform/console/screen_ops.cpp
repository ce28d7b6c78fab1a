#include "console/screen_ops.hpp"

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
