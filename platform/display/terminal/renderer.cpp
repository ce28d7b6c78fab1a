// Every frame is first built as a grid of terminal cells (glyph, colours),
// then compared with what the terminal already shows; only differing cells
// are sent, with cursor moves and colour changes kept to what they need.
#include "renderer.hpp"

#include <algorithm>
#include <cstring>

#include "core/cp437.hpp"
#include "escapes.hpp"

namespace platform::term {
namespace {

// Brings the terminal up to each frame by keeping a model of what it shows. render fills target_
// from the framebuffer, the text screen or a notice, and emit_cell sends each cell that differs
// from shown_ and records it there. Remembered cursor position, colours and cursor shape let
// put_colors and emit_cursor leave out what is already in force. That memory holds only while
// nothing else writes to the terminal; after other output, invalidate must come before the next
// render, which then clears and starts from a known state.
constexpr uint32_t kBlack = 0x000000;

// Twelve bytes hold the longest 32-bit value, a sign and ten digits.
void append_int(std::string& out, int v) {
  char buf[12];
  out.append(buf, put_int(buf, v));
}

// Writes one to four bytes without a terminator and returns the new end; U+2580 becomes E2 96 80.
char* put_utf8(char* p, char32_t cp) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

// Glyphs that every terminal draws one cell wide. After any other glyph the
// cursor position is not trusted and the next cell is placed explicitly.
bool surely_narrow(char32_t cp) {
  return cp < 0x7F || (cp >= 0xA0 && cp < 0x180) || (cp >= 0x2500 && cp <= 0x259F);
}

}  // namespace

// The largest result is 3 * 255 * 255 = 195075, so an int cannot overflow.
int rgb_distance2(uint32_t a, uint32_t b) {
  int dr = static_cast<int>((a >> 16) & 255) - static_cast<int>((b >> 16) & 255);
  int dg = static_cast<int>((a >> 8) & 255) - static_cast<int>((b >> 8) & 255);
  int db = static_cast<int>(a & 255) - static_cast<int>(b & 255);
  return dr * dr + dg * dg + db * db;
}

int nearest_dos_color(uint32_t rgb) {
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    int d = rgb_distance2(rgb, kDosPalette[i]);
    // The strict comparison gives a tie to the lower index.
    if (d < best_d) best_d = d, best = i;
  }
  return best;
}

// Finds the best entry of the 6x6x6 cube (16..231) and of the grey ramp (232..255), then takes the
// closer. For 0x555555 the cube offers 95 a channel (distance 300) and the ramp 88 (distance 27),
// so the result is 240.
int nearest_xterm256(uint32_t rgb) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    return best;
  };
  int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
  int lr = level(r), lg = level(g), lb = level(b);
  uint32_t cube = (kLevels[lr] << 16) | (kLevels[lg] << 8) | kLevels[lb];
  // The ramp is 8, 18, ... 238; adding 5 rounds to the nearest step, and the clamp keeps black and
  // white on the ramp.
  int grey_i = std::clamp(((r + g + b) / 3 - 8 + 5) / 10, 0, 23);
  int gv = 8 + 10 * grey_i;
  uint32_t grey = (gv << 16) | (gv << 8) | gv;
  if (rgb_distance2(rgb, grey) < rgb_distance2(rgb, cube)) return 232 + grey_i;
  return 16 + 36 * lr + 6 * lg + lb;
}

void Renderer::resize(int cols, int rows) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  // An empty shown_ means nothing was rendered yet, so even an unchanged size goes on to request a
  // full draw.
  if (cols == cols_ && rows == rows_ && !shown_.empty()) return;
  cols_ = cols;
  rows_ = rows;
  // shown_ keeps its old size until render reassigns it, so it must not be indexed with the new
  // size before then.
  full_ = true;
}

void Renderer::invalidate(bool scroll_away) {
  full_ = true;
  // A request to scroll away stays until it is carried out; a later plain invalidate does not
  // cancel it.
  scroll_away_ = scroll_away_ || scroll_away;
}

// Leaves the remembered cursor and colours as they were, so the next render has to be a full one.
void Renderer::take_scroll_away(std::string& out) {
  if (!scroll_away_) return;
  out += "\x1b[0m";
  cup(out, 0, rows_ - 1);
  out.append(static_cast<size_t>(rows_), '\n');
  scroll_away_ = false;
}

