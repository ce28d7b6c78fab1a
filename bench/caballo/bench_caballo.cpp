// The knight's tour of DEMOC (lesson 6, program 7) as a benchmark child:
// a 7x7 board from (1, 1), a search that runs far longer than any
// measurement, so that it ends only by ESC. The three answers wait in the
// keyboard buffer before the program starts, so the search begins at once.
//
// On BENCH_RESULT_FD it writes "start <us> <cpu us>" before the program,
// and at exit (ESC ends DEMOC with status 1) "done <us> <moves> <cpu us>",
// the moves read back from the counter line on the screen. Times are
// CLOCK_MONOTONIC microseconds, shared with the driver (run_bench.py), and
// the processor time of the whole process (its threads included).
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/conio.hpp"
#include "magiro/launch.hpp"
#include "magiro/lessons.hpp"

namespace {

unsigned long long us_of(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<unsigned long long>(ts.tv_sec) * 1000000u +
         static_cast<unsigned long long>(ts.tv_nsec) / 1000u;
}

void report(const char* line) {
  if (const char* fd = std::getenv("BENCH_RESULT_FD")) (void)!::write(std::atoi(fd), line, std::strlen(line));
}

// The counter line ends with a carriage return: the cursor is on its row.
void report_end() {
  const unsigned long long t = us_of(CLOCK_MONOTONIC), cpu = us_of(CLOCK_PROCESS_CPUTIME_ID);
  char cells[2 * 80];
  const int row = dos::wherey();
  dos::gettext(1, row, 80, row, cells);
  char text[81];
  for (int i = 0; i < 80; ++i) text[i] = cells[2 * i];
  text[80] = '\0';
  const char* colon = std::strstr(text, "(ESC para salir): ");
  const long long moves = colon ? std::atoll(colon + std::strlen("(ESC para salir): ")) : -1;
  char line[96];
  std::snprintf(line, sizeof line, "done %llu %lld %llu\n", t, moves, cpu);
  report(line);
}

}  // namespace

int main() {
  platform::prepare_screen();
  std::atexit(report_end);
  // ungetch puts each key ahead of the others: the program reads 7, 1, 1.
  dos::ungetch('1');
  dos::ungetch('1');
  dos::ungetch('7');
  char line[64];
  std::snprintf(line, sizeof line, "start %llu %llu\n", us_of(CLOCK_MONOTONIC),
                us_of(CLOCK_PROCESS_CPUTIME_ID));
  report(line);
  magiro::find_program(magiro::Runner::democ, 6, 7)();
  return 0;
}
