// Lesson 5, recursion. Text programs: the towers of Hanoi, every permutation
// of a vector, and quicksort of the lesson-3 vector; the two whose output can
// be long pause every 24 lines, and ESC there ends the run with status 0.
// Graphics programs: Hilbert and Sierpinski curves drawn by mutually
// recursive procedures in 16-bit arithmetic, random spirals after a dialogue
// of yes/no questions, and a regular polygon whose sides are Koch curves.
#include "PRL5C.hpp"

#include "dos/lesson.hpp"

namespace magiro::prl5c {

// The trigonometry computed the same way on every host, so the curves are
// the same pixels wherever they are drawn.
using dos::math::atan;
using dos::math::cos;
using dos::math::pow;
using dos::math::sin;
namespace {

// Both counters live for the whole run and wrap at 65536 as on DOS.
uint16_t movimientos = 0;
uint16_t permutaciones = 0;

constexpr int16_t kLineasPorPagina = 24;

// Counts one more line; before every 24th the user may leave with ESC. The
// prompt line is then blanked so that the next line is written over it.
void pausa_de_pagina(uint16_t& contador) {
  ++contador;
  if (contador % kLineasPorPagina != 0) return;
  static const char kPregunta[] = "Pulsa la tecla ESCAPE para salir o cualquier otra tecla para continuar.";
  printf("%s", kPregunta);
  if (getkey() == kEsc) exit(0);
  putchar('\r');
  for (size_t i = 0; i + 1 < sizeof kPregunta; ++i) putchar(' ');
  putchar('\r');
}

void mover_un_disco(char origen, char destino) {
  pausa_de_pagina(movimientos);
  printf("Movimiento %2u: %c --> %c\n", movimientos, origen, destino);
}

void mover_varios_discos(int16_t n, char origen, char destino, char auxiliar) {
  if (n <= 0) return;
  mover_varios_discos(int16_t(n - 1), origen, auxiliar, destino);
  mover_un_disco(origen, destino);
  mover_varios_discos(int16_t(n - 1), auxiliar, destino, origen);
}

// The recursion is as deep as the number of disks, and 16-bit counts reach
// 32767. The moves of n disks from a to c begin with all the moves of n - 2
// disks from a to c (two levels of the recursion name the pegs the same way),
// so a count above the bound is replaced by the largest count of the same
// parity within it: the output is identical for the first 2^61 - 1 moves, far
// more than any run can show, and the stack stays small.
constexpr int16_t kMaximoDiscos = 62;

int16_t discos_a_mover(int16_t n) {
  if (n <= kMaximoDiscos) return n;
  return (n - kMaximoDiscos) % 2 == 0 ? kMaximoDiscos : int16_t(kMaximoDiscos - 1);
}

constexpr int16_t kMaximoElementos = 100;

void rellenar_vector(int16_t* v) {
  do {
    printf("\nIntroduce número de elementos de vector (1-%d): ", kMaximoElementos);
    v[0] = read_int();
  } while (v[0] < 1 || v[0] > kMaximoElementos);
  printf("\nIntroduce los %d elementos a permutar: ", v[0]);
  for (int16_t i = 1; i <= v[0]; ++i) v[i] = read_int();
  putchar('\n');
}

void escribir_vector(const int16_t* v) {
  pausa_de_pagina(permutaciones);
  printf("Permutación %2u: ", permutaciones);
  for (int16_t i = 1; i <= v[0]; ++i) printf("%d ", v[i]);
  putchar('\n');
}

void intercambiar(int16_t* a, int16_t* b) {
  const int16_t t = *a;
  *a = *b;
  *b = t;
}

void permutar(int16_t* v, int16_t n) {
  if (n <= 1) {
    escribir_vector(v);
    return;
  }
  for (int16_t i = 1; i <= n; ++i) {
    intercambiar(&v[i], &v[n]);
    permutar(v, int16_t(n - 1));
    intercambiar(&v[i], &v[n]);
  }
}

constexpr int16_t kElementosRapida = 100;

void escribir(const int16_t* v) {
  for (int16_t i = 0; i < kElementosRapida; ++i) printf("%d\t", v[i]);
}

}  // namespace

void ordenar(int16_t* v, int16_t izq, int16_t der) {
  int16_t i = izq, j = der;
  const int16_t x = v[(izq + der) / 2];
  do {
    while (v[i] < x && i < der) ++i;
    while (v[j] > x && j > izq) --j;
    if (i <= j) {
      intercambiar(&v[i], &v[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (izq < j) ordenar(v, izq, j);
  if (i < der) ordenar(v, i, der);
}

void prlec5_1() {
  puts("TORRES DE HANOI");
  printf("\nIntroduce número de discos a mover: ");
  const int16_t n = read_int();
  putchar('\n');
  mover_varios_discos(discos_a_mover(n), 'a', 'c', 'b');
  printf("\nPulsa cualquier tecla para finalizar.");
  getkey();
}

void prlec5_2() {
  int16_t v[kMaximoElementos + 1];
  puts("PERMUTACIONES");
  rellenar_vector(v);
  permutar(v, v[0]);
  printf("\nPulsa cualquier tecla para finalizar.");
  getkey();
}

void prlec5_3() {
  int16_t v[kElementosRapida];
  printf("ORDENACION DE UN VECTOR DESORDENADO POR EL METODO DE ORDENACION RAPIDA:");
  for (int16_t i = 0; i < kElementosRapida; ++i) v[i] = int16_t(rand() % 1000);
  printf("\n   Vector desordenado:\n");
  escribir(v);
  ordenar(v, 0, kElementosRapida - 1);
  printf("\n   Vector ordenado:\n");
  escribir(v);
  getkey();
}

const LessonPrograms programas{Runner::democ, 5, {prlec5_1, prlec5_2, prlec5_3}};

// ------------------------------------------------------------------------
// Hilbert and Sierpinski curves (programs 4 and 5).

namespace {

// The side of the square the curves fill, the pen's step and its position
// relative to the viewport: 16-bit values shared by the eight procedures.
int16_t h0, h, x, y;

void inicializar_grafico() {
  int16_t controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  const int16_t resultado = int16_t(graphresult());
  if (resultado != grOk) {
    printf("Error Gráfico: %s\n", grapherrormsg(resultado));
    getkey();
    exit(1);
  }
  const int16_t ancho = int16_t(getmaxx() + 1), alto = int16_t(getmaxy() + 1);
  h0 = ancho < 640 || alto < 480 ? 128 : 512;
  const int16_t izquierda = int16_t((ancho - h0) / 2 + 1), derecha = int16_t(izquierda + h0 - 1);
  int16_t arriba = 0, abajo = int16_t(getmaxy());
  if (alto > h0) {
    arriba = int16_t((alto - h0) / 2 + 1);
    abajo = int16_t(arriba + h0 - 1);
  }
  // No clipping: a square taller than the screen runs off its bottom edge.
  setviewport(izquierda, arriba, derecha, abajo, 0);
}

// Moves the pen and draws the segment to its new place.
void trazar(int16_t dx, int16_t dy) {
  x = int16_t(x + dx);
  y = int16_t(y + dy);
  lineto(x, y);
}

void a(int16_t i);
void b(int16_t i);
void c(int16_t i);
void d(int16_t i);

void a(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  d(k);
  trazar(-h, 0);
  a(k);
  trazar(0, -h);
  a(k);
  trazar(h, 0);
  b(k);
}

void b(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  c(k);
  trazar(0, h);
  b(k);
  trazar(h, 0);
  b(k);
  trazar(0, -h);
  a(k);
}

void c(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  b(k);
  trazar(h, 0);
  c(k);
  trazar(0, h);
  c(k);
  trazar(-h, 0);
  d(k);
}

void d(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  a(k);
  trazar(0, -h);
  d(k);
  trazar(-h, 0);
  d(k);
  trazar(0, h);
  c(k);
}

void A(int16_t i);
void B(int16_t i);
void C(int16_t i);
void D(int16_t i);

void A(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  A(k);
  trazar(h, -h);
  B(k);
  trazar(2 * h, 0);
  D(k);
  trazar(h, h);
  A(k);
}

void B(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  B(k);
  trazar(-h, -h);
  C(k);
  trazar(0, -2 * h);
  A(k);
  trazar(h, -h);
  B(k);
}

void C(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  C(k);
  trazar(-h, h);
  D(k);
  trazar(-2 * h, 0);
  B(k);
  trazar(-h, -h);
  C(k);
}

void D(int16_t i) {
  if (i <= 0) return;
  const int16_t k = int16_t(i - 1);
  D(k);
  trazar(h, h);
  A(k);
  trazar(0, 2 * h);
  C(k);
  trazar(-h, h);
  D(k);
}

}  // namespace

void prlec5_4() {
  inicializar_grafico();
  int16_t i = 0;
  h = h0;
  int16_t x0 = int16_t(h0 / 2), y0 = x0;
  do {
    ++i;
    h = int16_t(h / 2);
    x0 = int16_t(x0 + h / 2);
    y0 = int16_t(y0 + h / 2);
    x = x0;
    y = y0;
    moveto(x, y);
    a(i);
  } while (i != 4);
  getkey();
  closegraph();
}

void prlec5_5() {
  inicializar_grafico();
  int16_t i = 0;
  h = int16_t(h0 / 4);
  int16_t x0 = int16_t(2 * h), y0 = int16_t(3 * h);
  int tecla;
  do {
    ++i;
    x0 = int16_t(x0 - h);
    h = int16_t(h / 2);
    y0 = int16_t(y0 + h);
    x = x0;
    y = y0;
    moveto(x, y);
    A(i);
    trazar(h, -h);
    B(i);
    trazar(-h, -h);
    C(i);
    trazar(-h, h);
    D(i);
    trazar(h, h);
    tecla = getkey();
  } while (tecla != kEsc && i != 7);
  closegraph();
}

// ------------------------------------------------------------------------
// Spirals (program 6).

namespace {

int16_t maxx, maxy, maxcol;
double pi, grad;

int16_t espiral_centrada;
int16_t segundos_pausa;
int16_t escribir_con_tecla;
int16_t escribir_valores;
int16_t escribir_circulos;
int16_t borrar_pantalla_entre_espirales;
int16_t tipo_espiral;

// The rule that ends a spiral never ends some of them: angle increments of
// 0, 90, 180 or 270 degrees keep one coordinate coming back to the centre,
// and uncentred spirals can wander for ever. Those stop after this many
// segments, which no spiral that the rule ends comes near: over every angle
// increment (and one radius increment in ten), none took 9 000 on any
// adapter's screen.
constexpr int16_t kMaximoSegmentos = 32767;

// A point computed in double precision becomes a pixel coordinate as the old
// code made it: truncated to a long, then kept in a 16-bit int.
int16_t coordenada(double v) { return int16_t(to_long(v)); }

bool sigue_la_espiral(int16_t px, int16_t py) {
  if (espiral_centrada) return (0 <= px && px <= getmaxx()) || (0 <= py && py <= getmaxy());
  return px > 0 || py > 0;
}

void espiral() {
  const double inc_angulo = random(3600) / 10.0;
  const double inc_radio = random(300) / 100.0 + 1;
  double angulo = 0, radio = 0;
  int16_t radio_circulo = 0;
  if (escribir_circulos) radio_circulo = int16_t(random(maxy / 2) + 1);
  int16_t xc = 0, yc = 0, px = maxx, py = maxy;
  if (espiral_centrada) {
    xc = int16_t((maxx + 1) / 2);
    yc = int16_t((maxy + 1) / 2);
    px = xc;
    py = yc;
  }
  setcolor(random(maxcol) + 1);
  if (borrar_pantalla_entre_espirales == 1 || (borrar_pantalla_entre_espirales == 2 && random(2) != 0))
    cleardevice();
  const int16_t tipo = tipo_espiral != 0 ? tipo_espiral : int16_t(random(3) + 1);
  int16_t exponente1 = 0, exponente2 = 0;
  if (tipo == 3) {
    exponente1 = int16_t(random(4));
    exponente2 = int16_t(random(4));
    if ((exponente1 + exponente2) % 2 == 0) {
      if (random(2) != 0)
        ++exponente1;
      else
        ++exponente2;
    }
  }
  moveto(px, py);
  for (int16_t segmentos = 0; segmentos < kMaximoSegmentos && sigue_la_espiral(px, py); ++segmentos) {
    radio += inc_radio;
    angulo += inc_angulo;
    const double s = sin(angulo * grad), c = cos(angulo * grad);
    const double bx = espiral_centrada ? xc : px, by = espiral_centrada ? yc : py;
    switch (tipo) {
      case 1:
        px = coordenada(bx + radio * s);
        py = coordenada(by + radio * c);
        break;
      case 2:
        px = coordenada(bx + c * c * c * radio);
        py = coordenada(by + s * s * s * radio);
        break;
      default:
        px = coordenada(pow(s, exponente1) * radio * pow(c, exponente2) + bx);
        py = coordenada(pow(s, exponente2) * radio * pow(c, exponente1) + by);
        break;
    }
    if (escribir_con_tecla) getkey();
    lineto(px, py);
    if (escribir_circulos) circle(px, py, radio_circulo);
  }
  if (escribir_valores) {
    gotoxy(1, 1);
    printf("Incremento del ángulo: %lg\n", inc_angulo);
    printf("Incremento del radio: %lg\n", inc_radio);
    if (escribir_circulos) printf("Radio del círculo: %d\n", radio_circulo);
  }
}

// A yes/no question: S or s is yes, N or n no, ENTER the default; other
// keys are passed over.
bool si(const char* pregunta, const char* aceptadas, bool por_defecto) {
  printf("%s", pregunta);
  const int tecla = getch_one_of(aceptadas);
  if (tecla == kEnter) return por_defecto;
  return tecla == 'S' || tecla == 's';
}

int16_t preguntar() {
  espiral_centrada = 1;
  segundos_pausa = 2;
  escribir_con_tecla = 0;
  escribir_valores = 0;
  escribir_circulos = 0;
  borrar_pantalla_entre_espirales = 1;
  tipo_espiral = 1;

  puts("PROGRAMA ESPIRAL ");
  printf("\n¿Valores por defecto (S/N, ENTER: Sí, ESC: Salir)? ");
  const int tecla = getch_one_of("\r\x1bSsNn");
  if (tecla == kEsc) return 0;
  if (tecla != 'N' && tecla != 'n') return 1;

  espiral_centrada =
      si("\n¿Centro de la espiral en centro de la pantalla (S/N, ENTER: Sí)? ", "\rSsNn", true);
  if (!si("\n¿Pausa de 2 segundos entre espiral y espiral (S/N, ENTER: Sí)? ", "\rSsNn", true)) {
    printf("\nIntroduce segundos de pausa entre espirales (< 0 para esperar tecla): ");
    // Only this answer is typed as a line: what an earlier answer left
    // behind must not answer it. Text that is no number keeps the 2 seconds.
    fflush(stdin);
    read_number(segundos_pausa);
  }
  escribir_con_tecla =
      si("\n¿Escribir espiral mediante pulsación de tecla (S/N, ENTER: No)? ", "\rSsNn", false);
  escribir_valores =
      si("\n¿Escribir valores de algunas variables en dibujo (S/N, ENTER: No)? ", "\rSsNn", false);
  escribir_circulos =
      si("\n¿Escribir también círculos de radio aleatorio (S/N, ENTER: No)?: ", "\rSsNnAa", false);
  printf("\n¿Borrar pantalla entre espirales (S o ENTER: Sí, N: No, A: Aleatorio)?: ");
  switch (getch_one_of("\rSsNnAa")) {
    case 'N':
    case 'n':
      borrar_pantalla_entre_espirales = 0;
      break;
    case 'A':
    case 'a':
      borrar_pantalla_entre_espirales = 2;
      break;
    default:
      borrar_pantalla_entre_espirales = 1;
      break;
  }
  puts("\nTipos de espirales (r: radio, a: ángulo):");
  puts(" 0: espiral aleatoria entre una de las 8 siguientes");
  puts(" 1: x = r * seno (a); y = r * coseno (a)");
  puts(" 2: x = r * coseno(a)*coseno(a)*coseno(a); y = r * seno(a)*seno(a)*seno(a)");
  puts(" 3: exponente1 y exponente2 aleatorios, 0 ≤ exponente1, exponente2 ≤ 3,");
  puts("    exponente1 + exponente2 es un número impar;");
  puts("    x = r * potencia(seno(a),exponente1) * potencia(coseno(a)*exponente2);");
  puts("    x = r * potencia(seno(a),exponente2) * potencia(coseno(a)*exponente1);");
  puts("    [las funciones 1 y 2 son un caso particular de esta funión]");
  printf("\nIntroduce número correspondiente al tipo de espiral (0-8, ENTER: 0): ");
  const int tipo = getch_one_of("\r0123");
  tipo_espiral = tipo == kEnter ? 0 : int16_t(tipo - '0');
  return 1;
}

// The wait between two spirals; false when ESC ends the series.
bool pausa_entre_espirales() {
  if (segundos_pausa < 0) return getkey() != kEsc;
  const time_t fin = time(nullptr) + segundos_pausa;
  // Polled as the old program did, resting a little between looks so that
  // the host's processor is not kept busy for the whole wait.
  while (!kbhit() && time(nullptr) < fin) delay(10);
  return !kbhit() || getkey() != kEsc;
}

}  // namespace

void prlec5_6() {
  int16_t controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  const int16_t resultado = int16_t(graphresult());
  if (resultado != grOk) {
    printf("Error gráfico: %s\n", grapherrormsg(resultado));
    printf("Presiona una tecla para finalizar.");
    getkey();
    exit(1);
  }
  maxx = int16_t(getmaxx());
  maxy = int16_t(getmaxy());
  maxcol = int16_t(getmaxcolor());
  closegraph();
  pi = 4 * atan(1.0);
  grad = pi / 180;
  randomize();
  while (preguntar()) {
    controlador = DETECT;
    initgraph(&controlador, &modo, "");
    discard_waiting_keys();
    do espiral();
    while (pausa_entre_espirales());
    if (kbhit()) getkey();
    closegraph();
  }
}

// ------------------------------------------------------------------------
// Recursive polygon (program 7).

namespace {

double rad_a_grad;
double posx, posy;

// The pixel of a pen position: truncated towards zero.
int16_t pixel(double v) { return int16_t(to_long(v)); }

void dibuja_linea(double longitud, double angulo) {
  posx = posx + longitud * cos(angulo * rad_a_grad);
  posy = posy - longitud * sin(angulo * rad_a_grad);
  if (kbhit() && getkey() == kEsc) exit(0);
  lineto(pixel(posx), pixel(posy));
}

// Once a piece is so short that its length is 0, every piece below it is a
// segment of length 0 that leaves the pen where it is: they are drawn as a
// loop instead of a recursion as deep as the order (up to 32767), so the
// stack stays small. The count is 4 to the power of (orden - 1), beyond any
// run from 32 on.
void dibuja_lados_nulos(double angulo, int16_t orden) {
  const uint64_t segmentos = orden - 1 < 32 ? uint64_t(1) << (2 * (orden - 1)) : UINT64_MAX;
  for (uint64_t n = 0; n < segmentos; ++n) dibuja_linea(0, angulo);
}

void dibuja_lado(double longitud, double angulo, int16_t orden) {
  if (orden <= 1) {
    dibuja_linea(longitud, angulo);
    return;
  }
  if (longitud == 0) {
    dibuja_lados_nulos(angulo, orden);
    return;
  }
  const double l = longitud / 3;
  const int16_t k = int16_t(orden - 1);
  dibuja_lado(l, angulo, k);
  dibuja_lado(l, angulo + 60, k);
  dibuja_lado(l, angulo - 60, k);
  dibuja_lado(l, angulo, k);
}

void dibuja_poligono(int16_t lados, int16_t orden) {
  const int16_t mx = int16_t(getmaxx()), my = int16_t(getmaxy());
  double longitud;
  if (lados <= 2) {
    longitud = my / 2;
    const int16_t s = lados == 1 ? -1 : 1;
    posx = mx / 2.0 + s * longitud / 2.0;
    posy = my / 2.0;
  } else {
    longitud = my / lados;
    posx = mx / 2.0 + longitud / 2.0;
    posy = my / 2.0 - longitud;
  }
  moveto(pixel(posx), pixel(posy));
  for (int16_t i = 1; i <= lados; ++i) dibuja_lado(longitud, -(360.0 / lados) * i, orden);
}

// A number answer; text that is no number (or the end of input) is asked
// again, never taken for 0, which would end the program.
bool leer_numero(const char* pregunta, int16_t& valor, int16_t minimo) {
  printf("%s", pregunta);
  return read_number(valor) == Read::Ok && valor >= minimo;
}

int16_t leer_datos(int16_t* lados, int16_t* orden) {
  puts("POLIGONO RECURSIVO");
  puts("\nPara salir del programa durante la traza del dibujo, pulsar ESC.");
  while (!leer_numero("\nIntroduce número de lados del polígono (≥ 1, 0 para salir): ", *lados, 0)) {
  }
  if (*lados == 0) return 0;
  while (!leer_numero("\nIntroduce orden del polígono (≥ 1): ", *orden, 1)) {
  }
  return 1;
}

}  // namespace

void prlec5_7() {
  int16_t controlador = DETECT, modo = 0;
  initgraph(&controlador, &modo, "");
  const int16_t resultado = int16_t(graphresult());
  if (resultado != grOk) {
    printf("Error gráfico: %s\n", grapherrormsg(resultado));
    printf("Presiona un tecla para finalizar.");
    getkey();
    exit(1);
  }
  rad_a_grad = atan(1.0) / 45;
  closegraph();
  int16_t lados, orden;
  while (leer_datos(&lados, &orden)) {
    controlador = DETECT;
    initgraph(&controlador, &modo, "");
    dibuja_poligono(lados, orden);
    const int tecla = getkey();
    closegraph();
    if (tecla == kEsc) exit(0);
  }
  closegraph();
}

const LessonPrograms graficos{Runner::democ, 5, 4, {prlec5_4, prlec5_5, prlec5_6, prlec5_7}};

}  // namespace magiro::prl5c
