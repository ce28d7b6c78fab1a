// Lesson 6's string library on character arrays indexed by an int: 32
// functions, mostly in pairs that do the same thing two ways (in place or
// with the compact idioms, against through a work buffer or with a check of
// the room there is). Results: 0 for success, -1 for not found or no work
// buffer, 1 for refused or cut; searches give an index or -1.
//
// Characters compare as signed 8-bit values; case conversion touches only
// the ASCII letters. Work buffers come from calloc and are released before
// a function returns. The functions without a check rely on the caller's
// array being large enough for the result; none of them reads or writes
// outside the strings otherwise, also for a negative count or maximum.
#pragma once

#include <cstdint>

namespace magiro::cadenas {

int16_t longitud_de_cadena(const char cadena[]);

void copiar_cadena(const char cadena_fuente[], char cadena_destino[]);
/// Copies at most numero_maximo_de_caracteres - 1 characters and a
/// terminator: 1 when the source was cut. A maximum of 0 or less leaves no
/// room at all: refused with 1, the destination untouched.
int16_t copiar_cadena_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                            int16_t numero_maximo_de_caracteres);
void copiar_cadena_rapido(const char cadena_fuente[], char cadena_destino[]);
int16_t copiar_cadena_rapido_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                                   int16_t numero_maximo_de_caracteres);
void aniadir_cadena(const char cadena_fuente[], char cadena_destino[]);

/// Inserts the source before indice_de_comienzo (lowered to the length,
/// raised to 0) and keeps at most numero_maximo_de_caracteres characters
/// and a terminator: 1 when cut, -1 without a work buffer. A negative
/// maximum is refused with 1.
int16_t insertar_cadena_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                              int16_t indice_de_comienzo,
                                              int16_t numero_maximo_de_caracteres);
int16_t insertar_cadena(const char cadena_fuente[], char cadena_destino[], int16_t indice_de_comienzo);

void cadena_a_mayuscula(char cadena[]);
void cadena_a_minuscula(char cadena[]);
void invertir_cadena_rapido(char cadena[]);
int16_t invertir_cadena(char cadena[]);

void intercambiar_cadenas_rapido(char cadena1[], char cadena2[]);
/// Refused with 1 unless each string fits into the other's array
/// (tamanio1 and tamanio2 bytes).
int16_t intercambiar_cadenas(char cadena1[], char cadena2[], int16_t tamanio1, int16_t tamanio2);

/// Puts numero_de_blancos blanks in front of the string; a negative number
/// is refused with 1.
int16_t rellenar_cadena_rapido(char cadena[], int16_t numero_de_blancos);
/// As rellenar_cadena_rapido when the result has fewer than
/// numero_maximo_de_caracteres characters; else refused with 1.
int16_t rellenar_cadena(char cadena[], int16_t numero_de_blancos, int16_t numero_maximo_de_caracteres);

int16_t contar_caracter_en_cadena(const char cadena[], char caracter);
int16_t quitar_caracter_de_cadena(char cadena[], char caracter1);
int16_t indice_de_caracter_en_cadena(const char cadena[], char caracter1);
int16_t indice_de_caracter_mas_a_la_derecha_en_cadena(const char cadena[], char caracter1);
void reemplazar_caracter_en_cadena(char cadena[], char caracter_fuente, char caracter_destino);
/// Makes the string contador copies of the character: refused with 1 when
/// contador + 1 is above numero_maximo_de_caracteres, or contador is
/// negative.
int16_t llenar_cadena(char cadena[], int16_t caracter, int16_t contador, int16_t numero_maximo_de_caracteres);

/// Blanks are the space and the tab.
int16_t primer_caracter_no_blanco_en_cadena(const char cadena[]);
int16_t ultimo_caracter_no_blanco_en_cadena(const char cadena[]);

/// A nonzero ignorar_caso compares after upper-case conversion.
int16_t cadenas_iguales(const char cadena1[], const char cadena2[], int16_t ignorar_caso);
int16_t primera_diferencia_de_cadenas(const char cadena1[], const char cadena2[], int16_t ignorar_caso);
/// 0 when equal, 1 when cadena1 is greater, 2 when cadena2 is.
int16_t comparar_cadenas(const char cadena1[], const char cadena2[], int16_t ignorar_caso);

/// An empty subcadena never matches.
int16_t indice_subcadena_en_cadena(const char subcadena[], const char cadena[]);
int16_t contador_de_subcadenas_en_cadena(const char subcadena[], const char cadena[]);
int16_t quitar_subcadena_de_cadena(const char subcadena[], char cadena[]);
/// The first occurrence that starts at or after indice: a negative indice
/// searches the whole string, one past its end finds nothing.
int16_t indice_proxima_ocurrencia_de_subcadena_en_cadena(const char subcadena[], const char cadena[],
                                                         int16_t indice);
/// '?' in subcadena matches any one character.
int16_t indice_patron_en_cadena(const char subcadena[], const char cadena[]);

}  // namespace magiro::cadenas
