// Lesson 6's string library on character arrays, from one table of cases:
// each call runs on arrays of the size the case gives, fenced by guard
// bytes, so that a write outside a string's room is caught in every build
// (and reported by the sanitizer build at the faulty access).
#include "cadenas.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos.hpp"

namespace {

using namespace magiro::cadenas;

// Guard bytes on each side of the array. A stray write further out than this would miss them.
constexpr size_t kGuarda = 16;
// Not zero, so a terminator written one place too far changes a guard byte and is seen.
constexpr char kRelleno = '\x5A';

// An array of `capacidad` bytes holding `texto`, with guard bytes on both
// sides; bytes after the terminator are filled too, so that what a call
// writes there is visible.
class Arreglo {
 public:
  // A capacity of 0 means just enough for the text and its terminator. The initialisers run in the
  // order the members are declared, so capacidad_ must stay before bytes_, whose size is computed
  // from it. A capacity of 4 gives 16 + 4 + 16 = 36 bytes.
  Arreglo(const char* texto, size_t capacidad)
      : capacidad_(capacidad ? capacidad : std::strlen(texto) + 1),
        bytes_(capacidad_ + 2 * kGuarda, kRelleno) {
    // The copy includes the terminator and is cut at the capacity, so the fill itself never
    // touches the guards. A non-zero capacity must leave room for the terminator, or texto() would
    // read on into the bytes behind.
    std::memcpy(datos(), texto, std::min(std::strlen(texto) + 1, capacidad_));
  }
  // Points just past the front guard. The pointer stays good for the object's life, because bytes_
  // is never resized after construction.
  char* datos() { return bytes_.data() + kGuarda; }
  // Stops at the first zero byte, so what lies after the terminator is not part of the comparison.
  std::string texto() const { return std::string(bytes_.data() + kGuarda); }
  // Compares both fences in one pass: byte i of the front one and byte i of the one that starts
  // right after the array, at kGuarda + capacidad_.
  bool guardas_intactas() const {
    for (size_t i = 0; i < kGuarda; ++i)
      if (bytes_[i] != kRelleno || bytes_[kGuarda + capacidad_ + i] != kRelleno) return false;
    return true;
  }

