// C++ lesson 1: a C program is also a C++ program.
#include "dos/lesson.hpp"

namespace magiro::prl1cpp {
void prlec1_1() {
  puts("Estas líneas están escritas por un programa C.");
  puts("Por consiguiente, también están escritas por un programa C++.");
  puts("Al ser el C++ una extensión del C, todo programa C es también programa C++.");
  getkey();
}

const LessonPrograms programas{Runner::democpp, 1, {prlec1_1}};

}  // namespace magiro::prl1cpp
