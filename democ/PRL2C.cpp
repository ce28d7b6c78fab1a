// Lesson 2: a circle computed in single precision, and the sizes of the
// fundamental types in the DOS data model.
#include "dos/lesson.hpp"

namespace magiro::prl2c {
// Prints two fixed screens, a circle's length and area worked out from constants and a table of
// type sizes, each held until getchar returns.
void prlec2_1() {
  const float r = 2.5f;
  // The factor is twice the 3.141592 used for the area, so the two results agree; radius 2.5 gives
  // about 15.70796 here and 19.63495 below.
  const float longitud = r * 6.283184f;
  const float area = r * 3.141592f * r;
  printf("Cálculo de la longitud y área de un círculo de radio %f:\n\n", r);
  printf("\tLONGITUD: %f\n", longitud);
  printf("\tAREA    : %f\n", area);
  printf("\nPulsa la tecla RETURN para salir.\n");
  getchar();
}

void prlec2_2() {
  printf("TAMAÑO DE ALGUNOS TIPOS EN EL SISTEMA EN QUE SE EJECUTA EL PROGRAMA:\n\n");
  printf("  Tipo          Tamaño (en bytes)\n");
  printf("  ------------  -----------------\n");
  // These come from type_sizes and not from sizeof, which would give the host's own sizes.
  printf("  char                 %d        \n", type_sizes::char_);
  printf("  int                  %d        \n", type_sizes::int_);
  printf("  short int            %d        \n", type_sizes::short_);
  printf("  long int             %d        \n", type_sizes::long_);
  printf("  float                %d        \n", type_sizes::float_);
  printf("  double               %d        \n", type_sizes::double_);
  printf("  long double          %d        \n", type_sizes::long_double);
  printf("\nPulsa la tecla RETURN para salir.\n");
  getchar();
}

const LessonPrograms programas{Runner::democ, 2, {prlec2_1, prlec2_2}};

}  // namespace magiro::prl2c