 private:
  size_t capacidad_;
  std::vector<char> bytes_;
};

// One row of the table: two strings with their room, a call on them, and the result and both
// strings expected afterwards. For inserting in the middle, a is "XY" and b is "abcd" with 7
// bytes, six characters and the terminator. The call at position 2 must return 0, leave a alone
// and turn b into "abXYcd".
struct Caso {
  const char* que;
  // A plain function pointer, which the lambdas of LLAMADA and SIN_RESULTADO convert to because
  // they capture nothing. Functions that work on a single string simply ignore b.
  int16_t (*llamada)(char* a, char* b);
  const char* a;
  size_t capacidad_a;  // 0: just the string
  const char* b;
  size_t capacidad_b;
  int16_t resultado;  // 0 for the functions without a result
  // Given for both strings in each row, so a call that disturbs its source, or changes anything
  // after refusing, fails as well.
  const char* a_despues;
  const char* b_despues;
};

// Wraps a call into the table's function type. The expression refers to the parameters by the
// names a and b, and the casts to void quiet warnings where one of them is not used. Commas inside
// the call's own parentheses do not split the macro argument.
#define LLAMADA(expr) [](char* a, char* b) -> int16_t { return (void)a, (void)b, int16_t(expr); }
// For functions that return void: the comma operator runs the call first and then yields 0, the
// value such rows give as their result.
#define SIN_RESULTADO(expr) [](char* a, char* b) -> int16_t { return (void)a, (void)b, (expr), int16_t(0); }

// clang-format off
const Caso kCasos[] = {
    {"longitud de la cadena vacía", LLAMADA(longitud_de_cadena(a)), "", 0, "", 0, 0, "", ""},
    {"longitud", LLAMADA(longitud_de_cadena(a)), "abc\x82", 0, "", 0, 4, "abc\x82", ""},

    {"copia", SIN_RESULTADO(copiar_cadena(a, b)), "abc", 0, "xxxxx", 0, 0, "abc", "abc"},
    {"copia rápida", SIN_RESULTADO(copiar_cadena_rapido(a, b)), "abc", 0, "xxxx", 0, 0, "abc", "abc"},
    {"copia rápida de la cadena vacía", SIN_RESULTADO(copiar_cadena_rapido(a, b)), "", 0, "x", 0, 0, "", ""},
    {"copia con chequeo, cortada", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 4)),
     "abcdef", 0, "", 4, 1, "abcdef", "abc"},
    {"copia con chequeo, cabe", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 7)),
     "abcdef", 0, "", 7, 0, "abcdef", "abcdef"},
    {"copia con chequeo, máximo 1", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 1)),
     "abcdef", 0, "", 1, 1, "abcdef", ""},
    {"copia con chequeo, máximo 1, fuente vacía", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 1)),
     "", 0, "x", 0, 0, "", ""},
    {"copia con chequeo, cabe justa", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 4)),
     "abc", 0, "", 4, 0, "abc", "abc"},
    {"copia con chequeo, máximo 0: rehusada", LLAMADA(copiar_cadena_con_chequeo_de_indice(a, b, 0)),
     "abc", 0, "zz", 0, 1, "abc", "zz"},
    {"copia rápida con chequeo, cortada", LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, 4)),
     "abcdef", 0, "", 4, 1, "abcdef", "abc"},
    {"copia rápida con chequeo, cabe", LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, 7)),
     "abcdef", 0, "", 7, 0, "abcdef", "abcdef"},
    {"copia rápida con chequeo, cabe justa", LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, 4)),
     "abc", 0, "", 4, 0, "abc", "abc"},
    {"copia rápida con chequeo, máximo 1", LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, 1)),
     "abcdef", 0, "", 1, 1, "abcdef", ""},
    {"copia rápida con chequeo, máximo 0: rehusada",
     LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, 0)), "abcdef", 0, "zz", 0, 1, "abcdef", "zz"},
    {"copia rápida con chequeo, máximo negativo: rehusada",
     LLAMADA(copiar_cadena_rapido_con_chequeo_de_indice(a, b, -5)), "abcdef", 0, "zz", 0, 1, "abcdef", "zz"},

    {"añadir", SIN_RESULTADO(aniadir_cadena(a, b)), "cd", 0, "ab", 5, 0, "cd", "abcd"},
    {"añadir la cadena vacía", SIN_RESULTADO(aniadir_cadena(a, b)), "", 0, "ab", 0, 0, "", "ab"},

    {"insertar en medio", LLAMADA(insertar_cadena(a, b, 2)), "XY", 0, "abcd", 7, 0, "XY", "abXYcd"},
    {"insertar pasado el final", LLAMADA(insertar_cadena(a, b, 9)), "XY", 0, "abcd", 7, 0, "XY", "abcdXY"},
    {"insertar en posición negativa", LLAMADA(insertar_cadena(a, b, -3)), "XY", 0, "abcd", 7, 0, "XY", "XYabcd"},
    {"insertar con chequeo, cortada", LLAMADA(insertar_cadena_con_chequeo_de_indice(a, b, 2, 5)),
     "XY", 0, "abcd", 6, 1, "XY", "abXYc"},
    {"insertar con chequeo, cabe", LLAMADA(insertar_cadena_con_chequeo_de_indice(a, b, 2, 6)),
     "XY", 0, "abcd", 7, 0, "XY", "abXYcd"},
    {"insertar con chequeo, máximo 0", LLAMADA(insertar_cadena_con_chequeo_de_indice(a, b, 2, 0)),
     "XY", 0, "abcd", 0, 1, "XY", ""},
    {"insertar con chequeo, máximo negativo: rehusada",
     LLAMADA(insertar_cadena_con_chequeo_de_indice(a, b, 2, -1)), "XY", 0, "abcd", 0, 1, "XY", "abcd"},

    {"a mayúsculas, sólo ASCII", SIN_RESULTADO(cadena_a_mayuscula(a)), "az\xA4\x81{~`AZ", 0, "", 0, 0,
     "AZ\xA4\x81{~`AZ", ""},
    {"a minúsculas, sólo ASCII", SIN_RESULTADO(cadena_a_minuscula(a)), "AZ\xA5\x9A[@az", 0, "", 0, 0,
     "az\xA5\x9A[@az", ""},

    {"invertir rápido", SIN_RESULTADO(invertir_cadena_rapido(a)), "abcd", 0, "", 0, 0, "dcba", ""},
    {"invertir rápido, impar", SIN_RESULTADO(invertir_cadena_rapido(a)), "abc", 0, "", 0, 0, "cba", ""},
    {"invertir rápido, vacía", SIN_RESULTADO(invertir_cadena_rapido(a)), "", 0, "", 0, 0, "", ""},
    {"invertir", LLAMADA(invertir_cadena(a)), "abcde", 0, "", 0, 0, "edcba", ""},
    {"invertir la cadena vacía", LLAMADA(invertir_cadena(a)), "", 0, "", 0, 0, "", ""},

    {"intercambiar rápido, la primera más larga", SIN_RESULTADO(intercambiar_cadenas_rapido(a, b)),
     "abcd", 0, "xy", 5, 0, "xy", "abcd"},
    {"intercambiar rápido, la segunda más larga", SIN_RESULTADO(intercambiar_cadenas_rapido(a, b)),
     "xy", 5, "abcd", 0, 0, "abcd", "xy"},
    {"intercambiar rápido, iguales de largo", SIN_RESULTADO(intercambiar_cadenas_rapido(a, b)),
     "ab", 0, "xy", 0, 0, "xy", "ab"},
    {"intercambiar rápido con la vacía", SIN_RESULTADO(intercambiar_cadenas_rapido(a, b)),
     "", 4, "abc", 0, 0, "abc", ""},
    {"intercambiar, cabe", LLAMADA(intercambiar_cadenas(a, b, 5, 5)), "abcd", 5, "xy", 5, 0, "xy", "abcd"},
    {"intercambiar, no cabe en 4 bytes", LLAMADA(intercambiar_cadenas(a, b, 5, 4)), "abcd", 5, "xy", 4, 1,
     "abcd", "xy"},
    {"intercambiar, la segunda no cabe", LLAMADA(intercambiar_cadenas(a, b, 2, 5)), "a", 2, "xy", 5, 1,
     "a", "xy"},
    {"intercambiar, tamaño negativo", LLAMADA(intercambiar_cadenas(a, b, -1, 5)), "", 1, "xy", 5, 1, "", "xy"},

    {"blancos delante", LLAMADA(rellenar_cadena_rapido(a, 2)), "abc", 6, "", 0, 0, "  abc", ""},
    {"ningún blanco delante", LLAMADA(rellenar_cadena_rapido(a, 0)), "abc", 0, "", 0, 0, "abc", ""},
    {"blancos delante, número negativo: rehusado", LLAMADA(rellenar_cadena_rapido(a, -2)), "abc", 0, "", 0, 1,
     "abc", ""},
    {"rellenar, no cabe", LLAMADA(rellenar_cadena(a, 2, 5)), "abc", 0, "", 0, 1, "abc", ""},
    {"rellenar, cabe", LLAMADA(rellenar_cadena(a, 2, 6)), "abc", 6, "", 0, 0, "  abc", ""},
    {"rellenar, número negativo: rehusado", LLAMADA(rellenar_cadena(a, -2, 5)), "abc", 0, "", 0, 1, "abc", ""},
    {"rellenar, la suma no da la vuelta a 16 bits", LLAMADA(rellenar_cadena(a, 32767, 100)), "abc", 0, "", 0,
     1, "abc", ""},

    {"contar un carácter", LLAMADA(contar_caracter_en_cadena(a, 'a')), "banana", 0, "", 0, 3, "banana", ""},
    {"contar el terminador", LLAMADA(contar_caracter_en_cadena(a, '\0')), "ab", 0, "", 0, 0, "ab", ""},
    {"quitar un carácter", LLAMADA(quitar_caracter_de_cadena(a, 'a')), "banana", 0, "", 0, 0, "bnn", ""},
    {"quitar un carácter que no está", LLAMADA(quitar_caracter_de_cadena(a, 'z')), "ab", 0, "", 0, 0, "ab", ""},
    {"índice de un carácter", LLAMADA(indice_de_caracter_en_cadena(a, 'b')), "abcabc", 0, "", 0, 1, "abcabc",
     ""},
    {"índice de un carácter que no está", LLAMADA(indice_de_caracter_en_cadena(a, 'z')), "abc", 0, "", 0, -1,
     "abc", ""},
    {"índice más a la derecha", LLAMADA(indice_de_caracter_mas_a_la_derecha_en_cadena(a, 'b')), "abcabc", 0, "",
     0, 4, "abcabc", ""},
    {"índice más a la derecha, no está", LLAMADA(indice_de_caracter_mas_a_la_derecha_en_cadena(a, 'z')), "abc",
     0, "", 0, -1, "abc", ""},
    {"reemplazar", SIN_RESULTADO(reemplazar_caracter_en_cadena(a, 'a', 'o')), "banana", 0, "", 0, 0, "bonono",
     ""},
    {"reemplazar por el mismo", SIN_RESULTADO(reemplazar_caracter_en_cadena(a, 'a', 'a')), "banana", 0, "", 0, 0,
     "banana", ""},

    {"llenar", LLAMADA(llenar_cadena(a, 'x', 3, 4)), "ab", 4, "", 0, 0, "xxx", ""},
    {"llenar, no cabe", LLAMADA(llenar_cadena(a, 'x', 3, 3)), "ab", 3, "", 0, 1, "ab", ""},
    {"llenar con 0 copias", LLAMADA(llenar_cadena(a, 'x', 0, 1)), "ab", 0, "", 0, 0, "", ""},
    {"llenar, el carácter es un int guardado como char", LLAMADA(llenar_cadena(a, 0x141, 2, 3)), "", 3, "", 0,
     0, "AA", ""},
    {"llenar, contador negativo: rehusado", LLAMADA(llenar_cadena(a, 'x', -3, 10)), "ab", 0, "", 0, 1, "ab", ""},
    {"llenar, contador máximo", LLAMADA(llenar_cadena(a, 'x', 32767, 32767)), "ab", 0, "", 0, 1, "ab", ""},

    {"primer no blanco, todo blancos", LLAMADA(primer_caracter_no_blanco_en_cadena(a)), " \t \t", 0, "", 0, -1,
     " \t \t", ""},
    {"primer no blanco", LLAMADA(primer_caracter_no_blanco_en_cadena(a)), " \tab", 0, "", 0, 2, " \tab", ""},
    {"último no blanco", LLAMADA(ultimo_caracter_no_blanco_en_cadena(a)), "ab \t", 0, "", 0, 1, "ab \t", ""},
    {"último no blanco, vacía", LLAMADA(ultimo_caracter_no_blanco_en_cadena(a)), "", 0, "", 0, -1, "", ""},

    {"iguales", LLAMADA(cadenas_iguales(a, b, 0)), "abc", 0, "abc", 0, 1, "abc", "abc"},
    {"iguales, una es prefijo", LLAMADA(cadenas_iguales(a, b, 0)), "ab", 0, "abc", 0, 0, "ab", "abc"},
    {"iguales, caso distinto", LLAMADA(cadenas_iguales(a, b, 0)), "ABC", 0, "abc", 0, 0, "ABC", "abc"},
    {"iguales ignorando el caso", LLAMADA(cadenas_iguales(a, b, 7)), "ABC", 0, "abc", 0, 1, "ABC", "abc"},
    {"iguales ignorando el caso, sólo ASCII", LLAMADA(cadenas_iguales(a, b, 1)), "\xA4", 0, "\xA5", 0, 0, "\xA4",
     "\xA5"},
    {"primera diferencia, prefijo", LLAMADA(primera_diferencia_de_cadenas(a, b, 0)), "abc", 0, "abcd", 0, 3,
     "abc", "abcd"},
    {"primera diferencia ignorando el caso", LLAMADA(primera_diferencia_de_cadenas(a, b, 1)), "ABC", 0, "abc",
     0, -1, "ABC", "abc"},
    {"primera diferencia", LLAMADA(primera_diferencia_de_cadenas(a, b, 0)), "abc", 0, "axc", 0, 1, "abc", "axc"},
    {"comparar, la segunda mayor", LLAMADA(comparar_cadenas(a, b, 0)), "abc", 0, "abd", 0, 2, "abc", "abd"},
    {"comparar, la primera mayor", LLAMADA(comparar_cadenas(a, b, 0)), "b", 0, "a", 0, 1, "b", "a"},
    {"comparar, la primera más larga", LLAMADA(comparar_cadenas(a, b, 0)), "abc", 0, "ab", 0, 1, "abc", "ab"},
    {"comparar, la segunda más larga", LLAMADA(comparar_cadenas(a, b, 0)), "ab", 0, "abc", 0, 2, "ab", "abc"},
    {"comparar, A menor que a", LLAMADA(comparar_cadenas(a, b, 0)), "Abc", 0, "abc", 0, 2, "Abc", "abc"},
    {"comparar ignorando el caso", LLAMADA(comparar_cadenas(a, b, 1)), "Abc", 0, "abc", 0, 0, "Abc", "abc"},
    {"comparar ignorando el caso, mayor", LLAMADA(comparar_cadenas(a, b, 1)), "abD", 0, "ABc", 0, 1, "abD",
     "ABc"},
    {"comparar, el 128 es menor que el ASCII", LLAMADA(comparar_cadenas(a, b, 0)), "\x80", 0, "a", 0, 2, "\x80",
     "a"},
    {"comparar, la ñ es menor que la z", LLAMADA(comparar_cadenas(a, b, 1)), "z", 0, "\xA4", 0, 1, "z", "\xA4"},
    {"comparar vacías", LLAMADA(comparar_cadenas(a, b, 0)), "", 0, "", 0, 0, "", ""},

    {"subcadena", LLAMADA(indice_subcadena_en_cadena(a, b)), "cd", 0, "abcdcd", 0, 2, "cd", "abcdcd"},
    {"subcadena vacía", LLAMADA(indice_subcadena_en_cadena(a, b)), "", 0, "abc", 0, -1, "", "abc"},
    {"subcadena al final, cortada", LLAMADA(indice_subcadena_en_cadena(a, b)), "cde", 0, "abcd", 0, -1, "cde",
     "abcd"},
    {"contar subcadenas solapadas", LLAMADA(contador_de_subcadenas_en_cadena(a, b)), "aa", 0, "aaaa", 0, 3, "aa",
     "aaaa"},
    {"contar subcadenas", LLAMADA(contador_de_subcadenas_en_cadena(a, b)), "ab", 0, "xab", 0, 1, "ab", "xab"},
    {"contar la subcadena vacía", LLAMADA(contador_de_subcadenas_en_cadena(a, b)), "", 0, "xab", 0, 0, "",
     "xab"},
    {"quitar subcadena", LLAMADA(quitar_subcadena_de_cadena(a, b)), "cd", 0, "abcdcd", 0, 0, "cd", "abcd"},
    {"quitar subcadena que no está", LLAMADA(quitar_subcadena_de_cadena(a, b)), "zz", 0, "abcdcd", 0, -1, "zz",
     "abcdcd"},
    {"quitar la cadena entera", LLAMADA(quitar_subcadena_de_cadena(a, b)), "abc", 0, "abc", 0, 0, "abc", ""},
    {"próxima ocurrencia", LLAMADA(indice_proxima_ocurrencia_de_subcadena_en_cadena(a, b, 1)), "ab", 0,
     "abxab", 0, 3, "ab", "abxab"},
    {"próxima ocurrencia desde la misma", LLAMADA(indice_proxima_ocurrencia_de_subcadena_en_cadena(a, b, 3)),
     "ab", 0, "abxab", 0, 3, "ab", "abxab"},
    {"próxima ocurrencia, desde antes del principio",
     LLAMADA(indice_proxima_ocurrencia_de_subcadena_en_cadena(a, b, -4)), "ab", 0, "abxab", 0, 0, "ab", "abxab"},
    {"próxima ocurrencia, desde el final", LLAMADA(indice_proxima_ocurrencia_de_subcadena_en_cadena(a, b, 5)),
     "ab", 0, "abxab", 0, -1, "ab", "abxab"},
    {"próxima ocurrencia, pasado el final",
     LLAMADA(indice_proxima_ocurrencia_de_subcadena_en_cadena(a, b, 32767)), "ab", 0, "abxab", 0, -1, "ab",
     "abxab"},
    {"patrón", LLAMADA(indice_patron_en_cadena(a, b)), "a?c", 0, "xxabc", 0, 2, "a?c", "xxabc"},
    {"patrón, ? no casa con el final", LLAMADA(indice_patron_en_cadena(a, b)), "a?", 0, "a", 0, -1, "a?", "a"},
    {"patrón de sólo ?", LLAMADA(indice_patron_en_cadena(a, b)), "??", 0, "abc", 0, 0, "??", "abc"},
    {"sin patrón, ? es un carácter", LLAMADA(indice_subcadena_en_cadena(a, b)), "a?", 0, "abc", 0, -1, "a?",
     "abc"},
};
// clang-format on

