// DOS services and C library helpers with the old 16-bit behaviour.
#pragma once

#include <cstdint>
#include <ctime>

namespace dos {

// The old generator's range, not the host's.
#include <cstdlib>
#undef RAND_MAX
#define RAND_MAX 32767
/// The C library generator of the old compiler: fixed initial state, 0..32767.
int rand();
void srand(unsigned seed);
/// Seeds rand from the clock: srand of the low 16 bits of time(NULL).
void randomize();
/// 0 .. n-1 as (long)rand() * n / 32768 in 32-bit arithmetic.
int random(int n);

/// Seconds since the epoch; a yield point (the program may be busy-waiting on it).
time_t time(time_t* t);
/// Ticks since program start, 18.2 a second.
constexpr double kTicksPerSecond = 18.2;
int32_t clock();
/// Waits `ms` milliseconds.
void delay(unsigned ms);
/// Runs a command line through the shell; the display steps aside meanwhile.
int system(const char* command);
/// Ends the program (the display is restored on the way out).
[[noreturn]] void exit(int status);

}  // namespace dos
