// C++ lesson 4's classes: a sorted set of integers walked with a cursor that
// the caller holds, a list of characters that grows at the front, a timer
// that paces by clock ticks, and a writer of cells straight into the text
// screen's memory.
#pragma once

#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro::prl4cpp {

/// At most max_elementos distinct integers, kept in ascending order.
class conj_int {
 public:
  /// A set for at most m members drawn from 1..n.
  conj_int(int16_t m, int16_t n);
  ~conj_int();
  conj_int(const conj_int&) = delete;
  conj_int& operator=(const conj_int&) = delete;

  void insertar(int16_t t);
  /// 1 when t is a member, found by halving the sorted members; else 0.
  int16_t miembro(int16_t t) const;
  void iterar(int16_t& i) const { i = 0; }
  int16_t ok(int16_t& i) const { return i < num_elementos ? 1 : 0; }
  int16_t siguiente(int16_t& i) const { return elementos[i++]; }

 private:
  int16_t num_elementos;
  int16_t max_elementos;
  int16_t* elementos;
};

/// Writes the members in order, each followed by a blank.
void imprimir_en_orden(conj_int& s);

struct nodo_lista_char {
  char c;
  nodo_lista_char* sig;
};

/// A singly linked list of characters; new ones go in front.
class lista {
 public:
  lista() : primero(nullptr) {}
  ~lista() { liberar(); }
  lista(const lista&) = delete;
  lista& operator=(const lista&) = delete;

  void aniadir(char c);
  /// Unlinks and frees the first node (an empty list stays empty).
  void quitar();
  void liberar();
  /// Each character followed by " -> ", then "NULL" and a line feed.
  void imprimir_lista() const;

 private:
  nodo_lista_char* primero;
};

/// Paces output by the ticks of clock(), 18.2 a second.
class timer {
 public:
  timer() : inicio(clock()) {}
  /// Waits n ticks from now.
  void esperar(int16_t n);
  /// Waits until n ticks after the last beat, which then becomes now.
  void sincronizar(int16_t n);
  /// The same, in seconds rounded down to ticks, and one tick more.
  void sincronizar(double segundos);

 private:
  int32_t inicio;
};

/// Writes character cells straight into the text screen's memory: no cursor
/// movement, no scrolling.
class video {
 public:
  /// On the segment of the adapter present: B000h on Hercules, else B800h.
  video();
  /// The cell at column x, row y (from 1), with no bounds check.
  void _escr(int16_t x, int16_t y, int16_t c, uint8_t atrib);
  /// The same, only inside the 80x25 screen.
  void escr(int16_t x, int16_t y, int16_t c, uint16_t atrib);
  void escr(int16_t x, int16_t y, int16_t c) { escr(x, y, c, atributo); }

 private:
  far_ptr pantalla;
  uint8_t atributo;
};

}  // namespace magiro::prl4cpp
