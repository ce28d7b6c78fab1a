// A small model of a VT/xterm screen for the tests: it applies the subset of
// control sequences the renderer sends (cursor position, colours, blink,
// erase, cursor mode and shape, line feed with scrolling, autowrap) and
// fails the test on anything else, so stray or misplaced bytes show up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::term::testing {

// Keeping colours as text also records the form they were sent in: 31 gives "ansi:1" and 38;5;1
// gives "idx:1", which compare unequal. A default-constructed cell is a blank with reset
// attributes, and SGR 0 relies on that.
struct VtCell {
  char32_t glyph = U' ';
  std::string fg = "default";  // "rgb:RRGGBB", "ansi:N" or "idx:N"
  std::string bg = "default";
  bool blink = false;
};

// feed() splits the bytes among print(), csi() and line_feed(), which share the cursor, the pen
// and the pending wrap. A failed ASSERT leaves only the member function it stands in, so after a
// rejected sequence feed() goes on with the next bytes.
class VtScreen {
 public:
  VtScreen(int cols, int rows) : cols_(cols), rows_(rows), cells_(cols * rows) {}

  // Zero-based column and row with no bounds check, while the CUP sequence counts from 1.
  const VtCell& at(int x, int y) const { return cells_[y * cols_ + x]; }
  int cursor_x() const { return x_; }
  int cursor_y() const { return y_; }
  bool cursor_visible() const { return visible_; }
  int cursor_style() const { return style_; }
  int scrolled() const { return scrolled_; }
  /// Printable characters written since the last call.
  int take_writes() {
    int w = writes_;
    writes_ = 0;
    return w;
  }
  std::string row_text(int y) const;

  void feed(const std::string& bytes);

 private:
  void print(char32_t cp);
  void csi(const std::string& params, char final);
  void sgr(const std::string& params);
  void line_feed();

  int cols_, rows_;
  std::vector<VtCell> cells_;
  int x_ = 0, y_ = 0;
  // Set once the last column is written: the cursor stays there and only the next printable
  // character wraps. The bottom right cell can thus be filled without scrolling.
  bool wrap_pending_ = false;
  bool visible_ = true;
  // Two sequences share this field: "?6c" stores 106 and "2 q" stores 2, so the offset of 100
  // tells them apart.
  int style_ = 0;
  int scrolled_ = 0;
  int writes_ = 0;
  VtCell pen_;
};

