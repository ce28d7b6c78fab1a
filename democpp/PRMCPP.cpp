// DEMOCPP: runs one example program of the C++ lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark. The lesson
// modules register their programs (magiro/lessons.hpp).
#include <cstdint>

#include "magiro/lesson_table.hpp"

namespace magiro::prmcpp {

const platform::tabla_de_lecciones<8> tabla_de_programas = {8, {1, 1, 2, 4, 7, 1, 1, 4}};

}  // namespace magiro::prmcpp

int main(int argc, char** argv) {
  return platform::ejecutar_programa(argc, argv, magiro::Runner::democpp, magiro::prmcpp::tabla_de_programas);
}
