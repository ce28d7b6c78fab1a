// Conversions of the old C library with its 16-bit int and 32-bit long.
#pragma once

#include <cstdint>

namespace dos {

/// Blanks, a sign, then decimal digits up to the first other character;
/// the value wraps at 32 bits, as the old library's did. No digits give 0.
int32_t atol(const char* s);
/// atol narrowed to the low 16 bits.
int16_t atoi(const char* s);

}  // namespace dos
