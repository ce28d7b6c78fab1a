// Lesson 5's quicksort, visible to the unit tests.
#pragma once

#include <cstdint>

namespace magiro::prl5c {

/// Sorts v[izq..der] in place, ascending, by partition exchange around the
/// middle element.
void ordenar(int16_t* v, int16_t izq, int16_t der);

}  // namespace magiro::prl5c
