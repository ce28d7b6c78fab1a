// Default behaviour shared by the front ends.
#include "core/display.hpp"

#include <time.h>

#include <algorithm>

namespace platform {

namespace {

uint64_t monotonic_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

}  // namespace

// Pumps before it looks at the clock, so keys are collected once even when ms is 0.
void Display::sleep(const Frame& frame, KeySink& keys, uint32_t ms) {
  const uint64_t end = monotonic_us() + static_cast<uint64_t>(ms) * 1000;
  for (;;) {
    pump(frame, keys, false);
    uint64_t now = monotonic_us();
    if (now >= end) break;
    // At most 5 ms at a time: a 12 ms sleep naps about 5, 5 and 2, pumping between; the cap also
    // keeps tv_nsec under a second.
    uint64_t slice = std::min<uint64_t>(end - now, 5000);
    timespec ts{0, static_cast<long>(slice * 1000)};
    // A signal may end this early; the loop then measures again against end.
    nanosleep(&ts, nullptr);
  }
}

bool Display::input_waiting(const Frame& frame, KeySink& keys) {
  pump(frame, keys, false);
  // Also true for a code queued before this pump.
  return keys.has_key();
}

}  // namespace platform
