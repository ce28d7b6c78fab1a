// Lesson 10, programs 4 to 6: text windows (frames, clearing, line insertion
// and deletion, cursor shapes, screen rectangles), a browser of the graphics
// library's functions, and a hexadecimal file lister. Each program keeps to
// a block of its own below, with its own registration.
#include "dos/lesson.hpp"

// ---------------------------------------------------- program 4: windows

namespace magiro::prl10_2c {
namespace {

namespace texto_ventanas {
constexpr char bordes[] = "  Los cuatro * marcan los bordes de la ventana de texto definida.";
constexpr char borrar_linea[] = "\n\n\rPulsa una tecla para borrar esta línea con delline().";
constexpr char insertada[] = "\n\n\rEsta línea ha sido insertada con la función insline().";
constexpr char retorno[] = "\r";
constexpr char borrada[] = "\rLínea borrada con clreol(): no desplaza líneas.";
constexpr char borrar_pantalla[] = "\n\n\rPulsa una tecla para borrar pantalla.";
constexpr char cursor_normal[] = "\n\rCursor normal ";
constexpr char cursor_solido[] = "\n\rCursor sólido ";
constexpr char cursor_invisible[] = "\n\rCursor invisible ";
constexpr char mover[] = "Pulsa una tecla para mover recuadro (3,3,10,10) a (20,5)";
constexpr char copiar[] = "\n\rPulsa una tecla para copiar recuadro (5,3,75,22) a memoria";
constexpr char borrar[] = "\n\rPulsa una tecla para borrar pantalla";
constexpr char reponer[] = "Pulsa una tecla para copiar recuadro de memoria a (6,4,76,23)";
constexpr char finalizar[] = "Pulsa una tecla para finalizar.";
}  // namespace texto_ventanas

// Clockwise from the top-left corner: corner, top, corner, right, corner,
// bottom, corner, left.
constexpr char marco_doble[] = "╔═╗║╝═╚║";

void hacer_ventana(int16_t izquierda, int16_t arriba, int16_t derecha, int16_t abajo, const char* marco,
                   int16_t color_texto, int16_t color_fondo) {
  window(1, 1, 80, 25);
  textcolor(color_texto);
  textbackground(color_fondo);
  for (int16_t x = int16_t(izquierda + 1); x <= derecha - 1; ++x) {
    gotoxy(x, arriba);
    putch(marco[1]);
    gotoxy(x, abajo);
    putch(marco[5]);
  }
  for (int16_t y = int16_t(arriba + 1); y <= abajo - 1; ++y) {
    gotoxy(izquierda, y);
    putch(marco[7]);
    gotoxy(derecha, y);
    putch(marco[3]);
  }
  gotoxy(izquierda, arriba);
  putch(marco[0]);
  gotoxy(derecha, arriba);
  putch(marco[2]);
  gotoxy(izquierda, abajo);
  putch(marco[6]);
  gotoxy(derecha, abajo);
  putch(marco[4]);
  window(izquierda + 1, arriba + 1, derecha - 1, abajo - 1);
  clrscr();
}

void mostrar_limites_de_ventana() {
  text_info info;
  gettextinfo(&info);
  window(1, 1, 80, 25);
  textattr(112);
  gotoxy(info.winleft, info.wintop);
  putch('*');
  gotoxy(info.winright, info.wintop);
  putch('*');
  gotoxy(info.winleft, info.winbottom);
  putch('*');
  gotoxy(info.winright, info.winbottom);
  putch('*');
  window(info.winleft, info.wintop, info.winright, info.winbottom);
  textattr(info.attribute);
  gotoxy(2, 2);
  cputs(texto_ventanas::bordes);
  getkey();
}

void mostrar_funciones_de_borrado() {
  cputs(texto_ventanas::borrar_linea);
  getkey();
  delline();
  getkey();
  insline();
  cputs(texto_ventanas::insertada);
  getkey();
  cputs(texto_ventanas::retorno);
  clreol();
  getkey();
  cputs(texto_ventanas::borrada);
  getkey();
  cputs(texto_ventanas::borrar_pantalla);
  getkey();
  clrscr();
  getkey();
}

void mostrar_tipos_de_cursor() {
  _setcursortype(_NORMALCURSOR);
  cputs(texto_ventanas::cursor_normal);
  getkey();
  _setcursortype(_SOLIDCURSOR);
  cputs(texto_ventanas::cursor_solido);
  getkey();
  _setcursortype(_NOCURSOR);
  cputs(texto_ventanas::cursor_invisible);
  getkey();
  _setcursortype(_NORMALCURSOR);
  clrscr();
}

void mostrar_funciones_de_texto() {
  char buffer[4000];
  cputs(texto_ventanas::mover);
  getkey();
  movetext(3, 3, 10, 10, 20, 5);
  cputs(texto_ventanas::copiar);
  getkey();
  gettext(5, 3, 75, 22, buffer);
  cputs(texto_ventanas::borrar);
  getkey();
  window(1, 1, 80, 25);
  textattr(112);
  clrscr();
  cputs(texto_ventanas::reponer);
  getkey();
  puttext(6, 4, 76, 23, buffer);
  getkey();
}

}  // namespace

void prlec10_4() {
  textmode(C80);
  hacer_ventana(5, 3, 75, 22, marco_doble, BLUE, CYAN);
  mostrar_limites_de_ventana();
  mostrar_funciones_de_borrado();
  mostrar_tipos_de_cursor();
  mostrar_funciones_de_texto();
  window(1, 1, 80, 25);
  textattr(7);
  clrscr();
  cputs(texto_ventanas::finalizar);
  getkey();
}

const LessonPrograms ventanas{Runner::democ, 10, 4, {prlec10_4}};

}  // namespace magiro::prl10_2c

