// Lesson 3: six sorting methods and three searches over a vector of 100
// integers, and a screen of random binary digits. The vector is filled from
// the unseeded generator, so every run (and every program) shows the same
// data. randomize and random are the platform's, which computes them exactly
// as this lesson defines them.
#include "PRL3C.hpp"

#include "dos/lesson.hpp"

namespace magiro::prl3c {
namespace {

// Runs sorting and searching methods over one fixed-size vector through two shared drivers. The
// sorting driver fills a local vector, prints it, has the method passed to it sort it in place and
// prints it again; the search driver fills a vector, picks a value and reports the index returned.
// The methods take no length: they rely on kElementos and on this last index, so a caller must
// pass a full vector. The numbered programs mostly just pair a title with a method, and the last
// one prints random digits instead.
constexpr int16_t kUltimo = kElementos - 1;

void intercambiar(int16_t& a, int16_t& b) {
  const int16_t t = a;
  a = b;
  b = t;
}

void rellenar_aleatorio(int16_t v[]) {
  for (int16_t i = 0; i < kElementos; ++i) v[i] = int16_t(rand() % 1000);
}

// Gives 0, 2, 4 up to 198: already ascending, which the ordered and binary searches need.
void rellenar_fijo(int16_t v[]) {
  for (int16_t i = 0; i < kElementos; ++i) v[i] = int16_t(2 * i);
}

void escribir(const int16_t v[]) {
  for (int16_t i = 0; i < kElementos; ++i) printf("%d\t", v[i]);
}

void programa_de_ordenacion(const char* titulo, void (*metodo)(int16_t[])) {
  int16_t v[kElementos];
  printf("%s", titulo);
  rellenar_aleatorio(v);
  printf("\n   Vector desordenado:\n");
  escribir(v);
  metodo(v);
  printf("\n   Vector ordenado:\n");
  escribir(v);
  getchar();
}

void programa_de_busqueda(const char* titulo, bool aleatorio, int16_t (*buscar)(const int16_t[], int16_t)) {
  int16_t v[kElementos];
  int16_t x;
  printf("%s", titulo);
  if (aleatorio) {
    rellenar_aleatorio(v);
    // Drawn after the vector's 100 values from the same sequence, so the value may well be absent
    // from the vector.
    x = int16_t(rand() % 1000);
  } else {
    rellenar_fijo(v);
    // The value 50 is even and below 198, so it is present, at index 25.
    x = kElementos / 2;
  }
  printf("\n\nVector:\n");
  escribir(v);
  printf("\nValor a buscar: %d", x);
  const int16_t k = buscar(v, x);
  if (k >= 0)
    printf("\n\nValor %d encontrado en índice %d (recordar que empieza en 0).", x, k);
  else
    printf("\n\nNo existe el valor %d en el vector.", x);
  getchar();
}

}  // namespace

void ordenar_insercion_directa(int16_t v[]) {
  for (int16_t i = 1; i <= kUltimo; ++i) {
    const int16_t x = v[i];
    int16_t j = int16_t(i - 1);
    // The scan stops at j = 0 even when v[0] is still greater than x, so j never goes negative;
    // the test after the loop settles that last element. With 5, 3 the loop body never runs, then
    // 5 moves to index 1 and 3 goes to index 0.
    while (v[j] > x && j > 0) {
      v[j + 1] = v[j];
      --j;
    }
    if (v[j] > x) {
      v[j + 1] = v[j];
      v[j] = x;
    } else {
      v[j + 1] = x;
    }
  }
}

// k and x follow the smallest element of the unsorted tail; the strict comparison keeps the first
// of several equal ones. When v[i] is already the smallest, k stays at i and the two writes put
// back the same value.
void ordenar_seleccion_directa(int16_t v[]) {
  for (int16_t i = 0; i < kUltimo; ++i) {
    int16_t k = i;
    int16_t x = v[i];
    for (int16_t j = int16_t(i + 1); j <= kUltimo; ++j) {
      if (v[j] < x) {
        k = j;
        x = v[j];
      }
    }
    v[k] = v[i];
    v[i] = x;
  }
}

// Each pass carries the largest element of v[0..i+1] to v[i+1], so the next pass can end one place
// earlier.
void ordenar_burbuja(int16_t v[]) {
  for (int16_t i = kUltimo - 1; i >= 0; --i)
    for (int16_t j = 0; j <= i; ++j)
      if (v[j] > v[j + 1]) intercambiar(v[j], v[j + 1]);
}

// The elements still unsettled are v[izquierda-1..derecha]. The downward pass brings their
// smallest to the left end and the upward pass their largest to the right end, and each bound
// closes in after its own pass.
void ordenar_sacudida(int16_t v[]) {
  int16_t izquierda = 1, derecha = kUltimo;
  do {
    for (int16_t j = derecha; j >= izquierda; --j)
      if (v[j - 1] > v[j]) intercambiar(v[j - 1], v[j]);
    ++izquierda;
    for (int16_t j = izquierda; j <= derecha; ++j)
      if (v[j - 1] > v[j]) intercambiar(v[j - 1], v[j]);
    --derecha;
  } while (izquierda <= derecha);
}

int16_t ordenar_intercambio_con_test(int16_t v[]) {
  int16_t i = 0;
  bool cambiado;
  do {
    ++i;
    cambiado = false;
    // Pass i leaves its smallest remaining element at v[i-1], so later passes stop short of it. A
    // strictly descending vector swaps in passes 1 to 99 and needs a 100th, empty pass to see no
    // change, so the result is 100.
    for (int16_t j = kUltimo; j >= i; --j) {
      if (v[j - 1] > v[j]) {
        intercambiar(v[j - 1], v[j]);
        cambiado = true;
      }
    }
  } while (cambiado && i <= kUltimo);
  return i;
}

// The gaps are 49, 24, 12, 6, 3 and 1, each repeated until a pass makes no exchange. The final gap
// of 1 compares neighbours, which is what guarantees full order. The comparison must stay strict:
// exchanging equal elements would keep cambiado true for ever.
void ordenar_shell(int16_t v[]) {
  int16_t salto = kUltimo;
  do {
    salto /= 2;
    bool cambiado;
    do {
      cambiado = false;
      for (int16_t i = 0; i + salto <= kUltimo; ++i) {
        if (v[i] > v[i + salto]) {
          intercambiar(v[i], v[i + salto]);
          cambiado = true;
        }
      }
    } while (cambiado);
  } while (salto > 1);
}

int16_t buscar_lineal_desordenado(const int16_t v[], int16_t x) {
  int16_t i = 0;
  while (i <= kUltimo && v[i] != x) ++i;
  // An index of 100 means the scan ran off the end without a match.
  return i <= kUltimo ? i : int16_t(-1);
}

int16_t buscar_lineal_ordenado(const int16_t v[], int16_t x) {
  int16_t i = 0;
  while (i <= kUltimo && v[i] < x) ++i;
  // The bound is tested again first because the scan may have ended at index 100, where there is
  // no element to compare.
  return i <= kUltimo && v[i] == x ? i : int16_t(-1);
}

// Moving a bound past centro shrinks the range at every miss, so an absent value ends with bajo
// above alto. Looking for 50 in 0, 2, ..., 198 probes indices 49, 24, 36, 30, 27 and 25. Among
// duplicates it returns whichever is probed first.
int16_t buscar_binario(const int16_t v[], int16_t x) {
  int16_t bajo = 0, alto = kUltimo, centro = 0;
  bool encontrado = false;
  while (!encontrado && bajo <= alto) {
    centro = int16_t((bajo + alto) / 2);
    if (x < v[centro])
      alto = int16_t(centro - 1);
    else if (v[centro] < x)
      bajo = int16_t(centro + 1);
    else
      encontrado = true;
  }
  return encontrado ? centro : int16_t(-1);
}

void prlec3_1() {
  programa_de_ordenacion("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE INSERCION DIRECTA:",
                         ordenar_insercion_directa);
}

void prlec3_2() {
  programa_de_ordenacion("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE SELECCION DIRECTA:",
                         ordenar_seleccion_directa);
}

void prlec3_3() {
  programa_de_ordenacion("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE LA BURBUJA:", ordenar_burbuja);
}

void prlec3_4() {
  programa_de_ordenacion("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE LA SACUDIDA:",
                         ordenar_sacudida);
}

void prlec3_5() {
  // The driver takes a method returning void, so the lambda drops the pass count.
  programa_de_ordenacion("ORDENACION POR EL METODO DE INTERCAMBIO CON TEST DE COMPROBACION:",
                         [](int16_t v[]) { ordenar_intercambio_con_test(v); });
}

void prlec3_6() { programa_de_ordenacion("ORDENACION POR EL METODO SHELL:", ordenar_shell); }

void prlec3_7() {
  programa_de_busqueda("BUSQUEDA LINEAL EN UN VECTOR DESORDENADO:", true, buscar_lineal_desordenado);
}

void prlec3_8() {
  programa_de_busqueda("BUSQUEDA LINEAL EN UN VECTOR ORDENADO:", false, buscar_lineal_ordenado);
}

void prlec3_9() { programa_de_busqueda("BUSQUEDA BINARIA EN UN VECTOR ORDENADO:", false, buscar_binario); }

void prlec3_10() {
  randomize();
  // 1920 digits fill 24 rows of 80 columns.
  for (int16_t i = 0; i < 24 * 80; ++i) printf("%d", random(2));
  getchar();
}

const LessonPrograms programas{
    Runner::democ,
    3,
    {prlec3_1, prlec3_2, prlec3_3, prlec3_4, prlec3_5, prlec3_6, prlec3_7, prlec3_8, prlec3_9, prlec3_10}};

}  // namespace magiro::prl3c
