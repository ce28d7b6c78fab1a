// C++ lesson 7's counters: a 16-bit counter that stays at its limits, and
// counters with an upper limit, a lower limit, and both, sharing one value
// through a virtual base.
#pragma once

#include <cstdint>

namespace magiro::prl7cpp {

class contador {
 public:
  contador(int16_t v) : valor(v) {}
  void asig(int16_t v) { valor = v; }
  int16_t val() const { return valor; }
  void inc() {
    if (valor != INT16_MAX) ++valor;
  }
  void dec() {
    if (valor != INT16_MIN) --valor;
  }

 private:
  int16_t valor;
};

/// Counts up only while below maximo; counts down freely.
class contador_con_valor_maximo : virtual public contador {
 public:
  contador_con_valor_maximo(int16_t m) : contador(0), maximo(m) {}
  void inc() {
    if (val() < maximo) contador::inc();
  }

 private:
  int16_t maximo;
};

/// Starts at minimo and counts down only while above it; counts up freely.
class contador_con_valor_minimo : virtual public contador {
 public:
  contador_con_valor_minimo(int16_t m) : contador(0), minimo(m) { asig(m); }
  void dec() {
    if (val() > minimo) contador::dec();
  }

 private:
  int16_t minimo;
};

/// Both limits on one shared value, starting at the lower one.
class contador_con_rango : public contador_con_valor_maximo, public contador_con_valor_minimo {
 public:
  contador_con_rango(int16_t mn, int16_t mx)
      : contador(0), contador_con_valor_maximo(mx), contador_con_valor_minimo(mn) {}
  using contador_con_valor_maximo::inc;
  using contador_con_valor_minimo::dec;
};

}  // namespace magiro::prl7cpp
