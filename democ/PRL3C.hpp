// Lesson 3's sorting methods and searches over its vector of 100 integers,
// visible to the unit tests.
#pragma once

#include <cstdint>

namespace magiro::prl3c {

constexpr int16_t kElementos = 100;

/// The six sorting methods, ascending, over v[0..99]; equal elements are
/// never exchanged.
void ordenar_insercion_directa(int16_t v[]);
void ordenar_seleccion_directa(int16_t v[]);
void ordenar_burbuja(int16_t v[]);
void ordenar_sacudida(int16_t v[]);
/// Returns the number of passes made (one for a vector already in order).
int16_t ordenar_intercambio_con_test(int16_t v[]);
void ordenar_shell(int16_t v[]);

/// Index of the first element equal to x, or -1.
int16_t buscar_lineal_desordenado(const int16_t v[], int16_t x);
/// Scan of an ascending vector that stops at the first element not below x.
int16_t buscar_lineal_ordenado(const int16_t v[], int16_t x);
/// Binary search of an ascending vector.
int16_t buscar_binario(const int16_t v[], int16_t x);

}  // namespace magiro::prl3c
