// C++ lesson 6's classes: a checked vector indexed from 0, and a vector
// whose indexes run over any range, built on it by inheritance.
#pragma once

#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro::prl6cpp {

/// 16-bit ints with checked indexes; a class error ends the program.
class vector {
 public:
  /// Ten elements, zero.
  vector();
  /// n elements, zero.
  vector(int16_t n);
  /// A copy of a[0..n-1].
  vector(const int16_t* a, int16_t n);
  vector(const vector& o);
  ~vector();
  vector& operator=(const vector&) = delete;

  /// The highest valid index.
  int16_t is() const { return int16_t(tam - 1); }
  int16_t& operator[](int16_t i);
  /// A line feed, nombre, ": [", each element after a blank, " ]".
  void imprimir(const char* nombre) const;

 private:
  [[noreturn]] static void error(const char* mensaje);
  /// n zeroed ints; a negative size is the error.
  static int16_t* nuevos_datos(int16_t n);
  int16_t* datos;
  int16_t tam;
};

/// A vector indexed from inf to sup: element i is element i - inf of the
/// vector underneath.
class vector_ind : public vector {
 public:
  vector_ind() : vector(10), inf(0), sup(9) {}
  /// Indexes a..b; b below a - 1 is the vector's size error.
  vector_ind(int16_t a, int16_t b) : vector(int16_t(b - a + 1)), inf(a), sup(b) {}
  int16_t& operator[](int16_t i);

 private:
  [[noreturn]] static void error(const char* mensaje);
  int16_t inf, sup;
};

}  // namespace magiro::prl6cpp
