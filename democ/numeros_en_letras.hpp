// Lesson 7's numbers in Spanish words: capital letters without accents,
// masculine or feminine, on the long scale (millón 10^6 up to quintillón
// 10^30). Shared by the lesson's two naming programs and visible to the unit
// tests. The name is built in `nomnum` from the digits in `tabnum`.
#pragma once

#include <cstdint>

namespace magiro::numeros_en_letras {

constexpr int16_t kMaximoDigitos = 36;
/// Room for the longest name any accepted input gives, with some to spare.
constexpr int16_t kLongitudNombre = 500;

/// The digits of the number being named, most significant first, padded
/// with zeros in front to 3 or to a multiple of 6.
extern int16_t tabnum[kMaximoDigitos];
/// The padded length of the digits in tabnum.
extern int16_t numdigitos;
/// The name, built by appending words; never longer than kLongitudNombre - 1.
extern char nomnum[kLongitudNombre];

/// Puts the digits of `cifras` (a text of digits) in tabnum without their
/// leading zeros, padded in front, and sets numdigitos. Gives the number of
/// three-digit groups: 0 for an empty text, at least 1 otherwise. A count
/// above 12 (more than 36 significant digits) leaves tabnum as it was.
int16_t preparar_cifras(const char* cifras);

/// The value of `cifras` consecutive digits of tabnum from `posicion` on.
int16_t numero(int16_t posicion, int16_t cifras);
/// Appends the name of the two digits at `posicion` (the tens digit).
void nombre_de_numero_de_dos_cifras(int16_t posicion, char genero);
/// Each appends the name of its digits from *posicion on and advances it.
void nombre_de_numero_de_tres_cifras(int16_t* posicion, char genero);
void nombre_de_numero_de_seis_cifras(int16_t* posicion, char genero);
/// A window of `ancho` digits (12 to 36): the count of units of its scale
/// word in its first six digits, then the rest.
void nombre_de_numero_de_x_cifras(int16_t* posicion, char genero, int16_t ancho, const char* singular,
                                  const char* plural);

/// Appends the name of `grupos` groups from *posicion on. "CERO" and the
/// no-number text are the whole name here (the whole-number program).
void obtener_nombre_de_numero(int16_t* posicion, char genero, int16_t grupos);
/// As obtener_nombre_de_numero, but "CERO" and the no-number text are words
/// like the others, followed by a blank (the program of signs, decimal point
/// and exponent).
void obtener_nombre_de_num(int16_t* posicion, char genero, int16_t grupos);

/// The whole-number program's name of a text of digits, in nomnum.
const char* nombre_de_numero(const char* cifras, char genero);

/// True when the text is nothing but digits (an empty text included).
bool solo_cifras(const char* texto);
/// The number in a text typed for the program of signs and exponents: past
/// its leading blanks, when the rest is a decimal floating constant of C (an
/// optional sign, digits with an optional decimal point and at least one
/// digit, an optional exponent of e or E, an optional sign and digits) or
/// nothing at all; null when it is not.
char* comprobar_num(char* texto);

/// Empties nomnum and names a number accepted by comprobar_num: mantissa,
/// then "POR DIEZ ELEVADO A " and the exponent. The text is cut in place.
void obtener_num(char* texto, char genero);
/// Names a mantissa: the integer part, then "COMA " and the fraction.
void obtener_num_sin_exp(char* texto, char genero);
/// Names one piece: "MAS " or "MENOS " for its sign, then its digits.
void obtener_parte_entera_num(char* texto, char genero);

}  // namespace magiro::numeros_en_letras
