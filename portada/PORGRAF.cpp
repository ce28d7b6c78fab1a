// One spiral of the title screen: random increments of radius and angle, a
// random colour and the exponents of sin and cos, drawn from the centre until
// it leaves the screen or a key is pressed; then the boxed title and credit
// in the triplex font and the invitation in the bitmap font.
#include "PORGRAF.hpp"

#include <cmath>
#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro::portada {

// The trigonometry computed the same way on every host, so the spirals are
// the same pixels wherever they are drawn.
using dos::math::cos;
using dos::math::pow;
using dos::math::sin;

namespace {

const char nombre_programa[] = "MAGIRO DE C/C++ Versión 1.0";
const char nombre_autor[] = "Programas de ejemplo de MAGIRO para Linux";
const char invitacion[] = "Pulsa cualquier tecla pasa ir a magiro (no vale botón del ratón)";

constexpr double kGradosARadianes = 0.017453292519943295;

// Truncated towards zero to 32 bits, then narrowed to 16, as the old code
// did; a value beyond 32 bits gives what the old coprocessor gave, 0x80000000.
int16_t a_16_bits(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

}  // namespace

void dibujar_espiral() {
  int16_t mx = int16_t(getmaxx()), my = int16_t(getmaxy());
  int16_t colores = int16_t(getmaxcolor());
  int16_t xc = int16_t((mx + 1) / 2), yc = int16_t((my + 1) / 2);
  double radio = 0, angulo = 0;
  double inc_radio = random(300) / 100.0 + 1;
  double inc_angulo = random(3600) / 10.0;
  int16_t c = int16_t(random(colores) + 1);
  int16_t exponente1 = int16_t(random(4)), exponente2 = int16_t(random(4));
  if ((exponente1 + exponente2) % 2 == 0) {
    if (random(2) != 0)
      ++exponente1;
    else
      ++exponente2;
  }
  setcolor(c);
  cleardevice();
  moveto(xc, yc);
  int16_t x = xc, y = yc;
  while (!kbhit() && ((0 <= x && x <= getmaxx()) || (0 <= y && y <= getmaxy()))) {
    radio += inc_radio;
    angulo += inc_angulo;
    double s = sin(angulo * kGradosARadianes), co = cos(angulo * kGradosARadianes);
    x = a_16_bits(pow(s, exponente1) * radio * pow(co, exponente2) + xc);
    y = a_16_bits(pow(s, exponente2) * radio * pow(co, exponente1) + yc);
    lineto(x, y);
  }

  setfillstyle(SOLID_FILL, c);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  const int16_t w = int16_t(textwidth(nombre_programa)), h = int16_t(textheight(nombre_programa));
  const int16_t h2 = int16_t(textheight(nombre_autor));
  bar(xc - w / 2 - 10, yc - h - 10, xc + w / 2 + 10, yc + h2 + 10);
  setcolor(static_cast<uint8_t>(c ^ 0x77));
  moveto(xc, yc - 5);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  outtext(nombre_programa);
  moveto(xc, yc + 5);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setusercharsize(1, 2, 1, 2);
  settextjustify(CENTER_TEXT, TOP_TEXT);
  outtext(nombre_autor);
  moveto(xc, my);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  const int16_t w2 = int16_t(textwidth(invitacion)), h3 = int16_t(textheight(invitacion));
  bar(xc - w2 / 2 - 5, my - h3 / 2 - 5, xc + w2 / 2 + 5, my + h3 / 2 + 5);
  outtext(invitacion);
}

}  // namespace magiro::portada