TEST(Cadenas, TablaDeCasos) {
  for (const Caso& c : kCasos) {
    // Adds the name of the row to any failure inside this pass, since the checks below sit on the
    // same lines for all rows.
    SCOPED_TRACE(c.que);
    // Fresh arrays for each row, so no case sees what an earlier one wrote.
    Arreglo a(c.a, c.capacidad_a), b(c.b, c.capacidad_b);
    // The call must come first, since the checks after it look at what it left in the arrays.
    // These are EXPECTs, so a failing row still shows its other differences and the remaining rows
    // still run.
    EXPECT_EQ(c.llamada(a.datos(), b.datos()), c.resultado);
    EXPECT_EQ(a.texto(), c.a_despues);
    EXPECT_EQ(b.texto(), c.b_despues);
    EXPECT_TRUE(a.guardas_intactas());
    EXPECT_TRUE(b.guardas_intactas());
  }
}

// Both copies with a check leave the same destination and result for every
// maximum of 1 or more, and neither writes more than the maximum.
TEST(Cadenas, LasDosCopiasConChequeoCoinciden) {
  for (const char* fuente : {"", "a", "abc", "abcdef"}) {
    // Up to 8 covers both outcomes for each source: "abcdef" needs 7 bytes, so it is cut for 1 to
    // 6 and fits for 7 and 8. Maximum 0 is left to the table, where both copies refuse and leave
    // the destination alone.
    for (int16_t maximo = 1; maximo <= 8; ++maximo) {
      SCOPED_TRACE(std::string(fuente) + " " + std::to_string(maximo));
      // Each destination has exactly `maximo` bytes, so writing one more lands in the guard.
      Arreglo lenta("", size_t(maximo)), rapida("", size_t(maximo));
      EXPECT_EQ(copiar_cadena_con_chequeo_de_indice(fuente, lenta.datos(), maximo),
                copiar_cadena_rapido_con_chequeo_de_indice(fuente, rapida.datos(), maximo));
      EXPECT_EQ(lenta.texto(), rapida.texto());
      // The maximum counts the terminator, so at most maximo - 1 characters arrive: "abcdef" with
      // 4 gives "abc", and with 1 gives the empty string. substr returns a shorter source whole.
      EXPECT_EQ(lenta.texto(), std::string(fuente).substr(0, size_t(maximo - 1)));
      EXPECT_TRUE(lenta.guardas_intactas());
      EXPECT_TRUE(rapida.guardas_intactas());
    }
  }
}

