// C++ lesson 1: a C program is also a C++ program.
#include "dos/lesson.hpp"
#include "lecciones.hpp"

namespace democpp {
#include "dos/lesson_api.inc"

void prlec1_1() {
  puts("Estas líneas están escritas por un programa C.");
  puts("Por consiguiente, también están escritas por un programa C++.");
  puts("Al ser el C++ una extensión del C, todo programa C es también programa C++.");
  getch();
}

}  // namespace democpp
