// Conversions of the old machine's C compiler where today's C++ leaves the
// result undefined.
#pragma once

#include <cstdint>

namespace dos {

/// (long)v as the old coprocessor computed it: truncated towards zero; a
/// value outside the 32-bit range, or not a number, gives 0x80000000, the
/// coprocessor's "integer indefinite".
constexpr int32_t to_long(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace dos
