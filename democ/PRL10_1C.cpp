// Lesson 10, programs 1 to 3: the limits of the 16-bit data model, the
// character classes of the old C library tried key by key, and a file
// compressor. Each program keeps to a block of its own below, with its own
// registration.
#include "dos/lesson.hpp"

// ------------------------------------------------ programs 1 and 2: headers

namespace magiro::prl10_1c {
namespace {

namespace texto_cabeceras {
constexpr char limites[] = "MACROS DECLARADAS EN EL FICHERO DE CABECERA LIMITS.H:\n";
constexpr char ctype[] = "PROGRAMA PARA PROBAR MACROS Y FUNCIONES DE CTYPE.H\n";
constexpr char pulsa_tecla[] = "\n\nPulsa una tecla (ESC para salir): ";
constexpr char salto[] = "\n";
constexpr char finalizar[] = "\n\nPulsa cualquier tecla para finalizar. ";
}  // namespace texto_cabeceras

}  // namespace

// The values are those of the old compiler (dos/limits.hpp), not the host's.
void prlec10_1() {
  printf(texto_cabeceras::limites);
  printf("\nCHAR_BIT: %d", limits::char_bit);
  printf("\nCHAR_MAX: %c (%d)", limits::char_max, limits::char_max);
  printf("\nCHAR_MIN: %c (%d)", limits::char_min, limits::char_min);
  printf("\nSCHAR_MAX: %c (%d)", limits::schar_max, limits::schar_max);
  printf("\nSCHAR_MIN: %c (%d)", limits::schar_min, limits::schar_min);
  printf("\nUCHAR_MAX: %c (%d)", limits::uchar_max, limits::uchar_max);
  printf("\nSHRT_MAX: %hd", limits::shrt_max);
  printf("\nSHRT_MIN: %hd", limits::shrt_min);
  printf("\nUSHRT_MAX: %u", limits::ushrt_max);
  printf("\nINT_MAX: %d", limits::int_max);
  printf("\nINT_MIN: %d", limits::int_min);
  printf("\nUINT_MAX: %u", limits::uint_max);
  printf("\nLONG_MAX: %ld", limits::long_max);
  printf("\nLONG_MIN: %ld", limits::long_min);
  printf("\nULONG_MAX: %lu", limits::ulong_max);
  getkey();
}

// An extended key is two keys here: its 0 and then its scan code, each
// analysed in turn.
void prlec10_2() {
  int16_t c;
  printf(texto_cabeceras::ctype);
  do {
    printf(texto_cabeceras::pulsa_tecla);
    c = int16_t(getche());
    printf(texto_cabeceras::salto);
    printf("\nisalnum(%c) devuelve %d.", c, isalnum(c));
    printf("\nisalpha(%c) devuelve %d.", c, isalpha(c));
    printf("\nisdigit(%c) devuelve %d.", c, isdigit(c));
    printf("\niscntrl(%c) devuelve %d.", c, iscntrl(c));
    printf("\nisascii(%c) devuelve %d.", c, isascii(c));
    printf("\nisprint(%c) devuelve %d.", c, isprint(c));
    printf("\nisgraph(%c) devuelve %d.", c, isgraph(c));
    printf("\nislower(%c) devuelve %d.", c, islower(c));
    printf("\nisupper(%c) devuelve %d.", c, isupper(c));
    printf("\nispunct(%c) devuelve %d.", c, ispunct(c));
    printf("\nisspace(%c) devuelve %d.", c, isspace(c));
    printf("\nisxdigit(%c) devuelve %d.", c, isxdigit(c));
    printf("\n_toupper(%c) devuelve %c.", c, _toupper(c));
    printf("\n_tolower(%c) devuelve %c.", c, _tolower(c));
    printf("\ntoascii(%c) devuelve %c.", c, toascii(c));
    printf("\ntoupper(%c) devuelve %c.", c, toupper(c));
    printf("\ntolower(%c) devuelve %c.", c, tolower(c));
  } while (c != 27);
  printf(texto_cabeceras::finalizar);
  getkey();
}

const LessonPrograms cabeceras{Runner::democ, 10, 1, {prlec10_1, prlec10_2}};

}  // namespace magiro::prl10_1c
