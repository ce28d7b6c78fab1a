// Where scanf and the number readers take characters from, and the integer
// reader they share (so that cin and scanf read numbers alike).
#pragma once

#include <cstddef>
#include <cstdint>

namespace dos::fmt {

class ScanSource {
 public:
  virtual ~ScanSource() = default;
  /// The next character (0..255), or EOF.
  virtual int get() = 0;
  /// Gives back the character last taken (EOF gives back nothing).
  virtual void unget(int c) = 0;
  size_t count = 0;  // characters consumed, for %n
};

/// Skips blanks; returns the first other character, taken (or EOF).
int skip_space(ScanSource& in);
/// Reads an integer of `base` (0: decimal, octal or hexadecimal by its
/// prefix) after blanks, using at most `width` characters; false when no
/// digit came. The value wraps modulo 2^32, as the old library's did.
bool read_integer(ScanSource& in, int base, int64_t width, uint32_t& value);

}  // namespace dos::fmt
