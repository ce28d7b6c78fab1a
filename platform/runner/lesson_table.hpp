// The launch table of a runner and the start that reads it, shared by DEMOC
// and DEMOCPP: they differ only in their tables and in what DEMOC does
// before a graphics program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runner/launch.hpp"

namespace platform {

/// One lesson: its program count and up to ten entry points in program order.
struct fila_de_leccion {
  int16_t programas;
  void (*entrada[10])();
};

/// A runner's table: the number of lessons and one row per lesson.
template <size_t N>
struct tabla_de_lecciones {
  int16_t lecciones;
  fila_de_leccion fila[N];
};

/// A runner's whole start: the command line checks, the screen, then
/// `antes(lesson, program)` if given, then the program. Returns the exit status.
template <size_t N>
int ejecutar_programa(int argc, char** argv, const tabla_de_lecciones<N>& tabla,
                      void (*antes)(int16_t, int16_t) = nullptr) {
  int16_t leccion, programa;
  if (!accept_lesson_command_line(
          argc, argv, tabla.lecciones, [&](int16_t l) { return tabla.fila[l - 1].programas; }, leccion,
          programa))
    return 0;
  if (antes) antes(leccion, programa);
  tabla.fila[leccion - 1].entrada[programa - 1]();
  return 0;
}

/// Says on the screen that a program of the table is not built yet, and waits for a key.
void programa_pendiente(int leccion, int programa);

}  // namespace platform
