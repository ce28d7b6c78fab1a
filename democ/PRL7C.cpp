// Lesson 7: the interactive tester of the string functions on pointers
// (strings_con_punteros.hpp), on the testers' shared screen flow
// (probador.hpp); then numbers written out in Spanish words
// (numeros_en_letras.hpp), first whole numbers of up to 35 digits, then any
// decimal floating constant of C (sign, decimal point, exponent) with its
// words wrapped between two columns.
#include "dos/lesson.hpp"
#include "numeros_en_letras.hpp"
#include "probador.hpp"
#include "strings_con_punteros.hpp"

namespace magiro::prl7c {
namespace {

using namespace numeros_en_letras;
using namespace strings_con_punteros;
using probador::funcion_a_probar;
using probador::kCaracteresMaximo;

// ------------------------------------------------------------ the tester

// One string for the functions of one string, two for those of two. The
// strings are read 35 characters at most; appending can make s2 twice as
// long, so it holds that.
char s[kCaracteresMaximo + 1];
char s1[kCaracteresMaximo + 1];
char s2[2 * kCaracteresMaximo + 1];
// One int for every number typed (the maximum, ignorar_caso, valor).
int16_t entero;
char caracter1, caracter2;
int16_t valor_devuelto;
char* copia;  // from salvar_string, released once shown

void leer_s() { probador::leer_cadena("s", s); }
void leer_s1() { probador::leer_cadena("s1", s1); }
void leer_s1_y_s2() {
  leer_s1();
  probador::leer_cadena("s2", s2);
}
void leer_c() { probador::leer_caracter("c", caracter1); }
void leer_ignorar_caso() { probador::leer_numero("ignorar_caso", entero); }

void mostrar_resultado() { probador::mostrar_valor("valor_devuelto", valor_devuelto); }
void mostrar_s() { probador::mostrar_cadena("s", s); }
void mostrar_s2() { probador::mostrar_cadena("s2", s2); }
void mostrar_s2_y_resultado() {
  mostrar_s2();
  mostrar_resultado();
}

void mostrar_copia() {
  if (!copia) {
    printf("\nERROR: Memoria insuficiente.\n");
    return;
  }
  probador::mostrar_cadena("valor devuelto", copia);
  free(copia);
  copia = nullptr;
}

// clang-format off
const funcion_a_probar kFunciones[] = {
    {"longitud_string", "int longitud_string (char *s);",
     [] { leer_s(); valor_devuelto = longitud_string(s); },
     mostrar_resultado},
    {"longitud_string_version_2", "int longitud_string_version_2 (char *s);",
     [] { leer_s(); valor_devuelto = longitud_string_version_2(s); },
     mostrar_resultado},
    {"longitud_string_version_3", "int longitud_string_version_3 (char *s);",
     [] { leer_s(); valor_devuelto = longitud_string_version_3(s); },
     mostrar_resultado},
    {"indice_de_caracter_en_string", "int indice_de_caracter_en_string (char *s, char c);",
     [] { leer_s(); leer_c(); valor_devuelto = indice_de_caracter_en_string(s, caracter1); },
     mostrar_resultado},
    {"contador_de_caracter_en_string", "int contador_de_caracter_en_string (char *s, char c);",
     [] { leer_s(); leer_c(); valor_devuelto = contador_de_caracter_en_string(s, caracter1); },
     mostrar_resultado},
    {"reemplazar_caracter_en_string",
     "void reemplazar_caracter_en_string (char *s, char viejo_caracter,\n"
     "                                    char nuevo_caracter);",
     [] {
       leer_s();
       probador::leer_caracter("viejo_caracter", caracter1);
       probador::leer_caracter("nuevo_caracter", caracter2);
       reemplazar_caracter_en_string(s, caracter1, caracter2);
     },
     mostrar_s},
    {"string_a_mayuscula", "void string_a_mayuscula (char *s);",
     [] { leer_s(); string_a_mayuscula(s); },
     mostrar_s},
    {"string_a_minuscula", "void string_a_minuscula (char *s);",
     [] { leer_s(); string_a_minuscula(s); },
     mostrar_s},
    {"copiar_rapido_string", "void copiar_rapido_string (char *s1, char *s2);",
     [] { leer_s1(); copiar_rapido_string(s1, s2); },
     mostrar_s2},
    {"copiar_string_con_chequeo_de_indice",
     "int copiar_string_con_chequeo_de_indice (char *s1, char *s2,\n"
     "                                         int numero_maximo_de_caracteres);",
     [] {
       // s1 holds 35 characters at most: whatever the maximum, the copy fits in s2.
       leer_s1();
       probador::leer_numero("numero_maximo_de_caracteres", entero);
       valor_devuelto = copiar_string_con_chequeo_de_indice(s1, s2, entero);
     },
     mostrar_s2_y_resultado},
    {"copiar_string_recursivo", "void copiar_string_recursivo (char *s1, char *s2);",
     [] { leer_s1(); copiar_string_recursivo(s1, s2); },
     mostrar_s2},
    {"aniadir_rapido_string", "void aniadir_rapido_string (char *s1, char *s2);",
     [] {
       probador::leer_cadena("string_fuente s1", s1);
       probador::leer_cadena("string_destino s2", s2);
       aniadir_rapido_string(s1, s2);
     },
     mostrar_s2},
    {"strings_iguales", "int strings_iguales (char *s1, char *s2, int ignorar_caso);",
     [] { leer_s1_y_s2(); leer_ignorar_caso(); valor_devuelto = strings_iguales(s1, s2, entero); },
     mostrar_resultado},
    {"comparar_strings", "int comparar_strings (char *s1, char *s2, int ignorar_caso);",
     [] { leer_s1_y_s2(); leer_ignorar_caso(); valor_devuelto = comparar_strings(s1, s2, entero); },
     mostrar_resultado},
    {"comparar_strings_sin_ignorar_caso", "int comparar_strings_sin_ignorar_caso (char *s1, char *s2);",
     [] { leer_s1_y_s2(); valor_devuelto = comparar_strings_sin_ignorar_caso(s1, s2); },
     mostrar_resultado},
    {"primera_diferencia_entre_strings",
     "int primera_diferencia_entre_strings (char *s1, char *s2, int ignorar_caso);",
     [] { leer_s1_y_s2(); leer_ignorar_caso(); valor_devuelto = primera_diferencia_entre_strings(s1, s2, entero); },
     mostrar_resultado},
    {"indice_de_substring_en_string", "int indice_de_substring_en_string (char *substring, char *string);",
     [] {
       probador::leer_cadena("substring", s1);
       probador::leer_cadena("string", s2);
       valor_devuelto = indice_de_substring_en_string(s1, s2);
     },
     mostrar_resultado},
    {"contador_de_string", "int contador_de_string (char *substring, char *string);",
     [] {
       probador::leer_cadena("substring", s1);
       probador::leer_cadena("string", s2);
       valor_devuelto = contador_de_string(s1, s2);
     },
     mostrar_resultado},
    {"ascii_a_int", "int ascii_a_int (char *string, int *valor);",
     [] { probador::leer_cadena("string", s); valor_devuelto = ascii_a_int(s, &entero); },
     [] { probador::mostrar_valor("valor", entero); mostrar_resultado(); }},
    {"int_a_ascii", "void int_a_ascii (int valor, char *string);",
     [] { probador::leer_numero("valor", entero); int_a_ascii(entero, s); },
     [] { probador::mostrar_cadena("string", s); }},
    {"salvar_string", "char *salvar_string (char *s);",
     [] { leer_s(); copia = salvar_string(s); },
     mostrar_copia},
};
// clang-format on

// ------------------------------------------------------------ numbers in words

constexpr char kTitulo[] = "PROGRAMA: ESCRITURA ALFABETICA DE NUMEROS";
constexpr char kIntroduceNumero[] = "\nIntroduce número: ";
constexpr char kNumeroIncorrecto[] = "\nNúmero incorrecto.\n";
constexpr char kGenero[] = "\n\nGénero (M o ENTER: masculino, F: femenino): ";
constexpr char kPulsaEsc[] = "\n\nPulsa ESC para terminar o cualquier otra tecla para seguir ";

constexpr int16_t kColumnaMinima = 2, kColumnaMaxima = 79, kDiferenciaMinima = 10;

// A cgets buffer for 35 characters: the size byte, the length byte, the
// text and its terminator.
struct Linea {
  char datos[2 + 36] = {36};
};

// The gender key: M, F or Enter (masculine).
char tecla_de_genero() {
  const int c = getch_one_of("MmFf\r");
  return c == 'F' || c == 'f' ? 'F' : 'M';
}

// Ends the cycle: false when the user leaves with ESC; otherwise the prompt
// is blanked and the next title is written over it.
bool seguir() {
  printf(kPulsaEsc);
  if (getkey() == kEsc) return false;
  printf("\r%59s\r", "");
  return true;
}

int16_t leer_numero() {
  Linea linea;
  for (;;) {
    printf(kIntroduceNumero);
    const char* texto = cgets(linea.datos);
    if (solo_cifras(texto)) return preparar_cifras(texto);
    printf(kNumeroIncorrecto);
  }
}

char leer_genero() {
  printf(kGenero);
  const char genero = tecla_de_genero();
  putch(genero);
  return genero;
}

char* leer_num(char* buffer) {
  for (;;) {
    printf(kIntroduceNumero);
    char* numero = comprobar_num(cgets(buffer));
    if (numero) return numero;
    printf(kNumeroIncorrecto);
  }
}

char leergenero() {
  printf(kGenero);
  const char genero = tecla_de_genero();
  printf("%c\n", genero);
  return genero;
}

void leer_columnas(int16_t* columna1, int16_t* columna2) {
  for (;;) {
    printf("\nIntroduce las dos columnas (entre %d y %d con diferencia mínima %d): ", kColumnaMinima,
           kColumnaMaxima, kDiferenciaMinima);
    // Text that is not a number is dropped with the rest of its line.
    int16_t c1 = 0, c2 = 0;
    if (read_number(c1) == Read::Ok && read_number(c2) == Read::Ok && c1 >= kColumnaMinima &&
        c1 <= kColumnaMaxima && c2 >= kColumnaMinima && c2 <= kColumnaMaxima &&
        c2 - c1 + 1 >= kDiferenciaMinima) {
      *columna1 = c1;
      *columna2 = c2;
      return;
    }
    printf("\nLos números de columnas introducidos son incorrectos.\n");
  }
}

// Prints the words of the text from column c1 on, starting a new line when
// a word would reach column c2; the text is split in place.
void escribir(char* texto, int16_t c1, int16_t c2) {
  int16_t p = c1;
  while (*texto) {
    while (*texto == ' ') ++texto;
    char* palabra = texto;
    while (*texto && *texto != ' ') ++texto;
    if (*texto) *texto++ = 0;
    const int16_t k = int16_t(strlen(palabra));
    if (k == 0) continue;
    if (p == c1) {
      printf("%*c%s", c1 - 1, ' ', palabra);
    } else if (p + k - 1 < c2) {
      printf("%s", palabra);
    } else {
      p = c1;
      printf("\n%*c%s", c1 - 1, ' ', palabra);
    }
    p = int16_t(p + k);
    if (p < c2) {
      putchar(' ');
      ++p;
    }
  }
  putchar('\n');
}

}  // namespace

void prlec7_1() { probador::probar_funciones(kFunciones); }

void prlec7_2() {
  do {
    nomnum[0] = 0;
    int16_t posicion = 0;
    printf("%s\n\r", kTitulo);
    const int16_t grupos = leer_numero();
    const bool es_cero = grupos == 1 && numero(0, 3) == 0;
    const char genero = grupos > 0 && !es_cero ? leer_genero() : 'M';
    obtener_nombre_de_numero(&posicion, genero, grupos);
    printf("\n\nNombre: %s", nomnum);
  } while (seguir());
}

void prlec7_3() {
  do {
    printf("%s\n\r", kTitulo);
    Linea linea;
    char* texto = leer_num(linea.datos);
    const char genero = leergenero();
    int16_t columna1, columna2;
    leer_columnas(&columna1, &columna2);
    obtener_num(texto, genero);
    printf("\nNombre correspondiente al número introducido:\n\n");
    escribir(nomnum, columna1, columna2);
  } while (seguir());
}

const LessonPrograms programas{Runner::democ, 7, {prlec7_1, prlec7_2, prlec7_3}};

}  // namespace magiro::prl7c
