// C++ lesson 5's classes: a power operator on a class, a checked vector with
// its operators, a small integer kept to 0..63, a search tree of characters,
// two associative arrays from words to counts (one walked by an iterator
// object) and a date with day numbers.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>

#include "dos/lesson.hpp"

namespace magiro::prl5cpp {

// ----------------------------------------------------------------------- pot

/// A double on which ^ raises to a power.
class pot {
 public:
  pot(double d = 0) : valor(d) {}
  operator double() const { return valor; }

 private:
  double valor;
};

/// a raised to the power b.
inline double operator^(pot a, pot b) { return std::pow(double(a), double(b)); }

// ---------------------------------------------------------------------- vect

/// A vector of 16-bit ints whose indexes and sizes are checked; a class
/// error ends the program. Sums and differences wrap at 16 bits.
class vect {
 public:
  /// Ten elements, zero.
  vect();
  /// n elements, zero.
  vect(int16_t n);
  /// A copy of a[0..n-1].
  vect(const int16_t* a, int16_t n);
  vect(const vect& o);
  ~vect();

  /// The highest valid index.
  int16_t is() const { return int16_t(tam - 1); }
  int16_t& operator[](int16_t i);
  /// Copies the elements of a vector of the same size.
  vect& operator=(const vect& o);
  vect operator-() const;
  vect operator+() const;
  vect operator-(const vect& o) const;
  vect operator+(const vect& o) const;
  vect& operator+=(const vect& o);
  vect& operator-=(const vect& o);
  /// A line feed, nombre, ": [", each element after a blank, " ]".
  void imprimir(const char* nombre) const;

 private:
  int16_t* datos;
  int16_t tam;
};

// -------------------------------------------------------------------- intpeq

/// An integer of 0..63: any other value is reported and stored as 0.
class intpeq {
 public:
  intpeq(int16_t v) { asign(v); }
  intpeq(const intpeq& o) : valor(o.valor) {}
  intpeq& operator=(int16_t v) {
    asign(v);
    return *this;
  }
  intpeq& operator=(const intpeq& o) = default;
  operator int16_t() const { return valor; }
  int16_t asign(int16_t v);

 private:
  uint8_t valor;
};

// ------------------------------------------------------------- arbol_binario

struct nodo_arbol_binario {
  char dato;
  nodo_arbol_binario* izq;
  nodo_arbol_binario* der;
};

/// A search tree of characters: smaller values to the left, greater or
/// equal ones (duplicates) to the right.
class arbol_binario {
 public:
  arbol_binario() : raiz(nullptr) {}
  ~arbol_binario() { liberar_arbol(); }
  arbol_binario(const arbol_binario&) = delete;
  arbol_binario& operator=(const arbol_binario&) = delete;

  void insertar(char c);
  /// Removes one node holding c: 1, or 0 when there is none.
  int16_t quitar_de_arbol(char c);
  nodo_arbol_binario* buscar(char c) const;
  int16_t buscar_en_arbol(char c) const { return buscar(c) != nullptr ? 1 : 0; }
  void imprimir_arbol_en_preorden() const { imprimir_en_preorden(raiz); }
  void imprimir_arbol_en_postorden() const { imprimir_en_postorden(raiz); }
  void imprimir_arbol_en_inorden() const { imprimir_en_inorden(raiz); }
  void liberar_arbol() {
    liberar(raiz);
    raiz = nullptr;
  }

 private:
  static void suprimir_nodo_de_arbol(nodo_arbol_binario*& enlace);
  static void imprimir_en_preorden(const nodo_arbol_binario* p);
  static void imprimir_en_postorden(const nodo_arbol_binario* p);
  static void imprimir_en_inorden(const nodo_arbol_binario* p);
  static void crear_nodo_arbol(nodo_arbol_binario*& p);
  static void liberar_nodo_arbol(nodo_arbol_binario*& p);
  static void liberar(nodo_arbol_binario*& p);

  nodo_arbol_binario* raiz;
};

// ------------------------------------------------------------ asoc, asociat

/// A word and its count.
struct par {
  char* nombre;
  int16_t valor;
};

/// Words and their counts in order of first use; the array doubles when it
/// is full. Its 16-bit capacity stops before it would overflow: one word
/// more than that, or no memory for the growth, ends the program with the
/// memory message.
class asoc {
 public:
  /// Room for n words, but at most 16 (and at least 1) to begin with.
  asoc(int16_t n);
  ~asoc();
  asoc(const asoc&) = delete;
  asoc& operator=(const asoc&) = delete;

  /// The count of word s, a new one starting at 0.
  int16_t& operator[](const char* s);
  /// Each word, ": ", its count and a line feed.
  void imprimir_todo() const;

 private:
  par* pares;
  int16_t capacidad;
  int16_t usados;
};

/// The same array, walked by an iterador_asociat.
class asociat {
 public:
  asociat(int16_t n);
  ~asociat();
  asociat(const asociat&) = delete;
  asociat& operator=(const asociat&) = delete;

  int16_t& operator[](const char* s);

 private:
  friend class iterador_asociat;
  par* pares;
  int16_t capacidad;
  int16_t usados;
};

/// Hands out the pairs of an asociat in order, then null.
class iterador_asociat {
 public:
  iterador_asociat(asociat& a) : tabla(&a), indice(0) {}
  par* operator()() { return indice < tabla->usados ? &tabla->pares[indice++] : nullptr; }

 private:
  const asociat* tabla;
  int16_t indice;
};

// --------------------------------------------------------------------- fecha

/// A date and its day number: 365 days a year from 1900, leap days not
/// counted. The fields are kept as given, never normalised.
class fecha {
 public:
  /// Today, by the system date.
  fecha();
  fecha(int16_t d, int16_t m, int16_t a);
  /// From a text day/month/year: "5/4/1993". A missing field is 0.
  fecha(const char* s);
  void convertir();
  /// s, then day/month/year with no leading zeros.
  void ver(const char* s) const;
  operator int32_t() const { return dias; }
  /// n days later in the same month and year: the day is not carried, and
  /// kept to 16 bits. Any integer: f + 3 (a literal is the host's int)
  /// means this, not a sum of the day number.
  template <std::integral N>
  fecha operator+(N n) const {
    return fecha(int16_t(dia + n), mes, anio);
  }
  fecha& operator+=(int16_t n);

 private:
  int16_t dia, mes, anio;
  int32_t dias;
};

}  // namespace magiro::prl5cpp