// The insertion with a check writes m + 1 bytes: a maximum of 35 fills a
// 36-byte array exactly.
TEST(Cadenas, InsercionConChequeoEscribeElMaximoMasUno) {
  const std::string larga(30, 'x');
  Arreglo destino(larga.c_str(), 36);
  // The full result would have 30 + 10 = 40 characters. Cut at 35 it keeps 5 x's, the ten digits
  // and 20 of the remaining 25 x's, and the terminator takes byte 36. The return value 1 reports
  // the cut.
  EXPECT_EQ(insertar_cadena_con_chequeo_de_indice("0123456789", destino.datos(), 5, 35), 1);
  EXPECT_EQ(destino.texto(), "xxxxx0123456789" + std::string(20, 'x'));
  EXPECT_TRUE(destino.guardas_intactas());
}

// A string longer than a 16-bit int holds (35 characters and 32767 blanks in
// front) is still handled whole.
TEST(Cadenas, CadenaMasLargaQueUnInt) {
  // Room for the longest string here, 32767 + 3 characters and the terminator, or 32771 bytes. The
  // rest holds non-zero filler, so the lengths measured below depend on terminators that the calls
  // put in the right place.
  std::vector<char> grande(40000, 'q');
  std::strcpy(grande.data(), "abc");
  EXPECT_EQ(rellenar_cadena_rapido(grande.data(), 32767), 0);
  EXPECT_EQ(std::strlen(grande.data()), 32770u);
  // The text must have moved behind the blanks, starting right at offset 32767.
  EXPECT_EQ(std::string(grande.data() + 32767), "abc");
  // 32767 is the largest index that the int16_t result can hold.
  EXPECT_EQ(primer_caracter_no_blanco_en_cadena(grande.data()), 32767);
  // The last character is at index 2 + 32767 = 32769, which as a 16-bit value is 32769 - 65536 =
  // -32767. The expected value goes through the same conversion. Callers cannot read such a result
  // as a plain index.
  EXPECT_EQ(ultimo_caracter_no_blanco_en_cadena(grande.data()), int16_t(32769));  // the int wraps
  // The text to remove begins at index 32767 and ends beyond the 16-bit range. Taking it out
  // leaves exactly the blanks.
  EXPECT_EQ(quitar_subcadena_de_cadena("abc", grande.data()), 0);
  EXPECT_EQ(std::strlen(grande.data()), 32767u);
}

