// Frames during output come every 16 ms, and less often on a display whose
// frames cost more than a twentieth of the time between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "core/display.hpp"
#include "core/machine.hpp"

namespace {

// A display whose frames take `cost_us` of real time.
class SlowDisplay final : public platform::Display {
 public:
  explicit SlowDisplay(uint64_t cost_us) : cost_us_(cost_us) {}
  const char* name() const override { return "slow"; }
  void present(const platform::Frame&) override {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(cost_us_);
    while (std::chrono::steady_clock::now() < end) {
    }
    ++frames;
  }
  void pump(const platform::Frame&, platform::KeySink&, bool) override {}
  void shutdown(const platform::Frame&, platform::KeySink&) override {}
  int frames = 0;

 private:
  uint64_t cost_us_;
};

uint64_t interval_after_frames(uint64_t cost_us) {
  platform::Machine m;
  m.set_display(std::make_unique<SlowDisplay>(cost_us));
  for (int i = 0; i < 12; ++i) {
    m.show_again();
    m.present_now();
  }
  return m.present_interval_us();
}

// A frame is timed on the real clock, and a busy machine (the suite runs in
// parallel) can stretch any of them: a cheap frame is judged by the best of
// a few runs, as a benchmark would.
uint64_t best_interval_after_frames(uint64_t cost_us) {
  uint64_t best = UINT64_MAX;
  for (int i = 0; i < 5; ++i) best = std::min(best, interval_after_frames(cost_us));
  return best;
}

TEST(PresentPacing, SlowFramesComeLessOftenCheapOnesEvery16Ms) {
  EXPECT_EQ(best_interval_after_frames(0), platform::kPresentIntervalUs);
  EXPECT_EQ(best_interval_after_frames(100), platform::kPresentIntervalUs);
  // 4 ms a frame: one every 80 ms or so, a twentieth of the time.
  const uint64_t slow = interval_after_frames(4000);
  EXPECT_GE(slow, 70000u);
  EXPECT_LE(slow, platform::kLongestPresentIntervalUs);
  // Never less than ten frames a second.
  EXPECT_EQ(interval_after_frames(30000), platform::kLongestPresentIntervalUs);
}

TEST(PresentPacing, BoundedPresentsWaitForTheInterval) {
  platform::Machine m;
  auto owned = std::make_unique<SlowDisplay>(0);
  SlowDisplay* d = owned.get();
  m.set_display(std::move(owned));
  m.present_now();
  const int first = d->frames;
  const uint64_t start = m.clock.real_us();
  // Changes for 50 ms: a frame every 16 ms, three at most (fewer if the
  // test is kept waiting by a busy machine).
  while (m.clock.real_us() - start < 50000) {
    m.show_again();
    m.present_bounded();
  }
  EXPECT_GE(d->frames - first, 1);
  EXPECT_LE(d->frames - first, 4);
}

}  // namespace