inline std::string VtScreen::row_text(int y) const {
  std::string s;
  for (int x = 0; x < cols_; ++x) {
    char32_t c = at(x, y).glyph;
    char buf[4];
    int n = 0;
    if (c < 0x80)
      buf[n++] = static_cast<char>(c);
    else if (c < 0x800)
      buf[n++] = static_cast<char>(0xC0 | (c >> 6)), buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    else if (c < 0x10000)
      buf[n++] = static_cast<char>(0xE0 | (c >> 12)), buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
      buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    else
      buf[n++] = static_cast<char>(0xF0 | (c >> 18)), buf[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
      buf[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), buf[n++] = static_cast<char>(0x80 | (c & 0x3F));
    // The length is passed because buf has no terminating zero. U+2500 takes the three-byte branch
    // and gives E2 94 80.
    s.append(buf, n);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// No partial input is kept between calls, so a sequence or a UTF-8 character split over two calls
// fails the test.
inline void VtScreen::feed(const std::string& b) {
  size_t i = 0;
  while (i < b.size()) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      ASSERT_LT(i + 1, b.size()) << "ESC at the end";
      ASSERT_EQ(b[i + 1], '[') << "only CSI sequences are expected";
      size_t j = i + 2;
      std::string params;
      while (j < b.size() && (static_cast<unsigned char>(b[j]) < 0x40 || b[j] == ' ')) params += b[j++];
      ASSERT_LT(j, b.size()) << "unfinished CSI";
      csi(params, b[j]);
      i = j + 1;
    } else if (c == '\r') {
      x_ = 0, wrap_pending_ = false, ++i;
    } else if (c == '\n') {
      line_feed(), ++i;
    } else if (c < 0x20 || c == 0x7f) {
      FAIL() << "unexpected control byte " << int(c);
    } else {
      char32_t cp = c;
      // The lead byte gives the length, and the mask strips its length bits. For "ñ", C3 B1: n is
      // 2, C3 & 1F is 3, and 3 << 6 | 31 (hex) is F1.
      int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (n > 1) cp = c & (0x7F >> n);
      ASSERT_LE(i + n, b.size()) << "cut UTF-8";
      for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
      print(cp);
      i += n;
    }
  }
}

// The column is kept; only a carriage return or a wrap goes back to column 0.
inline void VtScreen::line_feed() {
  wrap_pending_ = false;
  if (y_ + 1 < rows_) {
    ++y_;
    return;
  }
  // One row leaves at the top and one enters at the bottom, so the size of cells_ stays cols_ *
  // rows_. The new row takes the pen's background, as terminals with background colour erase do.
  cells_.erase(cells_.begin(), cells_.begin() + cols_);
  VtCell blank;
  blank.bg = pen_.bg;
  cells_.insert(cells_.end(), cols_, blank);
  ++scrolled_;
}

inline void VtScreen::print(char32_t cp) {
  if (wrap_pending_) {
    x_ = 0;
    line_feed();
  }
  VtCell& c = cells_[y_ * cols_ + x_];
  c = pen_;
  c.glyph = cp;
  // Counts a cell even when it already held the same character, so needless redrawing shows up in
  // take_writes().
  ++writes_;
  if (x_ + 1 < cols_)
    ++x_;
  else
    wrap_pending_ = true;
}

inline void VtScreen::csi(const std::string& p, char f) {
  if (f == 'H') {
    int r = 1, c = 1;
    // No parameters means home, 1;1. A single number is rejected, since sscanf must fill both.
    if (!p.empty()) {
      ASSERT_EQ(sscanf(p.c_str(), "%d;%d", &r, &c), 2) << p;
    }
    ASSERT_TRUE(r >= 1 && r <= rows_ && c >= 1 && c <= cols_) << p;
    y_ = r - 1, x_ = c - 1, wrap_pending_ = false;
  } else if (f == 'J') {
    ASSERT_EQ(p, "2");
    VtCell blank;
    blank.bg = pen_.bg;
    // An erase leaves the cursor where it was and adds nothing to writes_.
    for (VtCell& c : cells_) c = blank;
  } else if (f == 'm') {
    sgr(p);
  } else if (f == 'h' || f == 'l') {
    ASSERT_EQ(p, "?25");
    visible_ = f == 'h';
  } else if (f == 'c') {
    ASSERT_EQ(p[0], '?');  // the Linux console's cursor shape
    style_ = 100 + std::stoi(p.substr(1));
  } else if (f == 'q') {
    ASSERT_EQ(p.back(), ' ');
    style_ = std::stoi(p);
  } else {
    FAIL() << "unexpected CSI " << p << f;
  }
}

inline void VtScreen::sgr(const std::string& p) {
  std::vector<int> v;
  size_t i = 0;
  // The <= makes an empty string yield one 0, so ESC[m resets the pen like ESC[0m.
  while (i <= p.size()) {
    size_t j = p.find(';', i);
    if (j == std::string::npos) j = p.size();
    v.push_back(j > i ? std::stoi(p.substr(i, j - i)) : 0);
    i = j + 1;
  }
  char buf[16];
  for (size_t k = 0; k < v.size(); ++k) {
    int n = v[k];
    if (n == 0)
      pen_ = VtCell{};
    else if (n == 5)
      pen_.blink = true;
    else if (n == 25)
      pen_.blink = false;
    else if (n == 39)
      pen_.fg = "default";
    else if (n == 49)
      pen_.bg = "default";
    else if ((n == 38 || n == 48) && k + 1 < v.size() && v[k + 1] == 2 && k + 4 < v.size()) {
      snprintf(buf, sizeof buf, "rgb:%02X%02X%02X", v[k + 2], v[k + 3], v[k + 4]);
      (n == 38 ? pen_.fg : pen_.bg) = buf;
      // Skips the mode and the three components; the loop's own ++k then reaches the next code. In
      // 38;2;5;0;0 the 5 would otherwise switch blink on.
      k += 4;
    } else if ((n == 38 || n == 48) && k + 2 < v.size() && v[k + 1] == 5) {
      (n == 38 ? pen_.fg : pen_.bg) = "idx:" + std::to_string(v[k + 2]);
      k += 2;
    } else if (n >= 30 && n <= 37)
      pen_.fg = "ansi:" + std::to_string(n - 30);
    else if (n >= 90 && n <= 97)
      pen_.fg = "ansi:" + std::to_string(n - 90 + 8);
    else if (n >= 40 && n <= 47)
      pen_.bg = "ansi:" + std::to_string(n - 40);
    else if (n >= 100 && n <= 107)
      pen_.bg = "ansi:" + std::to_string(n - 100 + 8);
    else
      FAIL() << "unexpected SGR " << p;
  }
}

}  // namespace platform::term::testing
