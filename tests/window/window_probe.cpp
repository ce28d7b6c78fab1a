// A small program for the window tests: a text screen with every colour pair,
// box characters and accented letters, an echo of the keys typed, and on F2
// a graphics page written straight into the framebuffer (every palette
// colour, lines and a border). ESC ends it.
#include "core/machine.hpp"
#include "dos/lesson.hpp"
#include "runner/launch.hpp"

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

void draw_graphics_page() {
  platform::Machine& m = platform::machine();
  m.fb.width = 640;
  m.fb.height = 480;
  m.fb.palette = platform::kDosPalette;
  m.fb.pixels.assign(640 * 480, 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      uint8_t c = static_cast<uint8_t>(x / 40);  // sixteen bands
      if (y > 240 && (x + y) % 7 == 0) c = 15 - c;
      if (x == 0 || y == 0 || x == 639 || y == 479) c = 14;
      m.fb.pixels[y * 640 + x] = c;
    }
  m.mode = platform::VideoMode::Graphics;
  m.touch();
}

}  // namespace

int main() {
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
        platform::machine().mode = platform::VideoMode::Text;
        platform::machine().touch();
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
