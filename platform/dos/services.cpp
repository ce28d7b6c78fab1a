// The old C library's generator, clock and process helpers.
#include <cstdio>
#include <cstdlib>

#include "console/console.hpp"
#include "core/cp437.hpp"
#include "core/machine.hpp"
#include "display/display.hpp"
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

int system(const char* command) {
  platform::Machine& m = platform::machine();
  std::fflush(stdout);
  m.present_now();
  if (!command) return 1;  // a command interpreter is there
  // The program's text is code page 437; the host's shell reads UTF-8.
  const std::string host_command = platform::cp437_to_utf8(command);
  if (!m.display()) return std::system(host_command.c_str());
  int status = m.display()->run_command(m, host_command.c_str());
  m.touch();
  return status;
}

void exit(int status) { std::exit(status); }

}  // namespace dos