void Renderer::render(const Frame& f, std::string& out) {
  const size_t n = static_cast<size_t>(cols_) * rows_;
  target_.assign(n, TermCell{});
  used_rows_ = 0;
  // A framebuffer with fewer pixels than its size claims is not drawn, as build_graphics would
  // read past its end.
  const bool graphics = f.mode == VideoMode::Graphics && f.fb && f.fb->width > 0 && f.fb->height > 0 &&
                        f.fb->pixels.size() >= static_cast<size_t>(f.fb->width) * f.fb->height;
  if (graphics) {
    build_graphics(*f.fb);
  } else if (big_enough(cols_, rows_) && f.text) {
    build_text(f);
  } else {
    build_message();
  }

  if (full_ || shown_.size() != n) {
    out += "\x1b[0m";
    if (scroll_away_) {
      // Line feeds at the bottom row move what was there into the scrollback.
      cup(out, 0, rows_ - 1);
      out.append(static_cast<size_t>(rows_), '\n');
    }
    out += "\x1b[H\x1b[2J";
    // After the clear, the model is all default cells, so target cells that are also default cost
    // no bytes.
    shown_.assign(n, TermCell{});
    sgr_known_ = true;
    sgr_ = TermCell{};
    cur_x_ = cur_y_ = 0;
    // Shape and visibility become unknown, which makes emit_cursor send both again.
    cursor_style_ = -1;
    cursor_visible_ = -1;
    full_ = false;
    scroll_away_ = false;
  }

  bool hidden = false;
  for (int y = 0; y < rows_; ++y) {
    const size_t row = static_cast<size_t>(y) * cols_;
    for (int x = 0; x < cols_; ++x) {
      const TermCell& c = target_[row + x];
      if (c == shown_[row + x]) continue;
      if (!hidden && cursor_visible_ != 0) {
        out += "\x1b[?25l";  // no cursor flicker while cells change
        cursor_visible_ = 0;
      }
      hidden = true;
      emit_cell(x, y, c, out);
    }
  }
  // Comes last because emit_cell leaves the cursor behind the last changed cell.
  emit_cursor(f, out);
}

// Writes the full text screen into target_, so render calls it only when big_enough holds.
void Renderer::build_text(const Frame& f) {
  const TextScreen& t = *f.text;
  int last = -1;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kCols; ++x) {
      const Cell& c = t.at(x, y);
      TermCell& d = target(x, y);
      d.glyph = c.ch == 0 ? U' ' : kCp437ToUnicode[c.ch];
      // With blinking on, attribute bit 7 means blink and leaves eight backgrounds: 0x9E is yellow
      // on blue, blinking. With it off, the same byte selects background 9.
      d.bg = kDosPalette[(c.attr >> 4) & (f.blink_enabled ? 7 : 15)];
      d.fg = kDosPalette[c.attr & 15];
      d.blink = f.blink_enabled && (c.attr & 0x80);
      if (d.glyph == U' ' || d.glyph == 0xA0) {
        // The foreground of a blank is invisible: never send it.
        d.fg = d.bg;
        d.blink = false;
      }
      if (d.glyph != U' ' && d.glyph != 0xA0) last = y;
      if (d.bg != kBlack) last = std::max(last, y);
    }
  }
  // The cursor's row counts as used unless the cursor waits at its start.
  int cy = std::clamp(t.cursor_y, 0, kRows - 1);
  // With content down to row 4 and the cursor on row 7, this gives 7 at column 0 and 8 further
  // right.
  used_rows_ = std::max(last + 1, t.cursor_x > 0 ? cy + 1 : cy);
}

void Renderer::build_message() {
  static constexpr char32_t kPrefix[] = U"La terminal es demasiado pequeña (";
  static constexpr char32_t kMiddle[] =
      U"): se necesitan al menos 80x25. Agrándela para seguir. / Terminal too small: 80x25 needed.";
  std::u32string msg = kPrefix;
  auto num = [&](int v) {
    std::string s;
    append_int(s, v);
    for (char ch : s) msg.push_back(static_cast<char32_t>(ch));
  };
  num(cols_);
  msg.push_back(U'x');
  num(rows_);
  msg += kMiddle;
  // Word wrap to the width; a word longer than the line is cut.
  int x = 0, y = 0;
  size_t i = 0;
  while (i < msg.size() && y < rows_) {
    size_t j = msg.find(U' ', i);
    if (j == std::u32string::npos) j = msg.size();
    int len = static_cast<int>(j - i);
    // Wrapping needs x > 0: a word wider than the terminal would otherwise move down forever
    // without being placed.
    if (x > 0 && x + len > cols_) {
      x = 0;
      ++y;
      continue;
    }
    for (size_t k = i; k < j && y < rows_; ++k) {
      if (x >= cols_) x = 0, ++y;
      if (y < rows_) target(x++, y).glyph = msg[k];
    }
    i = j + 1;
    if (x < cols_) ++x;  // the blank between words
  }
  // y can reach rows_ when the notice does not fit.
  used_rows_ = std::min(y + 1, rows_);
}

void Renderer::emit_cell(int x, int y, const TermCell& c, std::string& out) {
  // One append a cell: position, colours and glyph composed on the stack.
  char buf[96];
  char* p = buf;
  if (cur_x_ != x || cur_y_ != y) p = put_cup(p, x, y);
  p = put_colors(p, c);
  p = put_utf8(p, c.glyph);
  out.append(buf, p);
  shown_[static_cast<size_t>(y) * cols_ + x] = c;
  cur_y_ = y;
  // After the last column a terminal may hold its wrap back, so the position counts as unknown
  // there too; -1 matches no x and forces a move.
  cur_x_ = (x + 1 < cols_ && surely_narrow(c.glyph)) ? x + 1 : -1;
}

