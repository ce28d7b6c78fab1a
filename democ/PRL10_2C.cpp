// Lesson 10, programs 4 to 6: text windows (frames, clearing, line insertion
// and deletion, cursor shapes, screen rectangles), a browser of 25 examples
// of the graphics library's functions, and a hexadecimal file lister. Each program keeps to
// a block of its own below, with its own registration.
#include "dos/lesson.hpp"

// ---------------------------------------------------- program 4: windows

namespace magiro::prl10_2c {
namespace {

namespace texto_ventanas {
constexpr char bordes[] = "  Los cuatro * marcan los bordes de la ventana de texto definida.";
// The console's cputs leaves the column alone on "\n", so each text that starts a new line carries
// its own "\r" to return to the left edge of the window.
constexpr char borrar_linea[] = "\n\n\rPulsa una tecla para borrar esta línea con delline().";
constexpr char insertada[] = "\n\n\rEsta línea ha sido insertada con la función insline().";
constexpr char retorno[] = "\r";
constexpr char borrada[] = "\rLínea borrada con clreol(): no desplaza líneas.";
constexpr char borrar_pantalla[] = "\n\n\rPulsa una tecla para borrar pantalla.";
constexpr char cursor_normal[] = "\n\rCursor normal ";
constexpr char cursor_solido[] = "\n\rCursor sólido ";
constexpr char cursor_invisible[] = "\n\rCursor invisible ";
// The coordinates in these prompts are written by hand and must agree with the movetext, gettext
// and puttext calls in mostrar_funciones_de_texto.
constexpr char mover[] = "Pulsa una tecla para mover recuadro (3,3,10,10) a (20,5)";
constexpr char copiar[] = "\n\rPulsa una tecla para copiar recuadro (5,3,75,22) a memoria";
constexpr char borrar[] = "\n\rPulsa una tecla para borrar pantalla";
constexpr char reponer[] = "Pulsa una tecla para copiar recuadro de memoria a (6,4,76,23)";
constexpr char finalizar[] = "Pulsa una tecla para finalizar.";
}  // namespace texto_ventanas

// Clockwise from the top-left corner: corner, top, corner, right, corner,
// bottom, corner, left.
constexpr char marco_doble[] = "╔═╗║╝═╚║";

// Draws the frame on the given edges and leaves the area inside it as the active window, cleared
// in the given colours. For 5, 3, 75, 22 the window left behind is 6, 4 to 74, 21, and the
// demonstrations that follow write in it. The frame is indexed char by char, so it needs eight
// elements, each a single char.
void hacer_ventana(int16_t izquierda, int16_t arriba, int16_t derecha, int16_t abajo, const char* marco,
                   int16_t color_texto, int16_t color_fondo) {
  // gotoxy counts from the corner of the active window, so the whole screen must be active for the
  // frame's coordinates to be absolute.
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

// Saves the window and the attribute, widens to the whole screen to reach the corners by absolute
// coordinates, then puts both back. Written from inside the window, the asterisk in its last cell
// would scroll the contents.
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
  // The cursor does not move: delline takes out its line and pulls up those below, and insline
  // then opens an empty line at the same place.
  delline();
  getkey();
  insline();
  cputs(texto_ventanas::insertada);
  getkey();
  // clreol erases from the cursor to the right edge, so the cursor first goes back to column 1 for
  // the whole line to disappear.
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
  // Room for a full 80 by 25 screen at two bytes a cell, character and attribute. The rectangle
  // saved below needs less: 71 columns by 20 rows, 2840 bytes.
  char buffer[4000];
  cputs(texto_ventanas::mover);
  getkey();
  // movetext, gettext and puttext take absolute screen coordinates, whatever window is active.
  // This 8 by 8 block therefore takes in the top-left corner of the frame, which lies outside the
  // window.
  movetext(3, 3, 10, 10, 20, 5);
  cputs(texto_ventanas::copiar);
  getkey();
  gettext(5, 3, 75, 22, buffer);
  cputs(texto_ventanas::borrar);
  getkey();
  // With the framed window still active, clrscr would clear only its inside.
  window(1, 1, 80, 25);
  textattr(112);
  clrscr();
  cputs(texto_ventanas::reponer);
  getkey();
  // The target must have the size of the saved rectangle, 71 by 20, because the buffer holds the
  // cells row by row with no dimensions of its own.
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

// The number after the lesson is that of the first program in the list: 4 here, 5 and 6 in the
// blocks below.
const LessonPrograms ventanas{Runner::democ, 10, 4, {prlec10_4}};

}  // namespace magiro::prl10_2c

// ---------------------------------- program 5: graphics function browser

namespace magiro::prl10_2c {

// Browser of the graphics functions (program 5): each page clears the
// screen, names its function and draws its example; the arrow keys move
// between pages and ESC ends.

namespace {
namespace demostrador {

// Screen measures shared by the pages, valid only once prlec10_5 has filled them in after
// initgraph. On a 640 by 480 screen they are xmax 639, ymax 479, mitx 319, mity 239, terx 213 and
// tery 159.
int16_t colormax, xmax, ymax, mitx, mity, terx, tery;
constexpr int16_t numfuncs = 25;
// The current page, read by titulo as well as by the browser loop. It is not reset on entry, so a
// second call within the same run opens on the page last seen.
int16_t indice = 0;

// Indexed by line style number, except the last entry: 5 is not a style but the solid line drawn
// thick, a case func_setlinestyle handles apart.
const char* const estilos_de_linea[] = {"SOLID_LINE",  "DOTTED_LINE",  "CENTER_LINE",
                                        "DASHED_LINE", "USERBIT_LINE", "SOLID_LINE Y THICK_WIDTH"};
// This table and the three after it are indexed directly by the library's constants, so their
// order must follow the numeric values.
const char* const fuentes[] = {"DEFAULT", "TRIPLEX", "SMALL", "SANS SERIF", "GOTHIC"};
const char* const direcciones[] = {"HORIZ_DIR", "VERT_DIR"};
const char* const justificaciones_h[] = {"LEFT_TEXT", "CENTER_TEXT", "RIGHT_TEXT"};
const char* const justificaciones_v[] = {"BOTTOM_TEXT", "CENTER_TEXT", "TOP_TEXT"};
const unsigned char patron_de_usuario[8] = {0x00, 0x70, 0x20, 0x27, 0x24, 0x24, 0x07, 0x00};

struct pagina {
  void (*dibujar)();
  // titulo puts "Función " before the name and "()" after it. A page with two functions therefore
  // carries the inner parentheses itself: "putimage() y función getimage" is shown as "Función
  // putimage() y función getimage()".
  const char* nombre;
};
// Declared ahead because titulo reads the table, while the table needs the pages, some of which
// call titulo.
extern const pagina funcs[numfuncs];

// Writes at the current position, so the screen must just have been cleared for the title to fall
// at the top left. The position then stays after the text, where some pages append their
// instructions.
void titulo() {
  char texto[80];
  sprintf(texto, "Función %s()", funcs[indice].nombre);
  outtext(texto);
}

void func_arc() {
  arc(mitx, mity, 45, 135, tery);
  // -45 is the same direction as 315 degrees, so this is the lower quarter that mirrors the upper
  // one.
  arc(mitx, mity, 225, -45, tery);
}

void func_bar() { bar(mitx - tery, mity - tery, mitx + tery, mity + tery); }

void func_bar3d() { bar3d(mitx - tery, mity - tery, mitx + tery, mity + tery, ymax / 5, 1); }

void func_circle() { circle(mitx, mity, tery); }

// The five points of pages 4 and 7, the last one closing the figure.
struct poligono {
  int16_t puntos[10];
};

poligono el_poligono() {
  // On a 640 by 480 screen the points are (20,20), (619,50), (619,429), (90,409) and (20,20)
  // again. drawpoly does not close a figure by itself, hence the repeated point.
  return {{20, 20, int16_t(xmax - 20), 50, int16_t(xmax - 20), int16_t(ymax - 50), 90, int16_t(ymax - 70), 20,
           20}};
}

void func_drawpoly() { drawpoly(5, el_poligono().puntos); }

void func_ellipse() { ellipse(mitx, mity, 45, -45, terx, tery); }

void func_fillellipse() { fillellipse(mitx, mity, terx, tery); }

void func_fillpoly() { fillpoly(5, el_poligono().puntos); }

void func_floodfill() {
  rectangle(mitx, 0, xmax, ymax);
  circle(xmax - 20, mity, 20);
  circle(mitx + 20, mity, 50);
  ellipse(mitx + 100, ymax - 50, 0, 360, 150, 50);
  rectangle(mitx + 30, 30, xmax - 30, 50);
  // The fill spreads from just inside the rectangle's top-left corner and stops at pixels of
  // colormax. The outlines are in that colour because the browser sets it before each page.
  floodfill(mitx + 1, 1, colormax);
}

void funcs_getaspectratio_y_setaspect() {
  int16_t xasp, yasp;
  getaspectratio(&xasp, &yasp);
  circle(mitx, mity, 100);
  // The vertical radius of a circle is scaled by xasp / yasp. From equal factors, halving xasp
  // flattens a radius of 100 to about 50 in height, and halving yasp further down stretches it to
  // about 200.
  setaspectratio(xasp / 2, yasp);
  circle(mitx, mity, 100);
  setaspectratio(xasp, yasp / 2);
  circle(mitx, mity, 100);
  // The ratio belongs to the graphics system, not to the page: left changed, it would deform the
  // circles and arcs of the other pages.
  setaspectratio(xasp, yasp);
}

void func_line() {
  line(mitx, 0, mitx, ymax);
  line(0, mity, xmax, mity);
  line(0, 0, xmax, ymax);
  line(xmax, 0, 0, ymax);
}

// The six moves end where they began. With mitx 319 and ymax 479 they visit (319,479), (638,0),
// (638,479), (319,0), (0,479) and (0,0).
void func_linerel() {
  moveto(0, 0);
  linerel(mitx, ymax);
  linerel(mitx, -ymax);
  linerel(0, ymax);
  linerel(-mitx, -ymax);
  linerel(-mitx, ymax);
  linerel(0, -ymax);
}

void func_lineto() {
  moveto(0, 0);
  lineto(0, ymax);
  lineto(xmax, 0);
  lineto(xmax, ymax);
  lineto(0, 0);
}

void func_pieslice() { pieslice(mitx, mity, 60, 180, tery); }

// The arrow fills the box from x to x + 40 and from y - 10 to y + 10. funcs_putimage_y_getimage
// captures exactly that box, so a change of shape must be made in both.
void dibujar_flecha(int16_t x, int16_t y) {
  moveto(x, y);
  linerel(40, 0);
  linerel(-20, -10);
  linerel(0, 20);
  linerel(20, -10);
}

void funcs_putimage_y_getimage() {
  int16_t x = 0;
  const int16_t y = mity;
  outtext("   [Pulsa ENTER para mover flecha]");
  dibujar_flecha(x, y);
  void* flecha = malloc(imagesize(x, y - 10, x + 40, y + 10));
  if (flecha == nullptr) {
    // Text mode must come back first, or the message would go to a graphics screen.
    closegraph();
    printf("Memoria insuficiente.\n");
    exit(1);
  }
  getimage(x, y - 10, x + 40, y + 10, flecha);
  int tecla;
  while ((tecla = getkey()) == kEnter) {
    // Drawing the image with XOR over itself cancels it, so this call erases the arrow at the old
    // place and the one below shows it at the new one.
    putimage(x, y - 10, flecha, XOR_PUT);
    // The step never lands on xmax itself (319, 639 or 719).
    x = int16_t(x + 10);
    if (x >= xmax) x = 0;
    putimage(x, y - 10, flecha, XOR_PUT);
  }
  ungetkey(tecla);
  free(flecha);
}

void func_putpixel() {
  randomize();
  // kbhit leaves the key unread, so the browser's own getkey receives it and acts on it.
  while (!kbhit()) {
    // random(n) gives 0 to n - 1, so colormax, xmax and ymax themselves are never drawn; colour 0
    // is, and it darkens pixels already lit.
    const int16_t color = int16_t(random(colormax));
    const int16_t y = int16_t(random(ymax));
    const int16_t x = int16_t(random(xmax));
    putpixel(x, y, color);
  }
}

void func_rectangle() {
  // Stops before the corners cross. With mity 239 it draws eleven rectangles, from 20 to 220.
  for (int16_t i = 20; i < mitx && i < mity; i = int16_t(i + 20)) rectangle(i, i, xmax - i, ymax - i);
}

void func_restorecrtmode() {
  outtextxy(0, mity, "Pulsa ENTER para ejecutar restorecrtmode()");
  int tecla = getkey();
  if (tecla == kEnter) {
    restorecrtmode();
    cputs("Pulsa una tecla para volver al modo gráfico.");
    tecla = getkey();
    // getgraphmode still gives the mode in use before restorecrtmode, and setgraphmode returns to
    // it with a cleared screen.
    setgraphmode(getgraphmode());
  }
  // After ENTER this is the key pressed on the text screen, otherwise the first one. Either way
  // the browser gets it, so an arrow changes page at once.
  ungetkey(tecla);
}

void func_sector() {
  sector(mitx, mity, 45, 135, terx, tery);
  sector(mitx, mity, 180, 360, terx, tery);
}

void funcs_setfillstyle_y_setfillpatt() {
  // One slice for each of the 13 fill styles, 0 to 12, about 27.69 degrees each. A slice ends on
  // the same truncated angle where the next begins: slice 5 runs from 138 to 166 and slice 6
  // starts at 166.
  const double a = 360.0 / 13;
  for (int16_t i = 0; i <= 12; ++i) {
    // The user style has no pattern until one is given, so it is selected through setfillpattern.
    if (i == USER_FILL)
      setfillpattern(patron_de_usuario, colormax);
    else
      setfillstyle(i, colormax);
    pieslice(mitx, mity, int16_t(i * a), int16_t((i + 1) * a), mity - 30);
  }
  // The browser resets only the colour and the screen between pages, so the fill style must be put
  // back here for the pages that fill.
  setfillstyle(SOLID_FILL, colormax);
}

void func_setlinestyle() {
  for (int16_t i = 0; i <= 5; ++i) {
    const int16_t alto = int16_t(textheight(estilos_de_linea[i]));
    const int16_t y = int16_t(alto * (i + 1) * 5);
    // The pattern argument, 1, counts only for USERBIT_LINE, where one bit of sixteen lights one
    // pixel in every sixteen.
    if (i < 5)
      setlinestyle(i, 1, NORM_WIDTH);
    else
      setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(0, y + alto / 2, mitx, y + alto / 2);
    outtextxy(mitx + 10, y, estilos_de_linea[i]);
  }
  setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

// The pages that wait for keys themselves give the key that ends them back
// to the browser.
void func_settextstyle() {
  // Goes through 4 fonts by 2 directions for each size, starting over after size 100; only a key
  // other than ENTER leaves the loops.
  for (;;)
    for (int16_t tamano = 1; tamano <= 100; ++tamano)
      for (int16_t fuente = TRIPLEX_FONT; fuente <= GOTHIC_FONT; ++fuente)
        for (int16_t direccion = HORIZ_DIR; direccion <= VERT_DIR; ++direccion) {
          cleardevice();
          // Drops the font, direction and justification of the previous step, so that the title
          // and the instructions come out in the default style.
          graphdefaults();
          titulo();
          outtext("  [Pulsa ENTER para siguiente estilo]");
          settextjustify(CENTER_TEXT, CENTER_TEXT);
          settextstyle(fuente, direccion, tamano);
          char texto[80];
          sprintf(texto, "Estilo %s, tamaño %d, dirección %s", fuentes[fuente], tamano,
                  direcciones[direccion]);
          outtextxy(mitx, mity, texto);
          const int tecla = getkey();
          if (tecla != kEnter) {
            ungetkey(tecla);
            graphdefaults();
            return;
          }
        }
}

void func_settextjustify() {
  for (;;)
    for (int16_t horizontal = LEFT_TEXT; horizontal <= RIGHT_TEXT; ++horizontal)
      for (int16_t vertical = BOTTOM_TEXT; vertical <= TOP_TEXT; ++vertical) {
        cleardevice();
        graphdefaults();
        titulo();
        outtext("  [Pulsa ENTER para siguiente justificación]");
        settextjustify(horizontal, vertical);
        // The small cross marks the reference point given to outtextxy, to show on which side of
        // it each justification puts the text.
        line(mitx - 4, mity, mitx + 4, mity);
        line(mitx, mity - 4, mitx, mity + 4);
        char texto[80];
        sprintf(texto, "%s  %s", justificaciones_h[horizontal], justificaciones_v[vertical]);
        outtextxy(mitx, mity, texto);
        const int tecla = getkey();
        if (tecla != kEnter) {
          ungetkey(tecla);
          graphdefaults();
          return;
        }
      }
}

void fun_setusercharsize() {
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  moveto(0, tery);
  outtext("Normal ");
  // The arguments are a multiplier and a divisor for the width, then the same for the height: this
  // is a third of the width at full height. They apply to stroked fonts, hence the triplex font
  // chosen first.
  setusercharsize(1, 3, 1, 1);
  outtext("Corto ");
  setusercharsize(3, 1, 1, 1);
  outtext("Ancho ");
  setusercharsize(1, 1, 1, 3);
  outtext("Bajo ");
  setusercharsize(1, 1, 3, 1);
  outtext("Alto ");
  moveto(0, mity);
  setusercharsize(3, 1, 3, 1);
  outtext("Grande");
  setusercharsize(6, 1, 4, 1);
  outtextxy(0, 0, "Gigante");
  graphdefaults();
}

void func_setwritemode() {
  setwritemode(COPY_PUT);
  fillellipse(mitx, mity, terx, tery);
  line(0, 0, xmax, ymax);
  // A line drawn in this mode inverts what it crosses, so the second diagonal shows dark over the
  // filled ellipse.
  setwritemode(XOR_PUT);
  fillellipse(mitx, mity, terx, tery);
  line(0, ymax, xmax, 0);
  graphdefaults();
}

// The order here is the order of the pages. The number of entries must match numfuncs: with fewer,
// the remaining ones would hold null pointers that the browser would call.
const pagina funcs[numfuncs] = {
    {func_arc, "arc"},
    {func_bar, "bar"},
    {func_bar3d, "bar3d"},
    {func_circle, "circle"},
    {func_drawpoly, "drawpoly"},
    {func_ellipse, "ellipse"},
    {func_fillellipse, "fillelipse"},
    {func_fillpoly, "fillpoly"},
    {func_floodfill, "floodfill"},
    {funcs_getaspectratio_y_setaspect, "getaspectratio() y función setaspectratio"},
    {func_line, "line"},
    {func_linerel, "linerel"},
    {func_lineto, "lineto"},
    {func_pieslice, "pieslice"},
    {funcs_putimage_y_getimage, "putimage() y función getimage"},
    {func_putpixel, "putpixel"},
    {func_rectangle, "rectangle"},
    {func_restorecrtmode, "rectorecrtmode"},
    {func_sector, "sector"},
    {funcs_setfillstyle_y_setfillpatt, "setfillstyle() y función setfillpattern"},
    {func_setlinestyle, "setlinestyle"},
    {func_settextstyle, "settextstyle"},
    {func_settextjustify, "settextjustify"},
    {fun_setusercharsize, "setusercharsize"},
    {func_setwritemode, "setwritemode"},
};

}  // namespace demostrador
}  // namespace

void prlec10_5() {
  using namespace demostrador;
  int16_t controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  // Reading graphresult clears the error, so the code is kept for both the test and the message.
  const int16_t resultado = int16_t(graphresult());
  if (resultado != grOk) {
    printf("Error gráfico: %s\n", grapherrormsg(resultado));
    printf("Presiona una tecla para finalizar");
    getkey();
    return;
  }
  colormax = int16_t(getmaxcolor());
  xmax = int16_t(getmaxx());
  ymax = int16_t(getmaxy());
  mitx = int16_t(xmax / 2);
  mity = int16_t(ymax / 2);
  terx = int16_t(xmax / 3);
  tery = int16_t(ymax / 3);
  // Every key but ESC redraws a page: the arrows change it first, wrapping from 0 to 24 and from
  // 24 to 0, and others repeat the current one.
  for (;;) {
    setcolor(colormax);
    cleardevice();
    titulo();
    funcs[indice].dibujar();
    const int tecla = getkey();
    if (tecla == kEsc) break;
    if (tecla == kKeyLeft) indice = int16_t(indice == 0 ? numfuncs - 1 : indice - 1);
    if (tecla == kKeyRight) indice = int16_t(indice == numfuncs - 1 ? 0 : indice + 1);
  }
  closegraph();
}

const LessonPrograms demostrador_grafico{Runner::democ, 10, 5, {prlec10_5}};

}  // namespace magiro::prl10_2c

// ---------------------------------------- program 6: hexadecimal lister

namespace magiro::prl10_2c {
namespace {

namespace texto_listador {
constexpr char titulo[] = "LISTADOR DE FICHEROS EN HEXADECIMAL Y EN ASCII.\n";
constexpr char pide_fichero[] = "\nIntroduce fichero a listar: ";
constexpr char no_se_puede_abrir[] = "\nNo se puede abrir el fichero %s.\n";
// Four digits at least, more when needed: offset 65536 is written as 10000.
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
void poner_linea(char (&linea)[kLargoLinea], int32_t desplazamiento, const int16_t* valores) {
  static const char kCifras[] = "0123456789ABCDEF";
  // sprintf returns the characters written, which is where the first byte's column starts: 6 for
  // the offset 0000.
  int16_t n = int16_t(sprintf(linea, texto_listador::desplazamiento, desplazamiento));
  for (int16_t i = 0; i < kBytesPorLinea; ++i) {
    linea[n++] = ' ';
    // The values are those of fgetc, not plain bytes, so EOF stays distinct from byte 255. It is
    // tested before indexing, being negative, and becomes blanks that keep the right-hand column
    // aligned. Byte 74 gives digits 4 and 10, that is "4A".
    linea[n++] = valores[i] == EOF ? ' ' : kCifras[valores[i] >> 4];
    linea[n++] = valores[i] == EOF ? ' ' : kCifras[valores[i] & 15];
  }
  for (int16_t i = 0; i < 3; ++i) linea[n++] = ' ';
  for (int16_t i = 0; i < kBytesPorLinea; ++i) {
    if (valores[i] == EOF)
      linea[n++] = ' ';
    else
      linea[n++] = isprint(valores[i]) ? char(valores[i]) : '.';
  }
  linea[n] = '\0';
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
    // Once the end is reached, further reads keep giving EOF and fill the rest of the line. A file
    // of 20 bytes gives two lines, the second with 4 bytes and 12 blanks.
    for (int16_t i = 0; i < kBytesPorLinea; ++i) valores[i] = int16_t(fgetc(fichero));
    poner_linea(linea, desplazamiento, valores);
    fputs(linea, stdout);
    // Added as unsigned because a signed sum past 7FFFFFF0 would overflow, which the language
    // leaves undefined.
    desplazamiento = int32_t(uint32_t(desplazamiento) + kBytesPorLinea);
  }
  printf(texto_listador::salto);
  fclose(fichero);
  getkey();
}

const LessonPrograms listador{Runner::democ, 10, 6, {prlec10_6}};

}  // namespace magiro::prl10_2c
