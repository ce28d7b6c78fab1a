/*
 * Converts each piece as it arrives, so the caller must pass the same `pending` string for a
 * command's whole output.
 */
#include "child_output.hpp"

#include "core/cp437.hpp"

namespace platform {

std::string child_output_to_cp437(std::string_view utf8, std::string& pending) {
  const std::string in = pending + std::string(utf8);
  pending.clear();
  std::string out;
  for (size_t i = 0; i < in.size();) {
    const long cp = decode_utf8(in, i);
    if (cp == kUtf8Truncated) {
      pending = in.substr(i);  // the rest comes with the next piece
      break;
    }
    if (cp == '\n') out += '\r';
    // Other negative results of the decoder also end as '?', by way of -1.
    const int b = cp < 0 ? -1 : unicode_to_cp437(static_cast<char32_t>(cp));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace platform
