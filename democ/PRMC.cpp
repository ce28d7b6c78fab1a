// DEMOC: runs one example program of the C lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark.
#include <cstdint>

#include "dos/graphics.hpp"
#include "dos/lesson.hpp"
#include "lecciones.hpp"
#include "runner/lesson_table.hpp"

namespace democ {
#include "dos/lesson_api.inc"

const platform::tabla_de_lecciones<12> tabla_de_programas = {
    12,
    {
#include "tabla.inc"
    },
};

int programa_grafico(int leccion, int programa) {
  return (leccion == 5 && programa >= 4 && programa <= 7) || (leccion == 10 && programa == 5);
}

// A negative result of a registration ends the run: the message, a key, status 1.
void registrar(int resultado) {
  if (resultado >= 0) return;
  fprintf(stderr, "Error gráfico: %s\n\nPresiona una tecla para volver al magiro.", grapherrormsg(resultado));
  getch();
  exit(1);
}

void registrar_grafico() {
  registrar(registerfarbgidriver(CGA_driver_far));
  registrar(registerfarbgidriver(EGAVGA_driver_far));
  registrar(registerfarbgidriver(Herc_driver_far));
  registrar(registerfarbgidriver(ATT_driver_far));
  registrar(registerfarbgidriver(PC3270_driver_far));
  registrar(registerfarbgidriver(IBM8514_driver_far));
  registrar(registerfarbgifont(triplex_font_far));
  registrar(registerfarbgifont(small_font_far));
  registrar(registerfarbgifont(sansserif_font_far));
  registrar(registerfarbgifont(gothic_font_far));
}

}  // namespace democ

int main(int argc, char** argv) {
  return platform::ejecutar_programa(argc, argv, democ::tabla_de_programas, [](int16_t leccion, int16_t programa) {
    if (democ::programa_grafico(leccion, programa)) democ::registrar_grafico();
  });
}
