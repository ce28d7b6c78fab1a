// DOS services and C library helpers with the old 16-bit behaviour: the
// generator, the clock, the command interpreter, the heap and the near
// addresses of the small memory model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace dos {

/// The old generator's range (the host's RAND_MAX is another).
constexpr int kRandMax = 32767;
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
/// Runs a command line (code page 437) through the shell; its output is
/// shown on the program's screen, or the display steps aside for it.
int system(const char* command);
/// Ends the program (the display is restored on the way out).
[[noreturn]] void exit(int status);

// The program's heap. What a program takes with these and with
// `new (std::nothrow)` counts against a limit that tests can set
// (MAGIRO_MEMORY, docs/headless.md), so that each "not enough memory" branch
// can be reached; the ordinary `new` of the host's containers never does.
void* malloc(size_t size);
void* calloc(size_t count, size_t size);
void* realloc(void* p, size_t size);
void free(void* p);
char* strdup(const char* s);
/// Bytes held now through malloc and new (std::nothrow).
size_t memory_in_use();
/// From now on an allocation that would hold more than `bytes` in all
/// fails (SIZE_MAX: no limit, the default).
void set_memory_limit(size_t bytes);

/// The 16-bit offset that %p prints for a pointer: within a region given to
/// map_near_region, its place there; any other pointer gets one on first
/// sight, 16 bytes after the previous one, so runs repeat exactly.
uint16_t near_offset(const void* p);
/// Declares that the `size` bytes at `p` sit at `offset` of the data segment.
void map_near_region(const void* p, size_t size, uint16_t offset);

}  // namespace dos
