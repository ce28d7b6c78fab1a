// C++ lesson 3's classes: an integer that does not wrap around and a bounded
// first-in first-out queue of characters.
#pragma once

#include <cstdint>

namespace magiro::prl3cpp {

/// A 16-bit integer that stays at its limits instead of wrapping. Like a
/// plain int it has no value until asig.
class ent {
 public:
  void asig(int16_t v) { valor = v; }
  int16_t val() const { return valor; }
  void incr() {
    if (valor != INT16_MAX) ++valor;
  }
  void decr() {
    if (valor != INT16_MIN) --valor;
  }

 private:
  int16_t valor;
};

/// Characters go in at `final` and come out after `frente`. Slot 0 is never
/// used and no slot is reused until inicializar_cola: at most 255 characters
/// pass through the queue.
class cola_char {
 public:
  void inicializar_cola() {
    final = 1;
    frente = 0;
  }
  /// Returns c, or 0 when the queue is full (nothing is stored).
  char guardar_en_cola(char c) {
    if (final == kTamano) return 0;
    buffer[final++] = c;
    return c;
  }
  /// Returns the next character, or 0 when the queue is empty.
  char devolver_de_cola() {
    if (frente + 1 == final) return 0;
    return buffer[++frente];
  }

 private:
  static constexpr int16_t kTamano = 256;
  char buffer[kTamano];
  int16_t frente;
  int16_t final;
};

}  // namespace magiro::prl3cpp
