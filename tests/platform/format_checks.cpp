// Each CASE is a call that the typed printf and scanf must refuse at compile
// time (and, last, an include of the model that a lesson cannot reach);
// CASE 0 is the control that must compile.
#include <cstdint>

#include "dos/conio.hpp"
#include "dos/stdio.hpp"

void calls() {
  [[maybe_unused]] int16_t i = 0;
  [[maybe_unused]] int32_t l = 0;
  [[maybe_unused]] char c = 0;
  [[maybe_unused]] char word[4];
  [[maybe_unused]] double d = 0;
#if CASE == 0
  dos::printf("%d %ld %u %c %s %p %f %Lg %5.2e %-*d %%\n", i, l, 7u, 'x', "s", word, d, 1.0L, 2.0, 3, i);
  dos::scanf("%d %ld %3s %c %lf %*d %[a-z]", &i, &l, word, &c, &d, word);
  dos::cprintf("%d", i);
  const char* runtime = "%d";
  dos::printf(runtime, 1.5);  // not a literal: checked when it runs
#elif CASE == 1
  dos::printf("%d", 1.5);
#elif CASE == 2
  dos::printf("%s", 5);
#elif CASE == 3
  dos::printf("%d %d", 1);
#elif CASE == 4
  dos::printf("%d", 1, 2);
#elif CASE == 5
  dos::scanf("%d", &c);
#elif CASE == 6
  dos::scanf("%ld", &i);
#elif CASE == 7
  dos::scanf("%8s", word);
#elif CASE == 8
  dos::scanf("%d", i);
#elif CASE == 9
  dos::fprintf(stderr, "%f", 3);
#elif CASE == 10
  dos::printf("%k", 3);
#endif
}

#if CASE == 11
#include "core/machine.hpp"
#endif

void more() {
}
