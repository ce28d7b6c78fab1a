// DEMOCPP: runs one example program of the C++ lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark.
#include <cstdint>

#include "dos/lesson.hpp"
#include "lecciones.hpp"
#include "runner/launch.hpp"

namespace democpp {

struct fila_de_leccion {
  int16_t programas;
  void (*entrada[10])();
};

struct tabla_de_lecciones {
  int16_t lecciones;
  fila_de_leccion fila[8];
};

const tabla_de_lecciones tabla_de_programas = {
    8,
    {
#include "tabla.inc"
    },
};

void programa_pendiente(int leccion, int programa) {
  dos::printf("El programa %d de la lección %d todavía no está construido en esta versión.\n", programa,
              leccion);
  dos::printf("\nPulsa una tecla para volver.");
  getch();
}

}  // namespace democpp

int main(int argc, char** argv) {
  using namespace democpp;
  int16_t leccion, programa;
  if (!platform::accept_lesson_command_line(
          argc, argv, tabla_de_programas.lecciones,
          [](int16_t l) { return tabla_de_programas.fila[l - 1].programas; }, leccion, programa))
    return 0;
  tabla_de_programas.fila[leccion - 1].entrada[programa - 1]();
  return 0;
}
