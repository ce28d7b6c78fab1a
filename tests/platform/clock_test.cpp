// The coarse clock that the bounds of tight loops read: it follows the
// precise one, never ahead of it and never far behind.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>

#include "core/machine.hpp"

namespace {

uint64_t precise_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

TEST(Clock, TheCoarseClockFollowsThePreciseOne) {
  platform::Clock clock;
  uint64_t last = 0;
  for (int i = 0; i < 200000 && !HasFailure(); ++i) {
    // Read between two precise readings, so that a busy machine taking the
    // processor away between two reads cannot pass for a lagging clock.
    const uint64_t before = precise_us();
    const uint64_t coarse = clock.coarse_real_us();
    const uint64_t after = precise_us();
    EXPECT_GE(coarse, last);
    EXPECT_LE(coarse, after);
    EXPECT_LE(before, coarse + 20000u);  // a few ticks of the kernel at most
    last = coarse;
  }
}

}  // namespace
