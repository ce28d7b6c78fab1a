#include "leer.hpp"

#include "dos/lesson.hpp"

namespace democ {
#include "dos/lesson_api.inc"

namespace {

// On a matching failure the offending characters are still waiting: drop
// them up to the newline, which stays, as it would after a number that was
// read (a program that ends with getchar sees the same line end either way).
// At end of file nothing is waiting and the next read takes new keys.
template <typename T>
T leer(const char* formato) {
  T valor = 0;
  const int leidos = scanf(formato, &valor);
  if (leidos == 1) return valor;
  if (leidos != EOF) scanf("%*[^\n]");
  return 0;
}

}  // namespace

int16_t leer_entero() { return leer<int16_t>("%d"); }

uint16_t leer_direccion() { return leer<uint16_t>("%p%*c"); }

}  // namespace democ
