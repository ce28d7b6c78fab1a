// DEMOCPP: runs one example program of the C++ lessons, chosen by lesson and
// program number, when MAGIRO.EXE starts it with the launch mark.
#include <cstdint>

#include "dos/lesson.hpp"
#include "lecciones.hpp"
#include "runner/lesson_table.hpp"

namespace democpp {

const platform::tabla_de_lecciones<8> tabla_de_programas = {
    8,
    {
#include "tabla.inc"
    },
};

}  // namespace democpp

int main(int argc, char** argv) { return platform::ejecutar_programa(argc, argv, democpp::tabla_de_programas); }
