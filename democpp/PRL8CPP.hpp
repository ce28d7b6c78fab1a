// C++ lesson 8's classes: exact fractions in lowest terms, and a string
// whose text is shared between copies and counted.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "dos/lesson.hpp"

namespace magiro::prl8cpp {

// ------------------------------------------------------------------ fraccion

/// A rational number in lowest terms, the sign in the numerator. The
/// arithmetic is 32-bit and wraps, as the old long did; a zero denominator
/// never enters it: the class reports it and ends the program.
class fraccion {
 public:
  fraccion(int32_t n, int32_t d = 1);
  operator double() const { return double(numerador) / double(denominador); }

  fraccion operator-() const;
  fraccion operator+(fraccion f) const;
  fraccion operator-(fraccion f) const;
  fraccion operator*(fraccion f) const;
  fraccion operator/(fraccion f) const;
  fraccion operator+=(fraccion f);
  fraccion operator-=(fraccion f);
  fraccion operator/=(fraccion f);
  /// Prefix: one less, and the new value.
  fraccion operator--();

  friend void simplificar(fraccion& f);
  friend std::ostream& operator<<(std::ostream& s, fraccion f);
  friend Istream& operator>>(Istream& s, fraccion& f);

 private:
  int32_t numerador;
  int32_t denominador;
};

/// Brings f to lowest terms with a positive denominator; 0 is 0/1.
void simplificar(fraccion& f);
/// The greatest common divisor of |a| and |b|, by repeated subtraction.
/// Both must be non-zero: a zero is the class's error.
int32_t mcd(int32_t a, int32_t b);
/// The least common multiple of positive a and b.
int32_t mcm(int32_t a, int32_t b);
/// numerador, or numerador/denominador.
std::ostream& operator<<(std::ostream& s, fraccion f);
/// A long, any one character for the "/", a long; stored as read, with
/// the course's 32-bit long.
Istream& operator>>(Istream& s, fraccion& f);

// -------------------------------------------------------------------- string

struct rep_cadena {
  char* texto;
  int16_t referencias;
};

/// A string whose text is shared by copies and assignments from another
/// string, and freed by the last one to let go. Writing through [] changes
/// every string sharing the text.
class string {
 public:
  /// An empty text of its own.
  string();
  string(const char* s);
  string(const string& x);
  ~string();

  /// A text of its own, a copy of s.
  string& operator=(const char* s);
  /// Shares x's text; safe on itself.
  string& operator=(const string& x);
  /// The character at i; i may be the length (the terminating null).
  char& operator[](int16_t i);

  friend std::ostream& operator<<(std::ostream& s, const string& x);
  friend int16_t operator==(const string& x, const string& y);
  friend int16_t operator!=(const string& x, const string& y);

 private:
  void soltar();
  rep_cadena* rep;
};

std::ostream& operator<<(std::ostream& s, const string& x);
/// One line, at most 255 characters (the rest of a longer one is dropped);
/// the line end is consumed. At the end of input the text is empty.
std::istream& operator>>(std::istream& s, string& x);
int16_t operator==(const string& x, const string& y);
int16_t operator!=(const string& x, const string& y);

}  // namespace magiro::prl8cpp
