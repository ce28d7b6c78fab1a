// The conio calls: window, attributes, cursor, rectangles and the keyboard.
#include "dos/conio.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/console.hpp"
#include "console/screen_ops.hpp"
#include "core/machine.hpp"

using platform::machine;

namespace platform {

namespace {

// Text grid of the screen being shown: 80x25 in text mode, the mode's
// character cells in graphics mode.
void grid_size(int& cols, int& rows) {
  const Machine& m = machine();
  const Framebuffer& fb = m.fb();
  // A character width of zero would divide by zero below, so the text size stands in until a width
  // is known.
  if (m.mode() == VideoMode::Graphics && m.graphics_text && fb.char_width > 0) {
    cols = fb.width / fb.char_width;
    rows = fb.height / fb.char_height;
  } else {
    cols = kCols;
    rows = kRows;
  }
}

// Over a graphics picture DOS wrote standard output through the BIOS in
// colour 7 (light grey on black, whatever the text attribute); conio wrote
// in the attribute's colours.
constexpr uint8_t kDosOutputAttr = 7;

uint8_t graphics_attr(const Machine& m, EchoPath path) {
  return path == EchoPath::Teletype ? kDosOutputAttr : m.attr;
}

// The cursor may come from a wider grid. teletype wraps when x becomes equal to cols, so with 40
// columns a cursor left at 60 would step to 61 and miss the wrap; it is pulled back to 39 first.
// teletype holds the cursor by reference, so both callbacks see its current position.
void graphics_teletype(Machine& m, TextScreen& s, uint8_t ch, uint8_t attr) {
  int cols, rows;
  grid_size(cols, rows);
  if (s.cursor_x >= cols) s.cursor_x = cols - 1;
  if (s.cursor_y >= rows) s.cursor_y = rows - 1;
  teletype(
      s.cursor_x, s.cursor_y, cols, rows, ch,
      [&](uint8_t c) { m.graphics_text->draw_char(s.cursor_x, s.cursor_y, c, attr); },
      [&] { m.graphics_text->scroll_up(); });
}

}  // namespace

void console_write(const char* data, size_t n) {
  Machine& m = machine();
  TextScreen& s = m.change_text();
  if (m.mode() == VideoMode::Graphics && m.graphics_text) {
    const uint8_t attr = graphics_attr(m, EchoPath::Teletype);
    for (size_t i = 0; i < n; ++i) graphics_teletype(m, s, static_cast<uint8_t>(data[i]), attr);
  } else {
    teletype_write(s, data, n);
  }
  m.present_bounded();
}

// Line ends differ by branch: window_put moves straight down on LF, so text mode needs CR LF to
// start a new line, while the graphics branch returns to the first column on LF alone. That branch
// also ignores the text window and expands tabs, which window_put draws as a character.
void conio_write(const char* data, size_t n) {
  Machine& m = machine();
  TextScreen& s = m.change_text();
  if (m.mode() == VideoMode::Graphics && m.graphics_text) {
    const uint8_t attr = graphics_attr(m, EchoPath::Window);
    for (size_t i = 0; i < n; ++i) graphics_teletype(m, s, static_cast<uint8_t>(data[i]), attr);
  } else {
    for (size_t i = 0; i < n; ++i) window_put(s, m.window, m.attr, static_cast<uint8_t>(data[i]));
  }
  m.present_bounded();
}

// Flushing stdout first brings out a prompt still held in stdio's buffer before the wait. An
// extended key takes two calls: 0, then its scan code.
int read_key() {
  Machine& m = machine();
  std::fflush(stdout);
  if (m.keys.empty()) m.wait_for_key();
  return m.keys.pop();
}

void echo_write(EchoPath path, const char* data, size_t n) {
  if (path == EchoPath::Teletype)
    console_write(data, n);
  else
    conio_write(data, n);
}

namespace {

// The cells a line's echo moves in: the text grid over a graphics picture,
// the text window, or the whole screen.
struct EchoArea {
  // No bottom edge is kept, because rubbing out moves left and up.
  int left = 0, top = 0, right = kCols - 1;
};

// Graphics is tested first, so both paths get the picture's grid there, matching where conio_write
// draws.
EchoArea echo_area(const Machine& m, EchoPath path) {
  EchoArea a;
  if (m.mode() == VideoMode::Graphics && m.graphics_text) {
    int cols, rows;
    grid_size(cols, rows);
    a.right = cols - 1;
  } else if (path == EchoPath::Window) {
    a = {m.window.left, m.window.top, m.window.right};
  }
  return a;
}

}  // namespace

void echo_column(EchoPath path, int& col, int& cols) {
  Machine& m = machine();
  const EchoArea a = echo_area(m, path);
  cols = a.right - a.left + 1;
  // A cursor outside the area is clamped, so LineEcho::put finds at least one cell left for a Tab.
  // With window columns 10 to 39 and the cursor at 15, cols is 30 and col is 5, so a Tab takes 3
  // blanks.
  col = std::clamp(m.text().cursor_x - a.left, 0, cols - 1);
}

// Each step moves back before blanking, which leaves the cursor on the last cell cleared. For a ^A
// split over two rows, the cursor at (1,5) clears (0,5) and then (79,4).
void echo_rub_out(EchoPath path, int cells) {
  Machine& m = machine();
  TextScreen& s = m.change_text();
  const bool graphics = m.mode() == VideoMode::Graphics && m.graphics_text;
  const auto [left, top, right] = echo_area(m, path);
  for (int i = 0; i < cells; ++i) {
    if (s.cursor_x > left) {
      --s.cursor_x;
    } else if (s.cursor_y > top) {
      --s.cursor_y;
      s.cursor_x = right;
    } else {
      break;  // the line's start has scrolled away
    }
    if (graphics)
      m.graphics_text->draw_char(s.cursor_x, s.cursor_y, ' ', graphics_attr(m, path));
    else if (path == EchoPath::Window)
      s.at(s.cursor_x, s.cursor_y) = Cell{' ', m.attr};
    else
      s.at(s.cursor_x, s.cursor_y).ch = ' ';  // standard output keeps the cell's colour
  }
  m.present_bounded();
}

}  // namespace platform

