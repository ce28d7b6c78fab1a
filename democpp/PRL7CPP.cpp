// C++ lesson 7: virtual inheritance. Four counters counted up and down
// against their limits.
#include "PRL7CPP.hpp"

#include "dos/lesson.hpp"

namespace magiro::prl7cpp {

void prlec7_1() {
  contador c(0);
  contador_con_valor_maximo cmax(10);
  contador_con_valor_minimo cmin(5);
  contador_con_rango crango(-5, 5);
  cout << "EJEMPLO SOBRE LAS CLASES DE CONTADORES.";

  // Three steps below INT16_MAX: the five increments show 32765, 32766 and then 32767 three times.
  c.asig(32764);
  cout << "\n\nProbando objeto de tipo contador: " << c.val();
  for (int16_t i = 0; i < 5; ++i) {
    c.inc();
    cout << ' ' << c.val();
  }

  cmax.dec();  // the counter's own: no lower limit
  cout << "\n\nProbando objeto de tipo contador_con_valor_maximo: " << cmax.val();
  // From -1, eight increments reach 7, still below the limit of 10.
  for (int16_t i = 0; i < 8; ++i) {
    cmax.inc();
    cout << ' ' << cmax.val();
  }

  cmin.asig(10);
  cout << "\n\nProbando objeto de tipo contador_con_valor_minimo: " << cmin.val();
  // Eight decrements from 10 show 9 down to 5, and then 5 three more times.
  for (int16_t n = cmin.val(); n >= 3; --n) {
    cmin.dec();
    cout << ' ' << cmin.val();
  }

  cout << "\n\nProbando objeto de tipo contador_con_rango:";
  // The value is shown before each increment, giving -5 to 5; the last increment changes nothing.
  for (int16_t i = -5; i <= 5; ++i) {
    cout << ' ' << crango.val();
    crango.inc();
  }
  getkey();
}

const LessonPrograms programas{Runner::democpp, 7, {prlec7_1}};

}  // namespace magiro::prl7cpp
