// The old C library's generator, clock and exit, and the near addresses of
// the small memory model. The command interpreter is in command.cpp.
#include <cstdlib>
#include <map>

#include "core/machine.hpp"
#include "dos/dos.hpp"

namespace dos {

namespace {
// A linear congruential generator of the 16-bit compilers: 32-bit state,
// fifteen bits of output, seed 1 at start so unseeded runs repeat.
uint32_t g_seed = 1;
}  // namespace

int rand() {
  g_seed = g_seed * 22695477u + 1u;
  return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_seed = seed; }

void randomize() { dos::srand(static_cast<uint16_t>(dos::time(nullptr))); }

int random(int n) { return static_cast<int>(static_cast<int32_t>(dos::rand()) * n / 32768); }

time_t time(time_t* t) {
  platform::Machine& m = platform::machine();
  m.on_key_poll();
  time_t now = static_cast<time_t>(m.clock.wall_seconds());
  if (t) *t = now;
  return now;
}

int32_t clock() {
  platform::Machine& m = platform::machine();
  m.on_key_poll();
  return static_cast<int32_t>(static_cast<double>(m.clock.now_us()) * kTicksPerSecond / 1e6);
}

void delay(unsigned ms) { platform::machine().sleep_ms(ms); }

void exit(int status) { std::exit(status); }

namespace {

struct NearRegion {
  size_t size;
  uint16_t offset;
};

// Regions by their host address; pointers seen outside them.
std::map<uintptr_t, NearRegion>& regions() {
  static auto* r = new std::map<uintptr_t, NearRegion>();
  return *r;
}
std::map<const void*, uint16_t>& seen() {
  static auto* s = new std::map<const void*, uint16_t>();
  return *s;
}
uint16_t g_next_offset = 0x1000;

}  // namespace

void map_near_region(const void* p, size_t size, uint16_t offset) {
  regions()[reinterpret_cast<uintptr_t>(p)] = NearRegion{size, offset};
}

uint16_t near_offset(const void* p) {
  if (!p) return 0;
  const uintptr_t c = reinterpret_cast<uintptr_t>(p);
  auto& r = regions();
  auto it = r.upper_bound(c);
  if (it != r.begin()) {
    --it;
    const size_t into = c - it->first;
    if (into < it->second.size) return static_cast<uint16_t>(it->second.offset + into);
  }
  auto [at, added] = seen().try_emplace(p, g_next_offset);
  if (added) g_next_offset = static_cast<uint16_t>(g_next_offset + 16);
  return at->second;
}

}  // namespace dos