namespace dos {

int cputs(const char* s) {
  size_t n = std::strlen(s);
  platform::conio_write(s, n);
  // The length test keeps an empty string from reading s[-1]; the cast keeps codes from 128 up
  // positive.
  return n ? static_cast<unsigned char>(s[n - 1]) : 0;
}

int putch(int c) {
  char ch = static_cast<char>(c);
  platform::conio_write(&ch, 1);
  return static_cast<unsigned char>(ch);
}

void textmode(int mode) {
  (void)mode;  // every mode the programs ask for is the 80x25 colour screen
  platform::Machine& m = machine();
  m.set_mode(platform::VideoMode::Text);
  m.window = platform::TextWindow{};
  m.attr = 7;
  platform::TextScreen& s = m.change_text();
  platform::clear_rect(s, 0, 0, platform::kCols - 1, platform::kRows - 1, 7);
  s.cursor_x = s.cursor_y = 0;
  s.cursor = platform::CursorShape{};
}

void textattr(int attr) { machine().attr = static_cast<uint8_t>(attr); }
// Bits 4 to 6 keep the background; the low four bits and blink bit 7 come from the argument.
// Attribute 0x17 with colour 14 becomes 0x1E, and a colour without bit 7 turns blinking off.
void textcolor(int color) {
  auto& a = machine().attr;
  a = static_cast<uint8_t>((a & 0x70) | (color & 0x8F));
}
// The foreground and the blink bit stay. Colours wrap at 8: on 0x1E, both 4 and 12 give 0x4E.
void textbackground(int color) {
  auto& a = machine().attr;
  a = static_cast<uint8_t>((a & 0x8F) | ((color & 7) << 4));
}
void highvideo() { machine().attr |= 8; }
void lowvideo() { machine().attr &= static_cast<uint8_t>(~8); }
void normvideo() { machine().attr = 7; }

void clrscr() {
  platform::Machine& m = machine();
  const auto& w = m.window;
  platform::TextScreen& s = m.change_text();
  platform::clear_rect(s, w.left, w.top, w.right, w.bottom, m.attr);
  s.cursor_x = w.left;
  s.cursor_y = w.top;
}

void clreol() {
  platform::Machine& m = machine();
  const platform::TextScreen& t = m.text();
  if (t.cursor_x > m.window.right) return;
  platform::clear_rect(m.change_text(), t.cursor_x, t.cursor_y, m.window.right, t.cursor_y, m.attr);
}

// The cursor's row and those below it in the window move down, the window's bottom row is lost,
// and the cursor stays put.
void insline() {
  platform::Machine& m = machine();
  platform::scroll_down_from(m.change_text(), m.window, m.text().cursor_y, m.attr);
}

void delline() {
  platform::Machine& m = machine();
  platform::delete_row(m.change_text(), m.window, m.text().cursor_y, m.attr);
}

void gotoxy(int x, int y) {
  platform::Machine& m = machine();
  if (m.mode() == platform::VideoMode::Graphics && m.graphics_text) {
    int cols, rows;
    platform::grid_size(cols, rows);
    if (x < 1 || y < 1 || x > cols || y > rows) return;
    m.move_cursor(x - 1, y - 1);
    return;
  }
  const auto& w = m.window;
  // After window(11, 5, 40, 20), gotoxy(3, 2) lands on 0-based (12, 5). Positions outside the
  // window are ignored, not clamped, and the cursor stays.
  int sx = w.left + x - 1, sy = w.top + y - 1;
  if (x < 1 || y < 1 || sx > w.right || sy > w.bottom) return;
  m.move_cursor(sx, sy);
}

// The inverse of gotoxy: relative to the window in text mode, to the whole grid over graphics.
int wherex() {
  const platform::Machine& m = machine();
  return m.text().cursor_x - (m.mode() == platform::VideoMode::Text ? m.window.left : 0) + 1;
}
int wherey() {
  const platform::Machine& m = machine();
  return m.text().cursor_y - (m.mode() == platform::VideoMode::Text ? m.window.top : 0) + 1;
}

// Takes 1-based screen coordinates, not relative to the previous window. A bad rectangle leaves
// window and cursor unchanged; a good one homes the cursor without clearing anything.
void window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > platform::kCols || bottom > platform::kRows || left > right ||
      top > bottom)
    return;
  platform::Machine& m = machine();
  m.window = platform::TextWindow{left - 1, top - 1, right - 1, bottom - 1};
  platform::TextScreen& s = m.change_text();
  s.cursor_x = left - 1;
  s.cursor_y = top - 1;
}

