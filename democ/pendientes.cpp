// Programs of the table that this version does not build yet. Each line
// goes away when its lesson module brings the program.
#include "dos/lesson.hpp"
#include "lecciones.hpp"

namespace democ {

// Gives the lesson entry points from 5.4 through 12.3 a body that only forwards to
// programa_pendiente. The two arguments repeat the lesson and program numbers in the function's
// name, and nothing checks that they agree, so a wrong pair would compile and report another
// program. No state is shared and no order of calls matters. A function may have only one
// definition in the program, so a lesson module that defines one of these names needs the matching
// line removed in the same change.
void prlec5_4() { programa_pendiente(5, 4); }
void prlec5_5() { programa_pendiente(5, 5); }
void prlec5_6() { programa_pendiente(5, 6); }
void prlec5_7() { programa_pendiente(5, 7); }
void prlec6_1() { programa_pendiente(6, 1); }
void prlec6_2() { programa_pendiente(6, 2); }
void prlec6_3() { programa_pendiente(6, 3); }
void prlec6_4() { programa_pendiente(6, 4); }
void prlec6_5() { programa_pendiente(6, 5); }
void prlec6_6() { programa_pendiente(6, 6); }
void prlec6_7() { programa_pendiente(6, 7); }
void prlec6_8() { programa_pendiente(6, 8); }
void prlec6_9() { programa_pendiente(6, 9); }
// The second argument is a whole number, not a decimal part: 6 and 10 here, distinct from the 6
// and 1 of prlec6_1.
void prlec6_10() { programa_pendiente(6, 10); }
void prlec7_1() { programa_pendiente(7, 1); }
void prlec7_2() { programa_pendiente(7, 2); }
void prlec7_3() { programa_pendiente(7, 3); }
void prlec8_1() { programa_pendiente(8, 1); }
void prlec8_2() { programa_pendiente(8, 2); }
void prlec8_3() { programa_pendiente(8, 3); }
void prlec9_1() { programa_pendiente(9, 1); }
void prlec9_2() { programa_pendiente(9, 2); }
void prlec9_3() { programa_pendiente(9, 3); }
void prlec9_4() { programa_pendiente(9, 4); }
void prlec9_5() { programa_pendiente(9, 5); }
void prlec9_6() { programa_pendiente(9, 6); }
void prlec9_7() { programa_pendiente(9, 7); }
void prlec10_1() { programa_pendiente(10, 1); }
void prlec10_2() { programa_pendiente(10, 2); }
void prlec10_3() { programa_pendiente(10, 3); }
void prlec10_4() { programa_pendiente(10, 4); }
void prlec10_5() { programa_pendiente(10, 5); }
void prlec10_6() { programa_pendiente(10, 6); }
void prlec11_1() { programa_pendiente(11, 1); }
void prlec11_2() { programa_pendiente(11, 2); }
void prlec11_3() { programa_pendiente(11, 3); }
void prlec12_1() { programa_pendiente(12, 1); }
void prlec12_2() { programa_pendiente(12, 2); }
void prlec12_3() { programa_pendiente(12, 3); }

}  // namespace democ
