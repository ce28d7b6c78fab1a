// C++ lesson 2: 200 random quotients sorted with a recursive quicksort on
// float pointers.
#include "PRL2CPP.hpp"

#include <cstddef>
#include <iostream>
#include <new>

#include "dos/lesson.hpp"

namespace magiro::prl2cpp {
namespace {

void inicializar_numeros_aleatorios() { srand(uint16_t(time(nullptr))); }

// A number from 1 to n.
uint16_t aleatorio(uint16_t n) { return uint16_t(uint16_t(rand()) % n + 1); }

void visualizar_datos(float* datos, const int16_t n) {
  for (int16_t i = 0; i < n; ++i) cout << datos[i] << ' ';
}

}  // namespace

void intercambiar(float& a, float& b) {
  const float t = a;
  a = b;
  b = t;
}

// Positions are kept as offsets from izq: the right-hand scan may step to
// just before izq, which a pointer may not do.
float* particion(float* izq, float* der) {
  std::ptrdiff_t i = 0, d = der - izq;
  const float pivote = izq[i + (d - i) / 2];
  while (i <= d) {
    while (izq[i] < pivote) ++i;
    while (izq[d] > pivote) --d;
    if (i <= d) {
      intercambiar(izq[i], izq[d]);
      ++i;
      --d;
    }
  }
  return izq + i;
}

void quick_sort(float* izq, float* der) {
  if (izq < der) {
    float* p = particion(izq, der);
    quick_sort(izq, p - 1);
    quick_sort(p, der);
  }
}

void prlec2_1() {
  constexpr int16_t kCuantos = 200;
  float* datos = new (std::nothrow) float[kCuantos];
  if (datos == nullptr) {
    cout << "Memoria insuficiente." << '\n';
    getkey();
    return;
  }
  inicializar_numeros_aleatorios();
  for (int16_t i = 0; i < kCuantos; ++i) {
    const uint16_t a = aleatorio(10000);
    const uint16_t b = aleatorio(10000);
    datos[i] = float(a) / float(b);
  }
  quick_sort(datos, datos + kCuantos - 1);
  visualizar_datos(datos, kCuantos);
  delete[] datos;
  getkey();
}

const LessonPrograms programas{Runner::democpp, 2, {prlec2_1}};

}  // namespace magiro::prl2cpp