// ---------------------------------------- program 6: hexadecimal lister

namespace magiro::prl10_2c {
namespace {

namespace texto_listador {
constexpr char titulo[] = "LISTADOR DE FICHEROS EN HEXADECIMAL Y EN ASCII.\n";
constexpr char pide_fichero[] = "\nIntroduce fichero a listar: ";
constexpr char no_se_puede_abrir[] = "\nNo se puede abrir el fichero %s.\n";
constexpr char desplazamiento[] = "\n%04lX:";
constexpr char salto[] = "\n";
}  // namespace texto_listador

constexpr int16_t kBytesPorLinea = 16;
// "\n", eight digits and ":", then three columns a byte, three blanks, one
// column a byte.
constexpr int16_t kLargoLinea = 10 + 3 * kBytesPorLinea + 3 + kBytesPorLinea + 1;

// Each line is made in memory and written in one piece, the bytes turned
// into hexadecimal digits here: the listing of a large file then costs about
// what reading it does, not a formatted write per byte.
int16_t poner_linea(char (&linea)[kLargoLinea], int32_t desplazamiento, const int16_t* valores) {
  static const char kCifras[] = "0123456789ABCDEF";
  int16_t n = int16_t(sprintf(linea, texto_listador::desplazamiento, desplazamiento));
  for (int16_t i = 0; i < kBytesPorLinea; ++i) {
    linea[n++] = ' ';
    linea[n++] = valores[i] == EOF ? ' ' : kCifras[valores[i] >> 4];
    linea[n++] = valores[i] == EOF ? ' ' : kCifras[valores[i] & 15];
  }
  for (int16_t i = 0; i < 3; ++i) linea[n++] = ' ';
  for (int16_t i = 0; i < kBytesPorLinea; ++i) {
    if (valores[i] == EOF)
      linea[n++] = ' ';
    else
      linea[n++] = valores[i] >= 32 && valores[i] <= 126 ? char(valores[i]) : '.';
  }
  linea[n] = '\0';
  return n;
}

}  // namespace

// The end-of-file indicator is set only by a read that finds the end, so a
// file whose length is a multiple of 16 ends with a line of its offset
// alone. A read error never sets it: the error flag ends the listing too.
void prlec10_6() {
  char nombre[256] = "";
  char linea[kLargoLinea];
  int16_t valores[kBytesPorLinea];
  printf(texto_listador::titulo);
  printf(texto_listador::pide_fichero);
  scanf("%s", nombre);
  FILE* fichero = fopen(nombre, "rb");
  if (fichero == NULL) {
    fprintf(stderr, texto_listador::no_se_puede_abrir, nombre);
    getkey();
    exit(1);
  }
  int32_t desplazamiento = 0;
  while (!feof(fichero) && !ferror(fichero)) {
    for (int16_t i = 0; i < kBytesPorLinea; ++i) valores[i] = int16_t(fgetc(fichero));
    poner_linea(linea, desplazamiento, valores);
    fputs(linea, stdout);
    desplazamiento = int32_t(uint32_t(desplazamiento) + kBytesPorLinea);
  }
  printf(texto_listador::salto);
  fclose(fichero);
  getkey();
}

const LessonPrograms listador{Runner::democ, 10, 6, {prlec10_6}};

}  // namespace magiro::prl10_2c
