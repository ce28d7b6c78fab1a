/*
 * Builds the clipboard text row by row, cutting blanks from the raw bytes before their conversion
 * to UTF-8.
 */
#include "screen_text.hpp"

#include "core/cp437.hpp"

namespace platform::window {

std::string screen_text_utf8(const TextScreen& t) {
  std::string out;
  size_t kept = 0;  // length of out up to the last row with text
  for (int row = 0; row < kRows; ++row) {
    std::string bytes;
    for (int col = 0; col < kCols; ++col) bytes.push_back(static_cast<char>(t.at(col, row).ch));
    // The length 3 keeps the zero byte in the set; without it the literal would end after the
    // space.
    size_t end = bytes.find_last_not_of(std::string_view(" \0\xFF", 3));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    if (row > 0) out += '\n';
    out += cp437_to_utf8(bytes);
    if (!bytes.empty()) kept = out.size();
  }
  out.resize(kept);
  return out;
}

}  // namespace platform::window
