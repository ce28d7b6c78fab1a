// Lesson code as a writer would plausibly put it, each PROBE a case that
// the build refuses, by the compiler (on the lesson API, with the lesson
// modules' flags) or by the lesson check (scripts/check_lessons.py); PROBE 0
// is the control that both accept. The table of cases is in CMakeLists.txt.
#include <csignal>

#include "dos/lesson.hpp"

// A system header after the lesson API still compiles: the host's limits
// are gone, not its headers.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace magiro::probe {

const char formato[] = "%d\n";  // a const array: checked when the call runs

void error_de_coma_flotante(int) {}  // the host's signal handler

int matherr(math_exception*) { return 1; }  // the host's hook

constexpr int16_t kLado = 8;

// Written for any type: the arguments' types are the caller's.
template <class T>
T mayor(T a, T b) {
  return a < b ? b : a;
}

void exacto(int32_t) {}

void control() {
  set_matherr(matherr);
  for (int16_t d = 2; d <= 2 * kLado; ++d) printf("%d", mayor(d, kLado));  // folded when compiled
  exacto(int32_t(kLado) * kLado);
  int16_t x = limits::int_max;
  x = int16_t(x + 1);  // the model's wrap, written out
  if (x < 0) printf("%d\n", x);
  const int16_t a = 200, b = 200;
  const int32_t exacto = int32_t(a) * b, modelo = int16_t(a * b);
  printf("%ld %ld\n", exacto, modelo);
  uint16_t v = limits::uint_max;
  ++v;
  int32_t h = limits::long_max;
  printf("%u %ld %d %d\n", v, h, type_sizes::int_, type_sizes::long_);
  printf("%d %d\n", limits::int_max, kRandMax);
  const int32_t r = int32_t(rand()) * 10 / (kRandMax + 1L);
  printf("%ld\n", r);
  int16_t e;
  uint16_t u;
  int32_t l;
  uint32_t ul;
  cin >> e >> u >> l >> ul;
  char linea[20];
  fgets(linea, 80, stdin);  // bounded by the array
  printf(formato, x);
  signal(SIGFPE, error_de_coma_flotante);
  int tecla = getkey();  // a key code, as the key readers give it
  while (tecla != kEsc) tecla = getkey();
  const std::vector<int16_t> valores{1, 2, 3};
  printf("%d\n", *std::max_element(valores.begin(), valores.end()));
}

#if PROBE == 1
// The host's int: x < 0 is false where the model's x has wrapped.
void p() {
  int x = 32767;
  x = x + 1;
  if (x < 0) printf("%d", x);
}
#elif PROBE == 2
// The product kept in 32 bits: 40000, where the model gives -25536.
void p() {
  int16_t a = 200, b = 200;
  int32_t q = a * b;
  printf("%ld", q);
}
#elif PROBE == 3
void p() {
  unsigned v = 65535;
  v++;
  printf("%u", v);
}
#elif PROBE == 4
void p() {
  long h = 2147483647L;
  h++;
  printf("%ld", h);
}
#elif PROBE == 5
// The host's sizes, 4 and 8.
void p() { printf("%d %d", int16_t(sizeof(int)), int16_t(sizeof(long))); }
#elif PROBE == 6
void p() { printf("%d %d", INT_MAX, 0); }
#elif PROBE == 7
void p() { printf("%d", RAND_MAX); }
#elif PROBE == 8
// Always 0 on the host: its RAND_MAX is another generator's.
void p() { printf("%ld", rand() * 10 / (RAND_MAX + 1L)); }
#elif PROBE == 9
// The generator's range, but the product is kept in a long.
void p() { printf("%ld", rand() * 10 / (kRandMax + 1L)); }
#elif PROBE == 10
// cin would keep 40000 where printf("%d") shows -25536.
void p() {
  int x;
  cin >> x;
  printf("%d", x);
}
#elif PROBE == 11
// No integer of the model has 64 bits.
void p() {
  int64_t g = 0;
  cin >> g;
}
#elif PROBE == 12
// An auto that stands for the host's int.
void p() {
  const int16_t a = 3;
  auto doble = a * 2;
  printf("%d", int16_t(doble));
}
#elif PROBE == 13
// A library result narrowed without saying so.
void p() {
  int16_t ancho = getmaxx();
  printf("%d", ancho);
}
#elif PROBE == 14
// A key variable that holds more than keys.
void p() {
  int tecla = getkey();
  tecla = tecla * 2;
  printf("%d", int16_t(tecla));
}
#elif PROBE == 15
void p() { printf("%d", int16_t(sizeof(long double))); }
#elif PROBE == 17
// A product passed unwrapped where a long is taken.
void exacto(int32_t);
void p(int16_t a, int16_t b) { exacto(a * b); }
#elif PROBE == 18
// A product compared unwrapped: the model's n * n wrapped first.
void p(int16_t n) {
  for (int16_t k = 1; k <= n * n; ++k) printf("%d", k);
}
#endif

}  // namespace magiro::probe

#if PROBE == 16
// Outside namespace magiro, where the host's printf and none of the model's
// rules apply.
int fuera = 1;
#endif