char* Renderer::put_colors(char* p, const TermCell& c) {
  const bool blank = c.glyph == U' ' && !c.blink;
  // A space shows no foreground, so a differing one is not sent, and sgr_.fg keeps the colour the
  // terminal really has.
  const bool fg = !sgr_known_ || (!blank && sgr_.fg != c.fg);
  const bool bg = !sgr_known_ || sgr_.bg != c.bg;
  const bool blink = !sgr_known_ || sgr_.blink != c.blink;
  if (!fg && !bg && !blink) return p;
  *p++ = '\x1b';
  *p++ = '[';
  if (blink) {
    // 5 turns blinking on and 25 turns it off.
    if (!c.blink) *p++ = '2';
    *p++ = '5';
    *p++ = ';';
  }
  if (fg) {
    p = put_color(p, true, c.fg);
    *p++ = ';';
    sgr_.fg = c.fg;
  }
  if (bg) {
    p = put_color(p, false, c.bg);
    *p++ = ';';
    sgr_.bg = c.bg;
  }
  // Each part above ended in ';', and at least one was written, so the last ';' becomes the final
  // 'm'.
  p[-1] = 'm';
  sgr_.blink = c.blink;
  sgr_known_ = true;
  return p;
}

char* Renderer::put_color(char* p, bool fg, uint32_t rgb) {
  if (rgb == kDefaultColor) {
    *p++ = fg ? '3' : '4';
    *p++ = '9';
    return p;
  }
  switch (options_.depth) {
    case ColorDepth::TrueColor: {
      // A frame uses a handful of colours: format each once.
      ColorText& t = color_text_[(rgb ^ (rgb >> 7) ^ (rgb >> 15)) & 15];
      // The length test is needed because an unused slot holds rgb 0 and would pass for black.
      // Colours that share a slot simply replace each other.
      if (t.rgb != rgb || t.len == 0) {
        char* q = put_int(t.text, (rgb >> 16) & 255);
        *q++ = ';';
        q = put_int(q, (rgb >> 8) & 255);
        *q++ = ';';
        q = put_int(q, rgb & 255);
        t.rgb = rgb;
        t.len = static_cast<uint8_t>(q - t.text);
      }
      std::memcpy(p, fg ? "38;2;" : "48;2;", 5);
      std::memcpy(p + 5, t.text, t.len);
      return p + 5 + t.len;
    }
    case ColorDepth::Ansi256:
      std::memcpy(p, fg ? "38;5;" : "48;5;", 5);
      return put_int(p + 5, nearest_xterm256(rgb));
    case ColorDepth::Ansi16: {
      int a = dos_to_ansi(nearest_dos_color(rgb));
      // DOS 4 maps to ANSI 1 and gives 31 as foreground; DOS 12 maps to 9 and gives 91.
      return put_int(p, (a < 8 ? (fg ? 30 : 40) : (fg ? 90 : 100)) + (a & 7));
    }
  }
  return p;
}

void Renderer::emit_cursor(const Frame& f, std::string& out) {
  // A start line after the end line shows no cursor, as on VGA (and in the
  // window's picture).
  bool want = f.mode == VideoMode::Text && f.text && big_enough(cols_, rows_) && f.text->cursor.visible &&
              f.text->cursor.start <= f.text->cursor.end;
  int x = 0, y = 0;
  if (want) {
    x = f.text->cursor_x;
    y = f.text->cursor_y;
    want = x >= 0 && x < kCols && y >= 0 && y < kRows;
  }
  if (!want) {
    // An unknown state (-1) also sends the hide sequence.
    if (cursor_visible_ != 0) out += "\x1b[?25l";
    cursor_visible_ = 0;
    return;
  }
  // DECSCUSR: 1 blinking block for the tall shapes, 3 blinking underline.
  const CursorShape& s = f.text->cursor;
  int style = s.end - s.start + 1 >= 4 ? 1 : 3;
  if (style != cursor_style_) {
    if (options_.linux_cursor) {
      out += style == 1 ? "\x1b[?6c" : "\x1b[?2c";
    } else {
      out += "\x1b[";
      append_int(out, style);
      out += " q";
    }
    cursor_style_ = style;
  }
  if (cur_x_ != x || cur_y_ != y) {
    cup(out, x, y);
    cur_x_ = x;
    cur_y_ = y;
  }
  if (cursor_visible_ != 1) out += "\x1b[?25h";
  cursor_visible_ = 1;
}

// Changes no state, so the bytes can be prepared after every frame and kept for a later exit.
void Renderer::render_leave(std::string& out) const {
  out += options_.linux_cursor ? "\x1b[0m\x1b[?0c\x1b[?25h" : "\x1b[0m\x1b[0 q\x1b[?25h";
  // used_rows_ is also the index of the first free row; the clamp covers a terminal that shrank
  // since the last render.
  int row = std::clamp(used_rows_, 0, rows_);
  if (row < rows_) {
    cup(out, 0, row);
  } else {
    cup(out, 0, rows_ - 1);
    out += "\r\n";  // scrolls: the prompt goes under the last row
  }
}

}  // namespace platform::term
