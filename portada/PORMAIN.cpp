// PORTADA: the course's title screen. Random coloured spirals with the title,
// one every 4 seconds, until a key is pressed; the key stays unread for the
// program that MAGIRO.EXE runs next.
#include <cstdint>

#include "PORGRAF.hpp"
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::portada {

void error_grafico(int codigo) {
  fprintf(stderr, "Error gráfico: %s\n\nPresiona una tecla para salir de este programa.\n",
          grapherrormsg(codigo));
  getch();
  exit(1);
}

void registrar(int resultado) {
  if (resultado < 0) error_grafico(resultado);
}

void registrar_graficos() {
  registrar(registerbgidriver(CGA_driver));
  registrar(registerbgidriver(EGAVGA_driver));
  registrar(registerbgidriver(Herc_driver));
  registrar(registerbgidriver(ATT_driver));
  registrar(registerbgidriver(PC3270_driver));
  registrar(registerbgidriver(IBM8514_driver));
  registrar(registerfarbgifont(triplex_font_far));
}

void hacer_portada() {
  registrar_graficos();
  int controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  int resultado = graphresult();
  if (resultado != grOk) error_grafico(resultado);
  randomize();
  do {
    dibujar_espiral();
    time_t fin = time(nullptr) + 4;
    // Polled as the original did, with a short rest so the host's processor
    // is not kept busy for the whole wait.
    while (!kbhit() && time(nullptr) < fin) delay(10);
  } while (!kbhit());
  closegraph();  // the key is left in the keyboard buffer
}

}  // namespace magiro::portada

int main(int argc, char** argv) {
  if (!platform::check_launch_mark(argc, argv, 2)) return 0;
  // kbhit only looks: the key that ends the title belongs to the next program.
  platform::prepare_screen();
  platform::leave_keys_in_host();
  magiro::portada::hacer_portada();
  return 0;
}
