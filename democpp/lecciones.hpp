// Entry points of DEMOCPP's lesson programs: program P of lesson L is prlecL_P.
#pragma once

#include "runner/lesson_table.hpp"

namespace democpp {

void prlec1_1();
void prlec2_1();
void prlec3_1(), prlec3_2();
void prlec4_1(), prlec4_2(), prlec4_3(), prlec4_4();
void prlec5_1(), prlec5_2(), prlec5_3(), prlec5_4(), prlec5_5(), prlec5_6(), prlec5_7();
void prlec6_1();
void prlec7_1();
void prlec8_1(), prlec8_2(), prlec8_3(), prlec8_4();

using platform::programa_pendiente;

}  // namespace democpp
