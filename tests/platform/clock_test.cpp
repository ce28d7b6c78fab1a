// The coarse clock that the rate limits of tight loops read: it follows the
// precise one, never ahead of it and never far behind.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/machine.hpp"

namespace {

TEST(Clock, TheCoarseClockFollowsThePreciseOne) {
  platform::Clock clock;
  uint64_t last = 0;
  for (int i = 0; i < 200000; ++i) {
    const uint64_t coarse = clock.coarse_us();
    const uint64_t real = clock.real_us();
    EXPECT_GE(coarse, last);
    EXPECT_LE(coarse, real);
    EXPECT_LE(real - coarse, 20000u);  // a few ticks of the kernel at most
    last = coarse;
    if (HasFailure()) break;
  }
}

}  // namespace
