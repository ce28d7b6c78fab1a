// A question asked until its answer can be read, for the C++ lessons.
#pragma once

#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro {

/// Asks until `valor` can be read: unreadable text (dropped with the rest of
/// its line) and an end of file ask again.
template <class T>
void preguntar(const char* pregunta, T& valor) {
  for (;;) {
    cout << pregunta;
    if (cin >> valor) return;
    cin.recover();
  }
}

inline int16_t preguntar(const char* pregunta) {
  int16_t valor;
  preguntar(pregunta, valor);
  return valor;
}

}  // namespace magiro