void gettextinfo(text_info* info) {
  platform::Machine& m = machine();
  info->winleft = static_cast<uint8_t>(m.window.left + 1);
  info->wintop = static_cast<uint8_t>(m.window.top + 1);
  info->winright = static_cast<uint8_t>(m.window.right + 1);
  info->winbottom = static_cast<uint8_t>(m.window.bottom + 1);
  info->attribute = m.attr;
  info->normattr = 7;
  info->currmode = C80;
  info->screenheight = platform::kRows;
  info->screenwidth = platform::kCols;
  info->curx = static_cast<uint8_t>(wherex());
  info->cury = static_cast<uint8_t>(wherey());
}

// Coordinates are the screen's, whatever the window. Cells go row by row, character then
// attribute, so the full screen needs 4000 bytes; a rectangle off the screen returns 0 and writes
// nothing.
int gettext(int left, int top, int right, int bottom, void* dest) {
  return platform::copy_out(machine().text(), left - 1, top - 1, right - 1, bottom - 1,
                            static_cast<uint8_t*>(dest));
}

int puttext(int left, int top, int right, int bottom, const void* source) {
  return platform::copy_in(machine().change_text(), left - 1, top - 1, right - 1, bottom - 1,
                           static_cast<const uint8_t*>(source));
}

// Source and destination are both checked before any cell changes, so a refused move leaves the
// screen intact.
int movetext(int left, int top, int right, int bottom, int destleft, int desttop) {
  return platform::move_rect(machine().change_text(), left - 1, top - 1, right - 1, bottom - 1, destleft - 1,
                             desttop - 1);
}

