// PORTADA: the course's title screen. Random coloured spirals with the title,
// one every 4 seconds, until a key is pressed; the key stays unread for the
// program that MAGIRO.EXE runs next.
#include <cstdint>

#include "PORGRAF.hpp"
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::portada {

void error_grafico(int16_t codigo) {
  fprintf(stderr, "Error gráfico: %s\n\nPresiona una tecla para salir de este programa.\n",
          grapherrormsg(codigo));
  getch();
  exit(1);
}

// A negative result of a registration is an error code.
void registrar(int16_t resultado) {
  if (resultado < 0) error_grafico(resultado);
}

void registrar_graficos() {
  for (const unsigned char* controlador :
       {CGA_driver, EGAVGA_driver, Herc_driver, ATT_driver, PC3270_driver, IBM8514_driver})
    registrar(int16_t(registerbgidriver(controlador)));
  registrar(int16_t(registerfarbgifont(triplex_font_far)));
}

void hacer_portada() {
  registrar_graficos();
  int16_t controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  const int16_t resultado = int16_t(graphresult());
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
