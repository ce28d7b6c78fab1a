// Lesson 7's string functions on pointers, from tables of cases: signed
// characters, case changes of the ASCII letters only, the copy that never
// writes past its maximum, and the 16-bit conversions.
#include "strings_con_punteros.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos.hpp"

namespace {

using namespace magiro::strings_con_punteros;

// The three length functions are held to one answer, so a fault in one shows against the others.
// The last string begins with two bytes that are negative as signed char, and a loop that stopped
// at values of zero or less would return 0 instead of 3.
TEST(StringsPunteros, LasTresLongitudesCoinciden) {
  for (const std::string& s : std::vector<std::string>{"", "a", "abc", std::string(70, 'x'), "\xa4\xa0z"}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(longitud_string(s.c_str()), int16_t(s.size()));
    EXPECT_EQ(longitud_string_version_2(s.c_str()), int16_t(s.size()));
    EXPECT_EQ(longitud_string_version_3(s.c_str()), int16_t(s.size()));
  }
}

TEST(StringsPunteros, CaracteresBuscadosContadosYReemplazados) {
  struct Caso {
    const char* s;
    char c;
    int16_t indice, cuantos;
  };
  // A character that is absent gives index -1 and count 0, and so does an empty string. In
  // "abcabc" the 'b' is first at 1 and occurs twice.
  for (const Caso k : {Caso{"abcabc", 'b', 1, 2},
                       {"abcabc", 'z', -1, 0},
                       {"aaaa", 'a', 0, 4},
                       {"", 'a', -1, 0},
                       {"x\xa4y\xa4", '\xa4', 1, 2}}) {
    SCOPED_TRACE(k.s);
    EXPECT_EQ(indice_de_caracter_en_string(k.s, k.c), k.indice);
    EXPECT_EQ(contador_de_caracter_en_string(k.s, k.c), k.cuantos);
  }
  char s[] = "abcabc";
  reemplazar_caracter_en_string(s, 'b', 'x');
  EXPECT_STREQ(s, "axcaxc");
  // Replacing a character with itself must still end: a loop that searched from the start until no
  // 'x' was left would never finish.
  reemplazar_caracter_en_string(s, 'x', 'x');
  EXPECT_STREQ(s, "axcaxc");
}

TEST(StringsPunteros, ElCasoCambiaSoloEnLasLetrasAscii) {
  // The symbols are the neighbours of the letter ranges: '@' and '[' enclose A to Z, '`' and '{'
  // enclose a to z. A range check off by one would alter one of them.
  char s[] = "abcXYZ {}`@[\xa4\xa0\x81";
  string_a_mayuscula(s);
  EXPECT_STREQ(s, "ABCXYZ {}`@[\xa4\xa0\x81");
  string_a_minuscula(s);
  EXPECT_STREQ(s, "abcxyz {}`@[\xa4\xa0\x81");
}

TEST(StringsPunteros, CopiasYAniadido) {
  for (const char* fuente : {"", "a", "abcdef"}) {
    SCOPED_TRACE(fuente);
    char rapido[10], recursivo[10];
    // The fill makes stray writes visible. "abcdef" takes indices 0 to 6 with its terminator, so
    // index 7 must still hold 'Z'.
    memset(rapido, 'Z', sizeof rapido);
    memset(recursivo, 'Z', sizeof recursivo);
    copiar_rapido_string(fuente, rapido);
    copiar_string_recursivo(fuente, recursivo);
    EXPECT_STREQ(rapido, fuente);
    EXPECT_STREQ(recursivo, fuente);
    EXPECT_EQ(rapido[strlen(fuente) + 1], 'Z');  // nothing past the terminator
    EXPECT_EQ(recursivo[strlen(fuente) + 1], 'Z');
  }
  char destino[16] = "abc";
  aniadir_rapido_string("def", destino);
  EXPECT_STREQ(destino, "abcdef");
  aniadir_rapido_string("", destino);
  EXPECT_STREQ(destino, "abcdef");
  // An empty destination has its terminator at index 0, so appending there amounts to a plain
  // copy.
  char vacio[8] = "";
  aniadir_rapido_string("xy", vacio);
  EXPECT_STREQ(vacio, "xy");
}

TEST(StringsPunteros, LaCopiaConChequeoNoPasaDelMaximo) {
  // The maximum counts the terminator, and the result is 1 when text was cut, 0 when it all
  // fitted. With "abcdef", a maximum of 7 holds everything, while 6 leaves "abcde" and returns 1.
  struct Caso {
    const char* fuente;
    int16_t maximo;
    const char* destino;
    int16_t resultado;
  };
  for (const Caso k : {Caso{"abcdef", 4, "abc", 1},
                       {"abc", 4, "abc", 0},
                       {"abc", 3, "ab", 1},
                       {"abcdef", 7, "abcdef", 0},
                       {"abcdef", 6, "abcde", 1},
                       {"abcdef", 1, "", 1},
                       {"", 1, "", 0},
                       {"abc", 0, "", 1},
                       {"abc", -5, "", 1},
                       {"", -5, "", 0}}) {
    SCOPED_TRACE(std::string(k.fuente) + " " + std::to_string(k.maximo));
    char destino[12];
    memset(destino, 'Z', sizeof destino);
    EXPECT_EQ(copiar_string_con_chequeo_de_indice(k.fuente, destino, k.maximo), k.resultado);
    EXPECT_STREQ(destino, k.destino);
    // A maximum of zero or less still lets the terminator into byte 0, so the untouched area
    // starts at index 1 there. With a maximum of 4 it starts at index 4.
    for (int i = std::max<int>(k.maximo, 1); i < int(sizeof destino); ++i) EXPECT_EQ(destino[i], 'Z') << i;
  }
}

TEST(StringsPunteros, Comparaciones) {
  // In comparar, 0 means equal, 1 that the first string is greater and 2 that the second is. The
  // field diferencia is the index of the first mismatch, or -1 when there is none.
  struct Caso {
    const char *s1, *s2;
    int16_t ignorar, iguales, comparar, diferencia;
  };
  // clang-format off
  for (const Caso k : {
           // When one string is a prefix of the other, the mismatch falls on the shorter one's
           // terminator: "abc" against "ab" gives index 2, and the longer string is the greater.
           Caso{"abc", "abc", 0, 1, 0, -1}, {"abc", "abd", 0, 0, 2, 2}, {"b", "a", 0, 0, 1, 0},
           {"abc", "ab", 0, 0, 1, 2}, {"ab", "abc", 0, 0, 2, 2}, {"Abc", "abc", 0, 0, 2, 0},
           {"Abc", "abc", 1, 1, 0, -1}, {"abc", "ABC", 1, 1, 0, -1}, {"abc", "ABC", 0, 0, 1, 0},
           {"abc", "abcd", 0, 0, 2, 3}, {"", "", 0, 1, 0, -1}, {"", "a", 1, 0, 2, 0},
           {"a{", "A[", 1, 0, 1, 1},            // only letters change case: '{' is not '['
           {"\xa4", "a", 0, 0, 2, 0},           // 128 and above are negative
           {"a", "\xa4", 1, 0, 1, 0},
       }) {
    // clang-format on
    SCOPED_TRACE(std::string(k.s1) + " " + k.s2 + " " + std::to_string(k.ignorar));
    EXPECT_EQ(strings_iguales(k.s1, k.s2, k.ignorar), k.iguales);
    EXPECT_EQ(comparar_strings(k.s1, k.s2, k.ignorar), k.comparar);
    EXPECT_EQ(primera_diferencia_entre_strings(k.s1, k.s2, k.ignorar), k.diferencia);
  }
}

TEST(StringsPunteros, ComparacionExactaDaLaDiferenciaConSigno) {
  struct Caso {
    const char *s1, *s2;
    int16_t resultado;
  };
  // The result is the first differing pair subtracted as signed characters, terminator included:
  // "ab" against "abc" gives 0 - 99 = -99. The byte 0xA4 counts as -92, so -92 - 97 = -189, which
  // needs more than 8 bits.
  for (const Caso k : {Caso{"ab", "abc", -99},
                       {"abc", "ab", 99},
                       {"abc", "abd", -1},
                       {"abc", "abc", 0},
                       {"", "", 0},
                       {"A", "a", -32},
                       {"\xa4", "a", -92 - 97},
                       {"a", "\xa4", 97 + 92}}) {
    SCOPED_TRACE(std::string(k.s1) + " " + k.s2);
    EXPECT_EQ(comparar_strings_sin_ignorar_caso(k.s1, k.s2), k.resultado);
  }
}

TEST(StringsPunteros, SubstringsBuscadosYContados) {
  struct Caso {
    const char *substring, *string;
    int16_t indice, cuantos;
  };
  // Matches may overlap: "aa" starts at 0, 1 and 2 of "aaaa", so the count is 3. For "aab" in
  // "aaab" the search has to resume at index 1 after the partial match at 0 fails. An empty
  // substring is never found.
  for (const Caso k : {Caso{"ab", "xxabab", 2, 2},
                       {"b", "abc", 1, 1},
                       {"", "abc", -1, 0},
                       {"abc", "ab", -1, 0},
                       {"abc", "abc", 0, 1},
                       {"a", "", -1, 0},
                       {"aab", "aaab", 1, 1},
                       {"aa", "aaaa", 0, 3},
                       {"ab", "xab", 1, 1},
                       {"aba", "ababa", 0, 2},
                       {"z", "abc", -1, 0}}) {
    SCOPED_TRACE(std::string(k.substring) + " en " + k.string);
    EXPECT_EQ(indice_de_substring_en_string(k.substring, k.string), k.indice);
    EXPECT_EQ(contador_de_string(k.substring, k.string), k.cuantos);
  }
}

TEST(StringsPunteros, AsciiAIntEnvuelveA16Bits) {
  struct Caso {
    const char* texto;
    int16_t resultado, valor;
  };
  // clang-format off
  for (const Caso k : {
           // Values wrap modulo 65536: 40000 - 65536 = -25536, and 99999999 leaves 57599, which
           // reads as -7937. Leading spaces are skipped but a tab is not. An empty text or a lone
           // sign succeeds with 0, while a stray character returns -1 and keeps the digits before
           // it.
           Caso{"-123", 0, -123}, {"12a", -1, 12}, {"-12a", -1, 12}, {"40000", 0, -25536}, {"", 0, 0},
           {"-", 0, 0}, {"+", 0, 0}, {"  42", 0, 42}, {" -5", 0, -5}, {"+7", 0, 7}, {"0", 0, 0},
           {"32767", 0, 32767}, {"32768", 0, -32768}, {"-32768", 0, -32768}, {"65536", 0, 0},
           {"65537", 0, 1}, {"-65535", 0, 1}, {"99999999", 0, -7937}, {"1 2", -1, 1}, {"\t5", -1, 0},
           {"--5", -1, 0}, {"a", -1, 0}, {"\xa4", -1, 0},
       }) {
    // clang-format on
    SCOPED_TRACE(k.texto);
    // No case expects 77, so a call that failed without storing a value would be caught.
    int16_t valor = 77;
    EXPECT_EQ(ascii_a_int(k.texto, &valor), k.resultado);
    EXPECT_EQ(valor, k.valor);
  }
}

TEST(StringsPunteros, IntAAscii) {
  // -32768 has no positive counterpart in 16 bits, so negating it in an int16_t before extracting
  // digits would go wrong. Its text takes 7 of the 8 bytes with the terminator.
  for (const int16_t v : {0, 5, -1, 10, -45, 1000, 32767, -32767, -32768}) {
    char texto[8];
    memset(texto, 'Z', sizeof texto);
    int_a_ascii(v, texto);
    EXPECT_EQ(std::string(texto), std::to_string(v));
  }
}

TEST(StringsPunteros, SalvarStringCopiaEnElMonticuloOFallaSinMemoria) {
  for (const char* s : {"", "abc"}) {
    char* copia = salvar_string(s);
    ASSERT_NE(copia, nullptr);
    EXPECT_NE(copia, s);
    EXPECT_STREQ(copia, s);
    dos::free(copia);
  }
  dos::set_memory_limit(3);
  char* sin_memoria = salvar_string("abc");  // needs 4 bytes
  dos::set_memory_limit(4);
  char* justa = salvar_string("abc");
  // The limit is lifted before the assertions, because a failed ASSERT_NE leaves the test at once
  // and would pass the limit on to later tests.
  dos::set_memory_limit(SIZE_MAX);
  EXPECT_EQ(sin_memoria, nullptr);
  ASSERT_NE(justa, nullptr);
  EXPECT_STREQ(justa, "abc");
  dos::free(justa);
}

}  // namespace
