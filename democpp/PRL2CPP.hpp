// C++ lesson 2's quicksort on float pointers, visible to the unit tests.
#pragma once

namespace magiro::prl2cpp {

/// Sorts the floats from izq to der, both included, ascending.
void quick_sort(float* izq, float* der);
/// Partition step around the middle element; returns where the upper part
/// begins (every element before it is not greater than every one from it).
float* particion(float* izq, float* der);
void intercambiar(float& a, float& b);

}  // namespace magiro::prl2cpp
