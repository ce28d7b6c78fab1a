// Lesson 12's expression evaluator, maze and program timer, visible to the
// unit tests.
#pragma once

#include <cstdint>

#include "dos/float80.hpp"

namespace magiro::prl12c {

// ------------------------------------------------------------ evaluator

/// What evaluar gives for a text that has a value.
constexpr int16_t kSinError = -1;
/// Evaluates the expression `texto` (its first 255 characters, as the
/// program's line holds them) into *resultado. The number of the first error
/// found (0 to 19), or kSinError.
int16_t evaluar(const char* texto, dos::long_double* resultado);
/// The message of error `numero` (code page 437).
const char* mensaje_de_error(int16_t numero);

// ------------------------------------------------------------ maze

constexpr int16_t kFilas = 25, kColumnas = 81;
using tipo_posicion = uint8_t;
/// The cells: free, wall, exit, visited.
enum : tipo_posicion { kLibre = 0, kMuro = 1, kSalida = 2, kVisitada = 3 };
/// Rows 1 to 24 and columns 1 to 80 are the screen's; row and column 0 are not used.
using tipo_laberinto = tipo_posicion[kFilas][kColumnas];

/// Walls round the border, random inner cells, four exits and a free start.
void formar_laberinto_aleatorio(tipo_laberinto laberinto, int16_t* x, int16_t* y);
/// The mouse's search from (x, y), drawn on the screen; true when it got out.
bool buscar_salida(tipo_laberinto laberinto, int16_t* x, int16_t* y);

// ------------------------------------------------------------ timer

/// Runs the command line and writes how long it took.
void ejecutar(const char* orden);

}  // namespace magiro::prl12c
