// C++ lesson 3: class ent beside a plain int, and class cola_char.
#include "PRL3CPP.hpp"

#include <iomanip>
#include <iostream>

#include "dos/lesson.hpp"

namespace magiro::prl3cpp {
void prlec3_1() {
  int16_t i;
  ent e;
  cout << "EJEMPLO DE LA CLASE ent\n\n";
  i = INT16_MAX;
  cout << "i: " << i << '\n';
  e.asig(INT16_MAX);
  cout << "e: " << e.val() << '\n';
  ++i;  // wraps, as a 16-bit int does
  cout << "++i: " << i << '\n';
  e.incr();
  cout << "++e: " << e.val() << '\n';
  i = INT16_MIN;
  cout << "i: " << i << '\n';
  e.asig(INT16_MIN);
  cout << "e: " << e.val() << '\n';
  --i;
  cout << "--i: " << i << '\n';
  e.decr();
  cout << "--e: " << e.val() << '\n';
  getkey();
}

void prlec3_2() {
  cola_char cola;
  cout << "EJEMPLO DE LA CLASE cola_char\n\n";
  cola.inicializar_cola();
  cout << "Introduce cadena a introducir en la cola de caracteres: ";
  // One word; the queue holds at most 255 characters, and so does the read.
  char cadena[256] = "";
  cin >> std::setw(sizeof cadena) >> cadena;
  cin.clear();
  for (const char* p = cadena; *p != '\0' && cola.guardar_en_cola(*p) != 0; ++p) {
  }
  cout << "Cadena sacada de la cola: ";
  for (char c = cola.devolver_de_cola(); c != 0; c = cola.devolver_de_cola()) cout << c;
  getkey();
}

const LessonPrograms programas{Runner::democpp, 3, {prlec3_1, prlec3_2}};

}  // namespace magiro::prl3cpp
