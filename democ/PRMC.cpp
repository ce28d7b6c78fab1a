// DEMOC: runs one example program of the C lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark. The lesson
// modules register their programs (magiro/lessons.hpp).
#include <cstdint>

#include "dos/lesson.hpp"
#include "magiro/lesson_table.hpp"

namespace magiro::prmc {

const platform::tabla_de_lecciones<12> tabla_de_programas = {12, {2, 2, 10, 6, 7, 10, 3, 3, 7, 6, 3, 3}};

int programa_grafico(int leccion, int programa) {
  return (leccion == 5 && programa >= 4 && programa <= 7) || (leccion == 10 && programa == 5);
}

// A negative result of a registration ends the run: the message, a key, status 1.
void registrar(int resultado) {
  if (resultado >= 0) return;
  fprintf(stderr, "Error gráfico: %s\n\nPresiona una tecla para volver al magiro.", grapherrormsg(resultado));
  getkey();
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

}  // namespace magiro::prmc

int main(int argc, char** argv) {
  using namespace magiro::prmc;
  return platform::ejecutar_programa(argc, argv, magiro::Runner::democ, tabla_de_programas,
                                     [](int16_t leccion, int16_t programa) {
                                       if (programa_grafico(leccion, programa)) registrar_grafico();
                                     });
}
