// A program for the recording tests: text, then three graphics pictures
// each followed by a key wait, then text again.
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::record_probe {

void run() {
  printf("Antes de los gráficos\n");
  getch();
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  for (int i = 0; i < 3; ++i) {
    setcolor(i + 1);
    setfillstyle(SOLID_FILL, i + 9);
    bar(40 + 100 * i, 40, 120 + 100 * i, 200);
    circle(320, 300, 30 + 40 * i);
    outtextxy(10, 10 + 12 * i, "Dibujo");
    getch();
  }
  closegraph();
  printf("Después de los gráficos");
  getch();
}

}  // namespace magiro::record_probe

int main() {
  platform::prepare_screen();
  magiro::record_probe::run();
  return 0;
}
