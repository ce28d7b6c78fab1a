// DEMOC: runs one example program of the C lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark.
#include <cstdint>

#include "dos/lesson.hpp"
#include "lecciones.hpp"
#include "runner/lesson_table.hpp"

namespace democ {

const platform::tabla_de_lecciones<12> tabla_de_programas = {
    12,
    {
#include "tabla.inc"
    },
};

int programa_grafico(int leccion, int programa) {
  return (leccion == 5 && programa >= 4 && programa <= 7) || (leccion == 10 && programa == 5);
}

void registrar_grafico() {}

}  // namespace democ

int main(int argc, char** argv) {
  return platform::ejecutar_programa(argc, argv, democ::tabla_de_programas, [](int16_t leccion, int16_t programa) {
    if (democ::programa_grafico(leccion, programa)) democ::registrar_grafico();
  });
}
