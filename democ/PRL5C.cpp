// Lesson 5, text programs: the towers of Hanoi, every permutation of a
// vector, and quicksort of the lesson-3 vector. The two programs whose output
// can be long pause every 24 lines; ESC there ends the run with status 0.
#include "PRL5C.hpp"

#include "dos/lesson.hpp"

namespace magiro::prl5c {
namespace {

// Both counters live for the whole run and wrap at 65536 as on DOS.
uint16_t movimientos = 0;
uint16_t permutaciones = 0;

constexpr int16_t kLineasPorPagina = 24;

// Counts one more line; before every 24th the user may leave with ESC. The
// prompt line is then blanked so that the next line is written over it.
void pausa_de_pagina(uint16_t& contador) {
  ++contador;
  if (contador % kLineasPorPagina != 0) return;
  static const char kPregunta[] = "Pulsa la tecla ESCAPE para salir o cualquier otra tecla para continuar.";
  printf("%s", kPregunta);
  if (getkey() == kEsc) exit(0);
  putchar('\r');
  for (size_t i = 0; i + 1 < sizeof kPregunta; ++i) putchar(' ');
  putchar('\r');
}

void mover_un_disco(char origen, char destino) {
  pausa_de_pagina(movimientos);
  printf("Movimiento %2u: %c --> %c\n", movimientos, origen, destino);
}

void mover_varios_discos(int16_t n, char origen, char destino, char auxiliar) {
  if (n <= 0) return;
  mover_varios_discos(int16_t(n - 1), origen, auxiliar, destino);
  mover_un_disco(origen, destino);
  mover_varios_discos(int16_t(n - 1), auxiliar, destino, origen);
}

// The recursion is as deep as the number of disks, and 16-bit counts reach
// 32767. The moves of n disks from a to c begin with all the moves of n - 2
// disks from a to c (two levels of the recursion name the pegs the same way),
// so a count above the bound is replaced by the largest count of the same
// parity within it: the output is identical for the first 2^61 - 1 moves, far
// more than any run can show, and the stack stays small.
constexpr int16_t kMaximoDiscos = 62;

int16_t discos_a_mover(int16_t n) {
  if (n <= kMaximoDiscos) return n;
  return (n - kMaximoDiscos) % 2 == 0 ? kMaximoDiscos : int16_t(kMaximoDiscos - 1);
}

constexpr int16_t kMaximoElementos = 100;

void rellenar_vector(int16_t* v) {
  do {
    printf("\nIntroduce número de elementos de vector (1-%d): ", kMaximoElementos);
    v[0] = read_int();
  } while (v[0] < 1 || v[0] > kMaximoElementos);
  printf("\nIntroduce los %d elementos a permutar: ", v[0]);
  for (int16_t i = 1; i <= v[0]; ++i) v[i] = read_int();
  putchar('\n');
}

void escribir_vector(const int16_t* v) {
  pausa_de_pagina(permutaciones);
  printf("Permutación %2u: ", permutaciones);
  for (int16_t i = 1; i <= v[0]; ++i) printf("%d ", v[i]);
  putchar('\n');
}

void intercambiar(int16_t* a, int16_t* b) {
  const int16_t t = *a;
  *a = *b;
  *b = t;
}

void permutar(int16_t* v, int16_t n) {
  if (n <= 1) {
    escribir_vector(v);
    return;
  }
  for (int16_t i = 1; i <= n; ++i) {
    intercambiar(&v[i], &v[n]);
    permutar(v, int16_t(n - 1));
    intercambiar(&v[i], &v[n]);
  }
}

constexpr int16_t kElementosRapida = 100;

void escribir(const int16_t* v) {
  for (int16_t i = 0; i < kElementosRapida; ++i) printf("%d\t", v[i]);
}

}  // namespace

void ordenar(int16_t* v, int16_t izq, int16_t der) {
  int16_t i = izq, j = der;
  const int16_t x = v[(izq + der) / 2];
  do {
    while (v[i] < x && i < der) ++i;
    while (v[j] > x && j > izq) --j;
    if (i <= j) {
      intercambiar(&v[i], &v[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (izq < j) ordenar(v, izq, j);
  if (i < der) ordenar(v, i, der);
}

void prlec5_1() {
  puts("TORRES DE HANOI");
  printf("\nIntroduce número de discos a mover: ");
  const int16_t n = read_int();
  putchar('\n');
  mover_varios_discos(discos_a_mover(n), 'a', 'c', 'b');
  printf("\nPulsa cualquier tecla para finalizar.");
  getkey();
}

void prlec5_2() {
  int16_t v[kMaximoElementos + 1];
  puts("PERMUTACIONES");
  rellenar_vector(v);
  permutar(v, v[0]);
  printf("\nPulsa cualquier tecla para finalizar.");
  getkey();
}

void prlec5_3() {
  int16_t v[kElementosRapida];
  printf("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE ORDENACION RAPIDA:");
  for (int16_t i = 0; i < kElementosRapida; ++i) v[i] = int16_t(rand() % 1000);
  printf("\n   Vector desordenado:\n");
  escribir(v);
  ordenar(v, 0, kElementosRapida - 1);
  printf("\n   Vector ordenado:\n");
  escribir(v);
  getkey();
}

const LessonPrograms programas{Runner::democ, 5, {prlec5_1, prlec5_2, prlec5_3}};

}  // namespace magiro::prl5c
