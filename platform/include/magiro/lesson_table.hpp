// The launch table of a runner and the start that reads it, shared by DEMOC
// and DEMOCPP. The table holds the number of lessons and the program count
// of each; the entry points are those that the lesson modules register
// (magiro/lessons.hpp), one for every counted program: the start refuses to
// run a build whose registrations do not fill the table.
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

}  // namespace platform
