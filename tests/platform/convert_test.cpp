// (long) of a double as the old coprocessor gave it.
#include "dos/convert.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ToLong, TruncatesTowardsZeroAndGivesTheIndefiniteOutsideTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct {
    double value;
    int32_t expected;
  } cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {639.99, 639},
      {-0.75, 0},
      {-12.5, -12},
      {2147483647.9, 2147483647},
      {-2147483648.9, INT32_MIN},
      {2147483648.0, INT32_MIN},  // one past the range
      {-2147483649.0, INT32_MIN},
      {1e300, INT32_MIN},
      {-inf, INT32_MIN},
      {inf, INT32_MIN},
      {nan, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(dos::to_long(c.value), c.expected) << c.value;
  // 70000.7 keeps its low 16 bits in a 16-bit int, as a pixel coordinate does.
  EXPECT_EQ(static_cast<int16_t>(dos::to_long(70000.7)), 4464);
}

}  // namespace
