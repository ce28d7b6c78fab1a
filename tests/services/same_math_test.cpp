// The trigonometry computed the same way on every host (core/same_math):
// against the x87's 80-bit functions as the reference, every result within
// half a unit in the last place (the correctly rounded one, but where the
// exact value is within a hair of a midpoint), and the exact cases exact.
#include "core/same_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

namespace same = platform::same;

// Distance from the reference in units of the last place of the result.
double ulps(double r, long double reference) {
  const double unit = std::nextafter(std::fabs(r), INFINITY) - std::fabs(r);
  return static_cast<double>(std::fabs((static_cast<long double>(r) - reference) / unit));
}

constexpr double kHalfUlp = 0.5005;  // the reference's own error leaves a little room

TEST(SameMath, WithinHalfAUnitOfTheTrueValue) {
  std::mt19937_64 g(437);
  std::uniform_real_distribution<double> wide(-20000, 20000), narrow(-4, 4), unit(0.5, 1);
  for (int i = 0; i < 300000; ++i) {
    double x = i % 3 == 0 ? narrow(g) : i % 3 == 1 ? std::ldexp(unit(g), int(g() % 60) - 40) : wide(g);
    const double y = narrow(g);
    ASSERT_LE(ulps(same::sin(x), sinl(x)), kHalfUlp) << std::hexfloat << x;
    ASSERT_LE(ulps(same::cos(x), cosl(x)), kHalfUlp) << std::hexfloat << x;
    ASSERT_LE(ulps(same::atan(x), atanl(x)), kHalfUlp) << std::hexfloat << x;
    ASSERT_LE(ulps(same::atan2(y, x), atan2l(y, x)), kHalfUlp) << std::hexfloat << y << ' ' << x;
    const int n = static_cast<int>(g() % 9) - 4;
    const double base = x / 100;
    ASSERT_LE(ulps(same::pow(base, n), powl(base, n)), kHalfUlp) << std::hexfloat << base << ' ' << n;
  }
}

TEST(SameMath, TheExactCases) {
  EXPECT_EQ(same::sin(0.0), 0.0);
  EXPECT_TRUE(std::signbit(same::sin(-0.0)));
  EXPECT_EQ(same::cos(0.0), 1.0);
  EXPECT_EQ(4 * same::atan(1.0), 3.141592653589793);
  EXPECT_EQ(same::atan2(1, 0), 1.5707963267948966);
  EXPECT_EQ(same::atan2(0, -1), 3.141592653589793);
  EXPECT_EQ(same::atan2(-0.0, -1), -3.141592653589793);
  EXPECT_EQ(same::pow(3, 0), 1);
  EXPECT_EQ(same::pow(-2, 3), -8);
  EXPECT_EQ(same::pow(0.1, 1), 0.1);
  EXPECT_TRUE(std::isnan(same::sin(INFINITY)));
  EXPECT_TRUE(std::isnan(same::cos(NAN)));
  EXPECT_EQ(same::pow(10, 400), INFINITY);
  // Far out the arguments are still reduced the same way, to a value in range.
  EXPECT_LE(std::fabs(same::sin(1e300)), 1.0);
}

}  // namespace
