// The limits header of the old 16-bit compiler: signed 8-bit char, 16-bit
// short and int, 32-bit long. These are the values a program of the course
// shows; the host's macros of the same names (INT_MAX ...) are other values.
#pragma once

#include <cstdint>
#include <limits>

namespace dos {

/// The limits of the DOS data model, each in the type that holds it there.
struct limits {
  static constexpr int16_t char_bit = 8;
  static constexpr int8_t char_max = std::numeric_limits<int8_t>::max();
  static constexpr int8_t char_min = std::numeric_limits<int8_t>::min();
  static constexpr int8_t schar_max = std::numeric_limits<int8_t>::max();
  static constexpr int8_t schar_min = std::numeric_limits<int8_t>::min();
  static constexpr uint8_t uchar_max = std::numeric_limits<uint8_t>::max();
  static constexpr int16_t shrt_max = std::numeric_limits<int16_t>::max();
  static constexpr int16_t shrt_min = std::numeric_limits<int16_t>::min();
  static constexpr uint16_t ushrt_max = std::numeric_limits<uint16_t>::max();
  static constexpr int16_t int_max = std::numeric_limits<int16_t>::max();
  static constexpr int16_t int_min = std::numeric_limits<int16_t>::min();
  static constexpr uint16_t uint_max = std::numeric_limits<uint16_t>::max();
  static constexpr int32_t long_max = std::numeric_limits<int32_t>::max();
  static constexpr int32_t long_min = std::numeric_limits<int32_t>::min();
  static constexpr uint32_t ulong_max = std::numeric_limits<uint32_t>::max();
};

}  // namespace dos
