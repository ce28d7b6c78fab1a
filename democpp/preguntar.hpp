// A question asked until its answer can be read, for the C++ lessons.
#pragma once

#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro {

/// Makes ready for a question asked again after a failed read: cin
/// recovered, and the question on a row of its own. Text left from an
/// earlier line was read without an echo, so the cursor may still stand
/// after the question that failed.
inline void preparar_otra_pregunta() {
  cin.recover();
  if (wherex() != 1) cout << '\n';
}

/// Asks until `valor` can be read: unreadable text (dropped with the rest of
/// its line) and an end of file ask again.
template <class T>
void preguntar(const char* pregunta, T& valor) {
  for (;;) {
    cout << pregunta;
    if (cin >> valor) return;
    preparar_otra_pregunta();
  }
}

inline int16_t preguntar(const char* pregunta) {
  int16_t valor;
  preguntar(pregunta, valor);
  return valor;
}

}  // namespace magiro
