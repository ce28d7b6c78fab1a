/*
 * Reads the character cells of a text screen row by row and converts them from code page 437 to
 * UTF-8. The dump keeps blank rows, so its line count is fixed, and can add attributes and the
 * cursor; the copy cuts blank rows at the end.
 */
#include "picture/screen_text.hpp"

#include <cstdio>
#include <string_view>

#include "core/cp437.hpp"

namespace platform {

std::string screen_dump(const Frame& f, bool with_attrs) {
  const TextScreen& t = *f.text;
  std::string out;
  for (int y = 0; y < kRows; ++y) {
    std::string row;
    for (int x = 0; x < kCols; ++x) row.push_back(static_cast<char>(t.at(x, y).ch));
    std::string line = cp437_to_utf8(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    out += '\n';
  }
  if (with_attrs) {
    static const char hex[] = "0123456789ABCDEF";
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kCols; ++x) {
        uint8_t a = t.at(x, y).attr;
        out += hex[a >> 4];
        out += hex[a & 15];
      }
      out += '\n';
    }
    const auto& c = t.cursor;
    char buf[96];
    std::snprintf(buf, sizeof buf, "cursor %d %d lines %d %d %s mode %s\n", t.cursor_x + 1, t.cursor_y + 1,
                  c.start, c.end, c.visible ? "visible" : "hidden",
                  f.mode == VideoMode::Text ? "text" : "graphics");
    out += buf;
  }
  return out;
}

std::string screen_copy_text(const TextScreen& t) {
  std::string out;
  size_t kept = 0;  // length of out up to the last row with text
  for (int row = 0; row < kRows; ++row) {
    std::string bytes;
    for (int col = 0; col < kCols; ++col) bytes.push_back(static_cast<char>(t.at(col, row).ch));
    // The length 3 is given because the set holds a NUL, which would end a plain C string; codes 0
    // and 255 count as blanks too.
    size_t end = bytes.find_last_not_of(std::string_view(" \0\xFF", 3));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    if (row > 0) out += '\n';
    out += cp437_to_utf8(bytes);
    if (!bytes.empty()) kept = out.size();
  }
  // Cuts the line feeds of empty rows at the end; a blank screen gives an empty string.
  out.resize(kept);
  return out;
}

}  // namespace platform
