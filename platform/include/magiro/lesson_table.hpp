// The launch table of a runner and the start that reads it, shared by DEMOC
// and DEMOCPP. The table holds the number of lessons and the program count
// of each; the entry points are those that the lesson modules register
// (magiro/lessons.hpp), and a program that no module brings says on the
// screen that it is not built yet.
#pragma once

#include <cstddef>
#include <cstdint>

#include "magiro/launch.hpp"
#include "magiro/lessons.hpp"

namespace platform {

/// A runner's table: the number of lessons and each one's program count.
template <size_t N>
struct tabla_de_lecciones {
  int16_t lecciones;
  int16_t programas[N];
};

/// A runner's whole start: the command line checks, the screen, then
/// `antes(lesson, program)` if given, then the program. Returns the exit status.
int ejecutar_programa(int argc, char** argv, magiro::Runner runner, int16_t lecciones,
                      const int16_t* programas, void (*antes)(int16_t, int16_t));

template <size_t N>
int ejecutar_programa(int argc, char** argv, magiro::Runner runner, const tabla_de_lecciones<N>& tabla,
                      void (*antes)(int16_t, int16_t) = nullptr) {
  return ejecutar_programa(argc, argv, runner, tabla.lecciones, tabla.programas, antes);
}

/// Says on the screen that a program of the table is not built yet, and waits for a key.
void programa_pendiente(int leccion, int programa);

}  // namespace platform
