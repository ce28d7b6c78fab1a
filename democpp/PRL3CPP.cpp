// C++ lesson 3: class ent beside a plain int, and class cola_char.
#include "PRL3CPP.hpp"

#include <iomanip>
#include <iostream>

#include "dos/lesson.hpp"
#include "lecciones.hpp"

namespace democpp {
#include "dos/lesson_api.inc"

void prlec3_1() {
  int16_t i;
  ent e;
  std::cout << "EJEMPLO DE LA CLASE ent\n\n";
  i = INT16_MAX;
  std::cout << "i: " << i << '\n';
  e.asig(INT16_MAX);
  std::cout << "e: " << e.val() << '\n';
  ++i;  // wraps, as a 16-bit int does
  std::cout << "++i: " << i << '\n';
  e.incr();
  std::cout << "++e: " << e.val() << '\n';
  i = INT16_MIN;
  std::cout << "i: " << i << '\n';
  e.asig(INT16_MIN);
  std::cout << "e: " << e.val() << '\n';
  --i;
  std::cout << "--i: " << i << '\n';
  e.decr();
  std::cout << "--e: " << e.val() << '\n';
  getch();
}

void prlec3_2() {
  cola_char cola;
  std::cout << "EJEMPLO DE LA CLASE cola_char\n\n";
  cola.inicializar_cola();
  std::cout << "Introduce cadena a introducir en la cola de caracteres: ";
  // One word; the queue holds at most 255 characters, and so does the read.
  char cadena[256] = "";
  std::cin >> std::setw(sizeof cadena) >> cadena;
  std::cin.clear();
  for (const char* p = cadena; *p != '\0' && cola.guardar_en_cola(*p) != 0; ++p) {
  }
  std::cout << "Cadena sacada de la cola: ";
  for (char c = cola.devolver_de_cola(); c != 0; c = cola.devolver_de_cola()) std::cout << c;
  getch();
}

}  // namespace democpp
