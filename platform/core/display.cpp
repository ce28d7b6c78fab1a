// Default behaviour shared by the front ends.
#include "core/display.hpp"

#include <time.h>

#include <algorithm>

#include "core/machine.hpp"

namespace platform {

void Display::sleep(Machine& m, uint32_t ms) {
  const uint64_t end = m.clock.real_us() + static_cast<uint64_t>(ms) * 1000;
  for (;;) {
    pump(m, false);
    uint64_t now = m.clock.real_us();
    if (now >= end) break;
    // Naps last at most 5 ms so that input is pumped between them: a 12 ms sleep naps about 5, 5
    // and 2 ms, and ms = 0 still pumps once.
    uint64_t slice = std::min<uint64_t>(end - now, 5000);
    timespec ts{0, static_cast<long>(slice * 1000)};
    nanosleep(&ts, nullptr);
  }
}

bool Display::input_waiting(Machine& m) {
  pump(m, false);
  return !m.keys.empty();
}

}  // namespace platform
