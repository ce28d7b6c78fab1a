// The screen flow of the string testers of lessons 6 and 7: the menu of
// functions two per row, one test (the prototype, the inputs, the call, the
// outputs), the question whether to test the same function again, and back
// to the menu until ESC. A tester brings its table of functions; each row
// asks for its own inputs, calls its function and shows its outputs with
// the prompts and formats below, which both testers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace magiro::probador {

/// One function of a tester's menu.
struct funcion_a_probar {
  /// The name in the menu (cut to 35 characters there).
  const char* nombre;
  /// The prototype shown under "FUNCION:"; a second line follows a '\n'
  /// with its own indentation.
  const char* prototipo;
  /// Asks for the inputs (leer_...) and calls the function.
  void (*entradas_y_llamada)();
  /// Shows what the call changed and returned (mostrar_...).
  void (*salidas)();
};

/// The menu holds at most 36 entries, labelled A to Z and then 0 to 9.
constexpr size_t kMaximoDeFunciones = 36;

/// The label of entry i of the menu: 'A' + i up to 'Z', then '0', '1'...
char etiqueta(size_t i);

/// Runs the menu, test and repeat cycle until ESC is pressed at the menu.
/// Only the labels of the table (a letter in either case) select an entry.
void probar_funciones(std::span<const funcion_a_probar> funciones);

/// Characters a string prompt reads (the arrays hold one more for the
/// terminator).
constexpr int16_t kCaracteresMaximo = 35;

// Inputs, each prompt after a line break. A prompt whose input cannot be
// read (text for a number, end of file) is asked again.

/// "<nombre> (35 caracteres máximo): ", then one word of at most 35
/// characters into `cadena` (which holds at least 36 bytes). A second word
/// on the line is left for the next prompt.
void leer_cadena(const char* nombre, char* cadena);
/// "<nombre>: ", then a 16-bit integer as %d reads it.
void leer_numero(const char* nombre, int16_t& valor);
/// "<nombre>: ", then one key, echoed, and a line feed. Extended keys are
/// passed over.
void leer_caracter(const char* nombre, char& caracter);
/// "<nombre>: ", then a whole line, blanks included, of at most 35
/// characters into `cadena` (at least 36 bytes; the rest of a longer line is
/// dropped). What earlier prompts left of their lines is discarded first.
void leer_linea(const char* nombre, char* cadena);

// Outputs, each with a line break before and after.

/// "<nombre>: " and the string, padded to 35 columns.
void mostrar_cadena(const char* nombre, const char* cadena);
/// "<nombre>: " and the value.
void mostrar_valor(const char* nombre, int16_t valor);

}  // namespace magiro::probador
