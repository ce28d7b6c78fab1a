// Entry points of DEMOC's lesson programs: program P of lesson L is prlecL_P.
#pragma once

#include "runner/lesson_table.hpp"

namespace democ {

// The programs take no arguments and return nothing, so one pointer type, void (*)(), fits them
// all. P starts again at 1 in each lesson, which makes prlec1_1 and prlec11_1 different programs.
// Lessons differ in length, from two programs in lesson 1 to ten in lessons 3 and 6.
void prlec1_1(), prlec1_2();
void prlec2_1(), prlec2_2();
void prlec3_1(), prlec3_2(), prlec3_3(), prlec3_4(), prlec3_5(), prlec3_6(), prlec3_7(), prlec3_8(), prlec3_9(), prlec3_10();
void prlec4_1(), prlec4_2(), prlec4_3(), prlec4_4(), prlec4_5(), prlec4_6();
void prlec5_1(), prlec5_2(), prlec5_3(), prlec5_4(), prlec5_5(), prlec5_6(), prlec5_7();
void prlec6_1(), prlec6_2(), prlec6_3(), prlec6_4(), prlec6_5(), prlec6_6(), prlec6_7(), prlec6_8(), prlec6_9(), prlec6_10();
void prlec7_1(), prlec7_2(), prlec7_3();
void prlec8_1(), prlec8_2(), prlec8_3();
void prlec9_1(), prlec9_2(), prlec9_3(), prlec9_4(), prlec9_5(), prlec9_6(), prlec9_7();
void prlec10_1(), prlec10_2(), prlec10_3(), prlec10_4(), prlec10_5(), prlec10_6();
void prlec11_1(), prlec11_2(), prlec11_3();
void prlec12_1(), prlec12_2(), prlec12_3();

using platform::programa_pendiente;

}  // namespace democ
