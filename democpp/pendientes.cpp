// Programs of the table that this version does not build yet. Each line
// goes away when its lesson module brings the program.
#include "dos/lesson.hpp"
#include "lecciones.hpp"

namespace democpp {

void prlec4_1() { programa_pendiente(4, 1); }
void prlec4_2() { programa_pendiente(4, 2); }
void prlec4_3() { programa_pendiente(4, 3); }
void prlec4_4() { programa_pendiente(4, 4); }
void prlec5_1() { programa_pendiente(5, 1); }
void prlec5_2() { programa_pendiente(5, 2); }
void prlec5_3() { programa_pendiente(5, 3); }
void prlec5_4() { programa_pendiente(5, 4); }
void prlec5_5() { programa_pendiente(5, 5); }
void prlec5_6() { programa_pendiente(5, 6); }
void prlec5_7() { programa_pendiente(5, 7); }
void prlec6_1() { programa_pendiente(6, 1); }
void prlec7_1() { programa_pendiente(7, 1); }
void prlec8_1() { programa_pendiente(8, 1); }
void prlec8_2() { programa_pendiente(8, 2); }
void prlec8_3() { programa_pendiente(8, 3); }
void prlec8_4() { programa_pendiente(8, 4); }

}  // namespace democpp
