// Lesson 7's string functions on pointers. Each walks its strings by
// advancing pointers, as the lesson shows; the 16-bit conversions wrap
// through unsigned arithmetic.
#include "strings_con_punteros.hpp"

#include "dos/lesson.hpp"

namespace magiro::strings_con_punteros {

namespace {

// Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41); the range test keeps other characters, such
// as '{', from changing too.
char a_mayuscula(char c) { return c >= 'a' && c <= 'z' ? char(c & ~0x20) : c; }

char con_caso(char c, int16_t ignorar_caso) { return ignorar_caso ? a_mayuscula(c) : c; }

// Walks both strings while they have equal characters; leaves the pointers
// on the first difference or on a terminator.
void saltar_iguales(const char*& s1, const char*& s2, int16_t ignorar_caso) {
  // Both terminators are tested first, so neither pointer passes its end: "Hola" and "Holanda"
  // stop at the terminator and at 'n'.
  while (*s1 && *s2 && con_caso(*s1, ignorar_caso) == con_caso(*s2, ignorar_caso)) {
    ++s1;
    ++s2;
  }
}

// True when substring (not empty) occurs in string from its first character.
bool empieza_por(const char* string, const char* substring) {
  // Only substring needs the end test: the terminator of string differs from any character still
  // to match, which stops the loop.
  while (*substring && *string == *substring) {
    ++string;
    ++substring;
  }
  return *substring == 0;
}

}  // namespace

int16_t longitud_string(const char* s) {
  int16_t n = 0;
  while (*s++) ++n;
  return n;
}

int16_t longitud_string_version_2(const char* s) {
  const char* p = s;
  while (*p) ++p;
  // The distance is cut to 16 bits: 40000 characters would give -25536.
  return int16_t(p - s);
}

int16_t longitud_string_version_3(const char* s) {
  // Each character costs one nested call, so the stack depth grows with the length of the text.
  return *s == 0 ? int16_t(0) : int16_t(1 + longitud_string_version_3(s + 1));
}

int16_t indice_de_caracter_en_string(const char* s, char c) {
  // The loop ends before comparing the terminator, so searching for a c of 0 gives -1.
  for (const char* p = s; *p; ++p)
    if (*p == c) return int16_t(p - s);
  return -1;
}

int16_t contador_de_caracter_en_string(const char* s, char c) {
  int16_t n = 0;
  for (; *s; ++s)
    if (*s == c) ++n;
  return n;
}

void reemplazar_caracter_en_string(char* s, char viejo_caracter, char nuevo_caracter) {
  for (; *s; ++s)
    if (*s == viejo_caracter) *s = nuevo_caracter;
}

void string_a_mayuscula(char* s) {
  for (; *s; ++s) *s = a_mayuscula(*s);
}

void string_a_minuscula(char* s) {
  for (; *s; ++s)
    if (*s >= 'A' && *s <= 'Z') *s = char(*s | 0x20);
}

void copiar_rapido_string(const char* s1, char* s2) {
  // The test comes after the assignment, so the terminator is copied too; s2 needs room for the
  // length of s1 plus one.
  while ((*s2++ = *s1++) != 0) {
  }
}

int16_t copiar_string_con_chequeo_de_indice(const char* s1, char* s2, int16_t numero_maximo_de_caracteres) {
  // With "Hola" and a maximum of 4, "Hol" is copied and s1 rests on 'a', which gives 1; a maximum
  // of 5 takes it all and gives 0.
  for (int16_t copiados = 0; *s1 && copiados < numero_maximo_de_caracteres - 1; ++copiados) *s2++ = *s1++;
  *s2 = 0;
  return *s1 != 0;
}

void copiar_string_recursivo(const char* s1, char* s2) {
  if ((*s2 = *s1) != 0) copiar_string_recursivo(s1 + 1, s2 + 1);
}

void aniadir_rapido_string(const char* s1, char* s2) {
  while (*s2) ++s2;
  // s2 now points at its terminator, which the first copied character overwrites; the array must
  // hold both texts and one terminator.
  copiar_rapido_string(s1, s2);
}

int16_t strings_iguales(const char* s1, const char* s2, int16_t ignorar_caso) {
  saltar_iguales(s1, s2, ignorar_caso);
  return *s1 == 0 && *s2 == 0;
}

int16_t comparar_strings(const char* s1, const char* s2, int16_t ignorar_caso) {
  saltar_iguales(s1, s2, ignorar_caso);
  // When neither string has ended, the characters here are known to differ, so "not greater" means
  // s2 is the greater.
  if (*s1 && *s2) return con_caso(*s1, ignorar_caso) > con_caso(*s2, ignorar_caso) ? 1 : 2;
  if (*s1 == 0 && *s2 == 0) return 0;
  // One string is the beginning of the other, and the longer one counts as greater.
  return *s1 ? 1 : 2;
}

int16_t comparar_strings_sin_ignorar_caso(const char* s1, const char* s2) {
  // If s2 ends first, its terminator differs from *s1 and the loop breaks, so s2 is not read past
  // its end.
  for (; *s1; ++s1, ++s2)
    if (*s1 != *s2) break;
  return int16_t(*s1 - *s2);
}

int16_t primera_diferencia_entre_strings(const char* s1, const char* s2, int16_t ignorar_caso) {
  const char* inicio = s1;
  saltar_iguales(s1, s2, ignorar_caso);
  return *s1 == 0 && *s2 == 0 ? int16_t(-1) : int16_t(s1 - inicio);
}

int16_t indice_de_substring_en_string(const char* substring, const char* string) {
  // empieza_por accepts an empty substring anywhere, so without this test the answer would be 0
  // for a text that is not empty.
  if (*substring == 0) return -1;
  for (const char* p = string; *p; ++p)
    if (empieza_por(p, substring)) return int16_t(p - string);
  return -1;
}

int16_t contador_de_string(const char* substring, const char* string) {
  int16_t n = 0;
  if (*substring == 0) return 0;
  // Advancing by one character after a match counts overlapping occurrences: "aa" is found twice
  // in "aaa".
  for (; *string; ++string)
    if (empieza_por(string, substring)) ++n;
  return n;
}

int16_t ascii_a_int(const char* string, int16_t* valor) {
  *valor = 0;
  while (*string == ' ') ++string;
  int16_t signo = 1;
  // At most one sign is taken; a second one reaches the digit loop and gives -1.
  if (*string == '-' || *string == '+') signo = *string++ == '-' ? -1 : 1;
  uint16_t v = 0;
  for (; *string; ++string) {
    if (*string < '0' || *string > '9') {
      *valor = int16_t(v);
      return -1;
    }
    // Unsigned arithmetic keeps the low 16 bits: "40000" ends as -25536 and still returns 0.
    v = uint16_t(v * 10 + (*string - '0'));
  }
  *valor = int16_t(signo < 0 ? uint16_t(0u - v) : v);
  return 0;
}

void int_a_ascii(int16_t valor, char* string) {
  // Wider than 16 bits: the absolute value of -32768 does not fit.
  int32_t resto = valor < 0 ? -int32_t(valor) : int32_t(valor);
  char* p = string;
  // The digits come out last first, and the body runs once even for 0, giving "0".
  do {
    *p++ = char('0' + resto % 10);
    resto /= 10;
  } while (resto > 0);
  if (valor < 0) *p++ = '-';
  *p = 0;
  // Swaps from both ends inwards: -120 was written as "021-" and becomes "-120".
  for (char* q = p - 1; string < q; ++string, --q) {
    const char t = *string;
    *string = *q;
    *q = t;
  }
}

char* salvar_string(const char* s) {
  char* copia = static_cast<char*>(calloc(strlen(s) + 1, 1));
  if (copia) copiar_rapido_string(s, copia);
  return copia;
}

}  // namespace magiro::strings_con_punteros
