// A small program for the window tests: a text screen with every colour pair,
// box characters and accented letters, an echo of the keys typed, and on F2
// a graphics page until the next key, on F3 the output of a command. ESC
// ends it.
#include "dos/graphics.hpp"
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::window_probe {

namespace {

void draw_text_page() {
  textattr(WHITE | BLUE << 4);
  clrscr();
  cputs("Prueba de la ventana: colores, cajas y acentos");
  for (int bg = 0; bg < 8; ++bg) {
    gotoxy(3, 3 + bg);
    for (int fg = 0; fg < 16; ++fg) {
      textattr(fg | bg << 4);
      cprintf(" %X%X", bg, fg);
    }
  }
  textattr(YELLOW | BLACK << 4);
  gotoxy(55, 3);
  cputs("╔══════╤═══╗");
  gotoxy(55, 4);
  cputs("║ caja │ ▒ ║");
  gotoxy(55, 5);
  cputs("╟──────┼───╢");
  gotoxy(55, 6);
  cputs("║ ░▓█▄ │ ≤ ║");
  gotoxy(55, 7);
  cputs("╚══════╧═══╝");
  textattr(LIGHTGREEN | BLACK << 4);
  gotoxy(3, 13);
  cputs("Acentos: áéíóú É ñÑ ¿¡ üÜ ç ß ±÷ ≥≤ ½¼ αßπΣµ°·");
  textattr(LIGHTRED | BLINK | BLACK << 4);
  gotoxy(3, 15);
  cputs("Parpadeo");
  textattr(LIGHTGRAY);
  gotoxy(3, 18);
  cputs("Teclas: ");
}

// A page drawn with the graphics library: bars of every colour, lines,
// circles, stroked and bitmap text, and console text over the picture.
void draw_graphics_page() {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  int w = getmaxx() + 1, h = getmaxy() + 1;
  int colors = getmaxcolor() + 1;
  for (int c = 0; c < colors; ++c) {
    setfillstyle(SOLID_FILL, c);
    bar(c * w / colors, 0, (c + 1) * w / colors - 1, h / 4);
  }
  setcolor(colors - 1);
  rectangle(0, 0, w - 1, h - 1);
  for (int i = 0; i < 12; ++i) line(w / 2, h / 2, i * w / 11, h - 1);
  circle(w / 4, h / 2, h / 6);
  setfillstyle(HATCH_FILL, colors > 2 ? 12 : 1);
  fillellipse(3 * w / 4, h / 2, w / 10, h / 8);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
  outtextxy(10, h / 4 + 10, "Gráficos: ¿sí?");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(10, h - 20, "Texto 8x8 ñ");
  gotoxy(30, 20);
  dos::printf("Texto sobre el dibujo");
}

}  // namespace

int run() {
  platform::prepare_screen();
  draw_text_page();
  for (;;) {
    int c = getch();
    if (c == 27) break;
    if (c == 0) {
      int scan = getch();
      if (scan == 60) {  // F2: the graphics page until the next key
        draw_graphics_page();
        getch();
        closegraph();
        continue;
      }
      if (scan == 61) {  // F3: a child program's output on the screen
        dos::system("echo Salida del programa hijo: ñandú, ¿sí?");
        continue;
      }
      cprintf("<%d>", scan);
    } else if (c < 32) {
      cprintf("^%c", c + 64);
    } else {
      putch(c);
    }
  }
  return 0;
}

}  // namespace magiro::window_probe

int main() { return magiro::window_probe::run(); }
