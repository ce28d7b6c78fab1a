#include "display/window/screen_text.hpp"

#include "core/cp437.hpp"

namespace platform::window {

std::string screen_text_utf8(const TextScreen& t) {
  std::string out;
  size_t kept = 0;  // length of out up to the last row with text
  for (int row = 0; row < kRows; ++row) {
    std::string bytes;
    for (int col = 0; col < kCols; ++col) bytes.push_back(static_cast<char>(t.at(col, row).ch));
    size_t end = bytes.find_last_not_of(std::string_view(" \0\xFF", 3));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    if (row > 0) out += '\n';
    out += cp437_to_utf8(bytes);
    if (!bytes.empty()) kept = out.size();
  }
  out.resize(kept);
  return out;
}

std::string child_output_to_cp437(std::string_view utf8, std::string& pending) {
  std::string in = pending + std::string(utf8);
  pending.clear();
  std::string out;
  for (size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      if (c == '\n') out += '\r';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0 && in.size() - i <= static_cast<size_t>(extra)) {
      pending = in.substr(i);  // the rest comes with the next piece
      break;
    }
    char32_t cp = c & (0x3F >> extra);
    ++i;
    bool ok = extra > 0;
    for (int k = 0; k < extra; ++k) {
      unsigned char d = static_cast<unsigned char>(in[i]);
      if ((d & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = cp << 6 | (d & 0x3F);
      ++i;
    }
    int b = ok ? unicode_to_cp437(cp) : -1;
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace platform::window