// Without a work buffer (the platform's memory limit at 0) each function
// that needs one gives -1 and leaves its strings as they were.
TEST(Cadenas, SinBufferDeTrabajo) {
  struct SinMemoria {
    const char* que;
    // The same function type as in Caso, so LLAMADA serves here too.
    int16_t (*llamada)(char* a, char* b);
  };
  // The positions, counts and maxima are ones that would succeed with memory: the longest result
  // has eight characters, within the maximum of 20 and the 40-byte arrays. A -1 can then only come
  // from the missing buffer.
  const SinMemoria casos[] = {
      {"invertir_cadena", LLAMADA(invertir_cadena(a))},
      {"insertar_cadena", LLAMADA(insertar_cadena(a, b, 1))},
      {"insertar_cadena_con_chequeo_de_indice", LLAMADA(insertar_cadena_con_chequeo_de_indice(a, b, 1, 20))},
      {"rellenar_cadena_rapido", LLAMADA(rellenar_cadena_rapido(a, 3))},
      {"rellenar_cadena", LLAMADA(rellenar_cadena(a, 3, 20))},
      {"quitar_caracter_de_cadena", LLAMADA(quitar_caracter_de_cadena(a, 'b'))},
  };
  // Taken from the table at compile time, so the arrays below grow with it when a row is added.
  constexpr size_t n = std::size(casos);
  // Fixed arrays on the stack, one pair for each function, so that storing strings and results
  // needs no allocation while the limit is 0.
  char a[n][40], b[n][40];
  int16_t resultados[n];
  for (size_t i = 0; i < n; ++i) {
    // The strings are set up before the limit is lowered, so the loop under the limit does nothing
    // but call and store.
    std::strcpy(a[i], "abcd");
    std::strcpy(b[i], "wxyz");
  }
  // Nothing else may allocate while the limit holds (the test framework's
  // own allocations count too), so the checks come after.
  dos::set_memory_limit(0);
  for (size_t i = 0; i < n; ++i) resultados[i] = casos[i].llamada(a[i], b[i]);
  // The limit must be lifted before the first SCOPED_TRACE or EXPECT, because those may allocate.
  // SIZE_MAX is the largest value a size can have, so in practice nothing is refused any more.
  dos::set_memory_limit(SIZE_MAX);
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(casos[i].que);
    // -1 stands apart from the 0 for done and the 1 for cut or refused that these functions give
    // in the table.
    EXPECT_EQ(resultados[i], -1);
    // Both strings are compared, so a function that had begun to change its text before asking for
    // the buffer would be caught.
    EXPECT_STREQ(a[i], "abcd");
    EXPECT_STREQ(b[i], "wxyz");
  }
  // And with memory they work: the limit is what made them fail.
  EXPECT_EQ(invertir_cadena(a[0]), 0);
  // Works on the array the failed call left as "abcd", so this also shows that the string was
  // still whole and usable afterwards.
  EXPECT_STREQ(a[0], "dcba");
}

}  // namespace
