// The model's long double: the 80-bit extended format of the 8087 (64-bit
// significand, 15-bit exponent). On x86 the host's long double is that
// format and `long_double` is simply it; elsewhere (WebAssembly, whose long
// double is a 128-bit software type) it is Float80, that format in
// software, so that every result is the one the 80-bit format gives.
//
// Float80 rounds each operation to nearest, ties to even, as the 8087 does
// at its default precision, and raises the invalid, division-by-zero,
// overflow, underflow and inexact flags where it would; _status87 and
// check_fp_exceptions (dos/math.hpp) see them with the host's own.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

namespace dos {

class Float80 {
 public:
  constexpr Float80() = default;
  /// Exact: every double and every integer up to 64 bits is a Float80.
  Float80(double v);  // NOLINT: converts implicitly, as a long double does
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  Float80(I v)
      : Float80(from_integer(static_cast<int64_t>(v), std::is_signed_v<I> || sizeof(I) < 8,
                             static_cast<uint64_t>(v))) {}
  /// The host's long double, rounded to the format (a long double literal).
  Float80(long double v);  // NOLINT

  /// Rounded to the nearest double; beyond its range, an infinity and the
  /// overflow flag.
  explicit operator double() const;
  /// Exact where the host's long double holds 64 bits or more.
  explicit operator long double() const;
  /// Truncated towards zero, as a C cast.
  template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
  explicit operator I() const {
    return static_cast<I>(to_integer());
  }

  friend Float80 operator+(Float80 a, Float80 b);
  friend Float80 operator-(Float80 a, Float80 b);
  friend Float80 operator*(Float80 a, Float80 b);
  friend Float80 operator/(Float80 a, Float80 b);
  friend Float80 operator-(Float80 a) {
    a.sign_exponent_ ^= 0x8000;
    return a;
  }
  Float80& operator+=(Float80 b) { return *this = *this + b; }
  Float80& operator-=(Float80 b) { return *this = *this - b; }
  Float80& operator*=(Float80 b) { return *this = *this * b; }
  Float80& operator/=(Float80 b) { return *this = *this / b; }

  // Ordered comparisons; a NaN compares unequal to everything.
  friend bool operator==(Float80 a, Float80 b) { return compare(a, b) == 0; }
  friend bool operator!=(Float80 a, Float80 b) { return compare(a, b) != 0; }
  friend bool operator<(Float80 a, Float80 b) { return compare(a, b) == -1; }
  friend bool operator>(Float80 a, Float80 b) { return compare(a, b) == 1; }
  friend bool operator<=(Float80 a, Float80 b) {
    const int c = compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>=(Float80 a, Float80 b) {
    const int c = compare(a, b);
    return c == 1 || c == 0;
  }

  /// The 64-bit significand (its integer bit explicit) and the sign with the
  /// biased exponent, as the 8087 stores them.
  uint64_t significand() const { return significand_; }
  uint16_t sign_exponent() const { return sign_exponent_; }
  static Float80 from_bits(uint16_t sign_exponent, uint64_t significand) {
    Float80 f;
    f.sign_exponent_ = sign_exponent;
    f.significand_ = significand;
    return f;
  }

 private:
  static Float80 from_integer(int64_t s, bool is_signed, uint64_t u);
  int64_t to_integer() const;
  // -1, 0, 1, or 2 when unordered.
  static int compare(Float80 a, Float80 b);

  uint64_t significand_ = 0;
  uint16_t sign_exponent_ = 0;
};

/// The model's long double.
using long_double = std::conditional_t<std::numeric_limits<long double>::digits == 64 &&
                                           std::numeric_limits<long double>::max_exponent == 16384,
                                       long double, Float80>;

}  // namespace dos
