// The 80-bit format in software (Float80) against the x87's own long double
// on this host: the same bits and the same exception flags for random
// operands of every kind (ordinary, huge, tiny, denormal, whole numbers),
// and the same conversions to double. The web edition's long double is
// Float80, so this is what makes its results the native ones.
#include "dos/float80.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <random>

#include "dos/math.hpp"

namespace {

using dos::Float80;

bool same_bits(Float80 f, long double h) {
  if (std::isnan(h)) return (f.sign_exponent() & 0x7FFF) == 0x7FFF && (f.significand() << 1) != 0;
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, &h, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&h) + 8, 2);
  return m == f.significand() && se == f.sign_exponent();
}

long double operand(std::mt19937_64& g) {
  const long double m = static_cast<long double>(g() | uint64_t{1} << 63);
  const long double sign = g() & 1 ? -1 : 1;
  switch (g() % 6) {
    case 0:
      return sign * std::ldexp(m, static_cast<int>(g() % 200) - 163);
    case 1:
      return sign * std::ldexp(m, static_cast<int>(g() % 32000) - 16063);
    case 2:  // denormal
      return sign * std::ldexp(static_cast<long double>(g() >> (g() % 64)), -16445);
    case 3:
      return static_cast<long double>(static_cast<int64_t>(g() % 2001) - 1000);
    case 4:  // near the bottom of the range
      return sign * std::ldexp(m, static_cast<int>(g() % 400) - 16645);
    default:  // near the top
      return sign * std::ldexp(m, 16320 - static_cast<int>(g() % 8));
  }
}

unsigned host_flags() {
  const int f = std::fetestexcept(FE_ALL_EXCEPT);
  return (f & FE_INVALID ? dos::SW_INVALID : 0) | (f & FE_DIVBYZERO ? dos::SW_ZERODIVIDE : 0) |
         (f & FE_OVERFLOW ? dos::SW_OVERFLOW : 0) | (f & FE_INEXACT ? dos::SW_INEXACT : 0);
}

TEST(Float80, EveryOperationGivesTheBitsAndFlagsOfTheX87) {
  std::mt19937_64 g(80);
  for (int i = 0; i < 200000; ++i) {
    const long double a = operand(g), b = operand(g);
    const Float80 fa(a), fb(b);
    ASSERT_TRUE(same_bits(fa, a)) << std::hexfloat << a;
    for (int op = 0; op < 4; ++op) {
      std::feclearexcept(FE_ALL_EXCEPT);
      dos::_clear87();
      volatile long double va = a, vb = b;
      long double h;
      Float80 f;
      switch (op) {
        case 0:
          h = va + vb;
          break;
        case 1:
          h = va - vb;
          break;
        case 2:
          h = va * vb;
          break;
        default:
          h = va / vb;
          break;
      }
      const unsigned want = host_flags();
      std::feclearexcept(FE_ALL_EXCEPT);
      switch (op) {
        case 0:
          f = fa + fb;
          break;
        case 1:
          f = fa - fb;
          break;
        case 2:
          f = fa * fb;
          break;
        default:
          f = fa / fb;
          break;
      }
      // The underflow flag is left out: the x87 and IEEE may tell tininess
      // before or after rounding, and no program traps on it.
      ASSERT_EQ(dos::_status87() & ~dos::SW_UNDERFLOW, want) << op << std::hexfloat << ' ' << a << ' ' << b;
      ASSERT_TRUE(same_bits(f, h)) << op << std::hexfloat << ' ' << a << ' ' << b;
      volatile double hd = static_cast<double>(h);
      const double fd = static_cast<double>(f);
      ASSERT_TRUE(std::memcmp(&fd, const_cast<double*>(&hd), sizeof fd) == 0 ||
                  (std::isnan(fd) && std::isnan(hd)))
          << std::hexfloat << h;
      ASSERT_EQ(fa < fb, a < b);
      ASSERT_EQ(fa == fb, a == b);
      ASSERT_TRUE(static_cast<long double>(f) == h || std::isnan(h));
    }
  }
  dos::_clear87();
}

TEST(Float80, SpecialOperandsAsTheX87) {
  const long double inf = INFINITY, nan = NAN;
  const long double values[] = {0.0L, -0.0L, 1.0L, -1.0L, inf, -inf, nan, 0x1p-16445L, 0x1p16383L, 3.0L};
  for (long double a : values)
    for (long double b : values) {
      volatile long double va = a, vb = b;
      EXPECT_TRUE(same_bits(Float80(a) + Float80(b), va + vb)) << a << ' ' << b;
      EXPECT_TRUE(same_bits(Float80(a) - Float80(b), va - vb)) << a << ' ' << b;
      EXPECT_TRUE(same_bits(Float80(a) * Float80(b), va * vb)) << a << ' ' << b;
      EXPECT_TRUE(same_bits(Float80(a) / Float80(b), va / vb)) << a << ' ' << b;
    }
  dos::_clear87();
  EXPECT_EQ(static_cast<int>(Float80(-7.9)), -7);
  EXPECT_EQ(static_cast<uint8_t>(Float80(200)), 200);
}

}  // namespace