void _setcursortype(int type) {
  switch (type) {
    case _NOCURSOR:
      set_cursor_lines(0x20, 0);
      break;
    case _SOLIDCURSOR:
      set_cursor_lines(0, 7);
      break;
    default:
      set_cursor_lines(6, 7);
      break;
  }
}

void set_cursor_lines(int start, int end) {
  // As with the video BIOS, bit 5 of the start line (or a start past the
  // cell) hides the cursor.
  bool visible = !(start & 0x20) && (start & 0x1F) <= 7;
  machine().change_text().cursor =
      platform::CursorShape{static_cast<uint8_t>(start & 7), static_cast<uint8_t>(end & 7), visible};
}

// Bit 5 is put back for a hidden cursor, so passing the pair to set_cursor_lines restores the same
// state.
void get_cursor_lines(int* start, int* end) {
  const auto& c = machine().text().cursor;
  *start = c.visible ? c.start : 0x20 | c.start;
  *end = c.end;
}

int getch() { return platform::read_key(); }

int getche() {
  int c = platform::read_key();
  putch(c);
  return c;
}

int kbhit() { return machine().key_waiting() ? 1 : 0; }

// Goes to the front of the queue, so the next read returns it ahead of keys already waiting.
int ungetch(int c) {
  machine().keys.push_front(static_cast<uint8_t>(c));
  return c & 0xFF;
}

// On return b[1] holds the length and the text starts at b[2]. With b[0] = 6, five characters fit
// and the zero may land in b[7], so the buffer needs 8 bytes.
char* cgets(char* buffer) {
  auto* b = reinterpret_cast<unsigned char*>(buffer);
  // buffer[0] counts the terminating zero: a capacity of 0 has room for
  // nothing, not even the zero.
  const int capacity = b[0];
  const int max_chars = capacity > 0 ? capacity - 1 : 0;
  platform::LineEcho echo(platform::EchoPath::Window);
  int len = 0;
  for (;;) {
    int c = platform::read_key();
    if (c == 0) {
      platform::read_key();  // the scan code of an extended key has no place in the text
      continue;
    }
    if (c == '\r') break;
    if (c == '\b') {
      // len drops only when the echo had a character to remove, so it cannot go below zero.
      if (echo.rub_out()) --len;
      continue;
    }
    if (len < max_chars) {
      b[2 + len++] = static_cast<unsigned char>(c);
      echo.put(static_cast<uint8_t>(c));
    } else {
      platform::LineEcho::refuse();
    }
  }
  if (capacity > 0) b[2 + len] = 0;
  b[1] = static_cast<unsigned char>(len);
  return buffer + 2;
}

int getkey() {
  int c = platform::read_key();
  // On DOS the scan code would be the next key and pass for a letter
  // (Delete as 'S', Down as 'P'): here it stays with its zero.
  if (c == 0) return kExtendedKey | platform::read_key();
  return c;
}

int getch_one_of(const char* accepted) {
  for (;;) {
    int c = getkey();
    // strchr compares as char, so without the range test Delete would match 'S'; it also finds the
    // terminating zero, hence the test for 0. An empty list would loop forever.
    if (c < kExtendedKey && c != 0 && std::strchr(accepted, c)) return c;
  }
}

void discard_waiting_keys() {
  while (kbhit()) getch();
}

}  // namespace dos
