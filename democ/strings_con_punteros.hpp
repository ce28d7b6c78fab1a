// Lesson 7's string functions written with pointers that advance over the
// text, the conversions between decimal text and 16-bit ints, and the copy
// of a string on the heap. Characters compare as signed 8-bit values; case
// changes touch the ASCII letters only.
#pragma once

#include <cstdint>

namespace magiro::strings_con_punteros {

int16_t longitud_string(const char* s);
/// The length as the distance from s to its terminator.
int16_t longitud_string_version_2(const char* s);
/// The length, recursively.
int16_t longitud_string_version_3(const char* s);
/// Index of the first c, or -1.
int16_t indice_de_caracter_en_string(const char* s, char c);
int16_t contador_de_caracter_en_string(const char* s, char c);
void reemplazar_caracter_en_string(char* s, char viejo_caracter, char nuevo_caracter);
void string_a_mayuscula(char* s);
void string_a_minuscula(char* s);
/// Copies s1 into s2, terminator included.
void copiar_rapido_string(const char* s1, char* s2);
/// Copies at most numero_maximo_de_caracteres - 1 characters and ends s2;
/// 1 when s1 was cut. A maximum below 1 counts as 1.
int16_t copiar_string_con_chequeo_de_indice(const char* s1, char* s2, int16_t numero_maximo_de_caracteres);
void copiar_string_recursivo(const char* s1, char* s2);
/// Appends s1 at the end of s2.
void aniadir_rapido_string(const char* s1, char* s2);
/// 1 when equal (ignoring the case of ASCII letters when ignorar_caso is not 0).
int16_t strings_iguales(const char* s1, const char* s2, int16_t ignorar_caso);
/// 0 when equal, 1 when s1 is greater, 2 when s2 is greater.
int16_t comparar_strings(const char* s1, const char* s2, int16_t ignorar_caso);
/// The difference of the first two differing characters, or 0 when equal.
int16_t comparar_strings_sin_ignorar_caso(const char* s1, const char* s2);
/// Index of the first difference, or -1 when equal.
int16_t primera_diferencia_entre_strings(const char* s1, const char* s2, int16_t ignorar_caso);
/// Index in string of the first occurrence of substring, or -1 (an empty
/// substring never occurs).
int16_t indice_de_substring_en_string(const char* substring, const char* string);
/// The number of positions of string where substring occurs.
int16_t contador_de_string(const char* substring, const char* string);
/// Decimal text (leading spaces, a sign, digits) to *valor, wrapping at 16
/// bits; -1 at a character that is not a digit, *valor then holding the
/// digits before it without the sign; else 0.
int16_t ascii_a_int(const char* string, int16_t* valor);
/// The decimal text of valor (at most 7 bytes).
void int_a_ascii(int16_t valor, char* string);
/// A copy of s on the heap, or null when there is no memory; the caller frees it.
char* salvar_string(const char* s);

}  // namespace magiro::strings_con_punteros
