// Lesson 6, program 6: the interactive tester of the array string library
// (cadenas.hpp). Each row of its menu asks for the function's inputs, calls
// it on the two strings and shows what changed and what it returned; the
// menu, the repeat question and the prompts are the testers' shared flow
// (probador.hpp).
//
// The strings are read 35 characters at most, but the functions without a
// check can make them longer (up to 35 characters with 32767 blanks in
// front), so the two arrays hold the longest result any test can leave:
// nothing is ever written past them, and every result is shown whole.
#include "cadenas.hpp"
#include "dos/lesson.hpp"
#include "probador.hpp"

namespace magiro::prl6_2c {
namespace {

using namespace cadenas;
using namespace probador;

// Each test runs in two steps that take no arguments and return nothing: the first reads the
// inputs into the variables below and calls one library function, the second shows what that call
// left in them. The two steps communicate through these shared variables alone, so a row must show
// the variables its own call wrote. Within the first step every read comes before the call.
// Two-string calls that copy, append or insert take cadena1 as the source and cadena2 as the
// destination, and substring calls look for cadena1 inside cadena2.
constexpr size_t kCapacidad = size_t(kCaracteresMaximo) + INT16_MAX + 1;

// With 35 for kCaracteresMaximo this is 35 + 32767 + 1 = 32803 bytes, the last one for the
// terminator. The size covers one padding of a freshly read string, so a row that lengthens a
// string must read it again first: padding a string left at 32802 characters would run past the
// end.
char cadena1[kCapacidad];
// The copy rows do not read this array before the call, so whatever a copy leaves untouched comes
// from an earlier test, or is the zeros of static storage on the first one. Appending needs far
// less room than padding: 35 + 35 = 70 characters and the terminator.
char cadena2[kCapacidad];
// Also receives tamanio1 and the ignorar_caso flag. Each row that passes it asks for it in the
// same test, so the rows can share it.
int16_t numero;                       // the position, index or count
// Needed because intercambiar_cadenas takes two sizes in one call and numero already holds the
// first.
int16_t segundo_tamanio;              // tamanio2
int16_t numero_maximo_de_caracteres;  // kept from one test to the next
// The rows that take a single character use caracter1; caracter2 serves only the replacement,
// which needs both at once.
char caracter1, caracter2;
// Calls to void functions leave this as the previous test set it, which is why their rows use a
// display step without the result.
int16_t valor_devuelto;

// These wrappers tie each variable to the label passed with it, so the rows use the same names
// when reading and when showing.
void leer_cadena1() { leer_cadena("cadena1", cadena1); }
void leer_cadena2() { leer_cadena("cadena2", cadena2); }
void leer_maximo() { leer_numero("numero_maximo_de_caracteres", numero_maximo_de_caracteres); }
void leer_caracter1() { leer_caracter("caracter1", caracter1); }
void leer_caracter2() { leer_caracter("caracter2", caracter2); }

void mostrar_cadena1() { mostrar_cadena("cadena1", cadena1); }
void mostrar_cadena2() { mostrar_cadena("cadena2", cadena2); }
void mostrar_resultado() { mostrar_valor("valor_devuelto", valor_devuelto); }
// For functions that both change cadena1 and return a value.
void mostrar_cadena1_y_resultado() {
  mostrar_cadena1();
  mostrar_resultado();
}
// The same pair for functions whose destination is cadena2.
void mostrar_cadena2_y_resultado() {
  mostrar_cadena2();
  mostrar_resultado();
}
// Both strings are shown because a swap writes to both.
void mostrar_las_dos() {
  mostrar_cadena1();
  mostrar_cadena2();
}

// clang-format off
const funcion_a_probar kFunciones[] = {
    {"longitud_de_cadena", "int longitud_de_cadena (char cadena[]);",
     [] { leer_cadena1(); valor_devuelto = longitud_de_cadena(cadena1); },
     mostrar_resultado},
    {"copiar_cadena", "void copiar_cadena (char cadena_fuente[], char cadena_destino[]);",
     [] { leer_cadena1(); copiar_cadena(cadena1, cadena2); },
     mostrar_cadena2},
    {"copiar_cadena_con_chequeo_de_indice",
     "int copiar_cadena_con_chequeo_de_indice (char cadena_fuente[],\n"
     "\t\tchar cadena_destino[], int numero_maximo_de_caracteres);",
     [] {
       // Only the source is read; cadena2 is purely output here.
       leer_cadena1();
       leer_maximo();
       // The limit goes to the function exactly as typed and is not compared with kCapacidad. The
       // source has at most 35 characters, so a large limit such as 32767 does not make the copy
       // any longer.
       valor_devuelto = copiar_cadena_con_chequeo_de_indice(cadena1, cadena2, numero_maximo_de_caracteres);
     },
     mostrar_cadena2_y_resultado},
    {"copiar_cadena_rapido", "void copiar_cadena_rapido (char cadena_fuente[], char cadena_destino[]);",
     [] { leer_cadena1(); copiar_cadena_rapido(cadena1, cadena2); },
     mostrar_cadena2},
    {"copiar_cadena_rapido_con_chequeo_de_indice",
     "int copiar_cadena_rapido_con_chequeo_de_indice (char cadena_fuente[],\n"
     "\t\tchar cadena_destino[], int numero_maximo_de_caracteres);",
     [] {
       // Takes the same inputs in the same order as the other checked copy, so both can be tried
       // with equal data and their results compared.
       leer_cadena1();
       leer_maximo();
       valor_devuelto =
           copiar_cadena_rapido_con_chequeo_de_indice(cadena1, cadena2, numero_maximo_de_caracteres);
     },
     mostrar_cadena2_y_resultado},
    {"aniadir_cadena", "void aniadir_cadena (char cadena_fuente[], char cadena_destino[]);",
     [] { leer_cadena1(); leer_cadena2(); aniadir_cadena(cadena1, cadena2); },
     mostrar_cadena2},
    {"insertar_cadena_con_chequeo_de_indice",
     "int insertar_cadena_con_chequeo_de_indice (char cadena_fuente[], char\n"
     "  cadena_destino[], int indice_de_comienzo, int numero_maximo_de_caracteres);",
     [] {
       // Both strings are read, since the destination's existing text is part of the result.
       leer_cadena1();
       leer_cadena2();
       leer_numero("indice_de_comienzo", numero);
       leer_maximo();
       // The index comes before the maximum; both are 16-bit integers, so swapping them would
       // still compile.
       valor_devuelto =
           insertar_cadena_con_chequeo_de_indice(cadena1, cadena2, numero, numero_maximo_de_caracteres);
     },
     mostrar_cadena2_y_resultado},
    {"insertar_cadena",
     "int insertar_cadena (char cadena_fuente[], char cadena_destino[],\n"
     "                     int indice_de_comienzo);",
     [] {
       // Same inputs as the checked insertion but for the maximum, which this function does not
       // take.
       leer_cadena1();
       leer_cadena2();
       leer_numero("indice_de_comienzo", numero);
       valor_devuelto = insertar_cadena(cadena1, cadena2, numero);
     },
     mostrar_cadena2_y_resultado},
    {"cadena_a_mayuscula", "void cadena_a_mayuscula (char cadena[]);",
     [] { leer_cadena1(); cadena_a_mayuscula(cadena1); },
     mostrar_cadena1},
    {"cadena_a_minuscula", "void cadena_a_minuscula (char cadena[]);",
     [] { leer_cadena1(); cadena_a_minuscula(cadena1); },
     mostrar_cadena1},
    {"invertir_cadena_rapido", "void invertir_cadena_rapido (char cadena[]);",
     [] { leer_cadena1(); invertir_cadena_rapido(cadena1); },
     mostrar_cadena1},
    {"invertir_cadena", "int invertir_cadena (char cadena[]);",
     [] { leer_cadena1(); valor_devuelto = invertir_cadena(cadena1); },
     mostrar_cadena1_y_resultado},
    {"intercambiar_cadenas_rapido", "void intercambiar_cadenas_rapido (char cadena1[], char cadena2[]);",
     [] { leer_cadena1(); leer_cadena2(); intercambiar_cadenas_rapido(cadena1, cadena2); },
     mostrar_las_dos},
    {"intercambiar_cadenas",
     "int intercambiar_cadenas (char cadena1[], char cadena2[],\n"
     "                          int tamanio1, int tamanio2);",
     [] {
       leer_cadena1();
       leer_cadena2();
       // The sizes are typed in, not taken from the arrays, so the function receives whatever
       // values the user wants to try.
       leer_numero("tamanio1", numero);
       leer_numero("tamanio2", segundo_tamanio);
       valor_devuelto = intercambiar_cadenas(cadena1, cadena2, numero, segundo_tamanio);
     },
     [] { mostrar_las_dos(); mostrar_resultado(); }},
    {"rellenar_cadena_rapido", "int rellenar_cadena_rapido (char cadena[], int numero_de_blancos);",
     [] {
       // Reading cadena1 again discards the padding of an earlier run, so blanks never pile up
       // from one test to the next.
       leer_cadena1();
       // An int16_t count tops out at 32767, and 35 + 32767 = 32802 characters plus the terminator
       // fill the array exactly. A wider type here would break the sizing of kCapacidad.
       leer_numero("numero_de_blancos", numero);
       valor_devuelto = rellenar_cadena_rapido(cadena1, numero);
     },
     mostrar_cadena1_y_resultado},
    {"rellenar_cadena",
     "int rellenar_cadena (char cadena[], int numero_de_blancos,\n"
     "                     int numero_maximo_de_caracteres);",
     [] {
       // The maximum is an extra input here; the unchecked version above has only the count.
       leer_cadena1();
       leer_numero("numero_de_blancos", numero);
       leer_maximo();
       valor_devuelto = rellenar_cadena(cadena1, numero, numero_maximo_de_caracteres);
     },
     mostrar_cadena1_y_resultado},
    {"contar_caracter_en_cadena", "int contar_caracter_en_cadena (char cadena[], char caracter);",
     [] { leer_cadena1(); leer_caracter1(); valor_devuelto = contar_caracter_en_cadena(cadena1, caracter1); },
     mostrar_resultado},
    {"quitar_caracter_de_cadena", "int quitar_caracter_de_cadena (char cadena[], char caracter1);",
     [] { leer_cadena1(); leer_caracter1(); valor_devuelto = quitar_caracter_de_cadena(cadena1, caracter1); },
     mostrar_cadena1_y_resultado},
    {"indice_de_caracter_en_cadena", "int indice_de_caracter_en_cadena (char cadena[], char caracter1);",
     [] { leer_cadena1(); leer_caracter1(); valor_devuelto = indice_de_caracter_en_cadena(cadena1, caracter1); },
     mostrar_resultado},
    {"indice_de_caracter_mas_a_la_derecha_en_cadena",
     "int indice_de_caracter_mas_a_la_derecha_en_cadena (char cadena[], char caracter1);",
     [] {
       // The search result is the only thing shown, as for the search from the left.
       leer_cadena1();
       leer_caracter1();
       valor_devuelto = indice_de_caracter_mas_a_la_derecha_en_cadena(cadena1, caracter1);
     },
     mostrar_resultado},
    {"reemplazar_caracter_en_cadena",
     "void reemplazar_caracter_en_cadena (char cadena[], char caracter_fuente,\n"
     "                                    char caracter_destino);",
     [] {
       leer_cadena1();
       // The first character is the one to look for and the second its replacement, matching the
       // order of the call.
       leer_caracter1();
       leer_caracter2();
       reemplazar_caracter_en_cadena(cadena1, caracter1, caracter2);
     },
     mostrar_cadena1},
    {"llenar_cadena",
     "int llenar_cadena (char cadena[], int caracter, int contador,\n"
     "                   int numero_maximo_de_caracteres);",
     [] {
       // No string is read: cadena1 still holds the text of the last test that used it when the
       // function is called.
       leer_caracter1();
       // The count is at most 32767, which stays below the 32803 bytes of cadena1.
       leer_numero("contador", numero);
       leer_maximo();
       valor_devuelto = llenar_cadena(cadena1, caracter1, numero, numero_maximo_de_caracteres);
     },
     mostrar_cadena1_y_resultado},
    {"primer_caracter_no_blanco_en_cadena", "int primer_caracter_no_blanco_en_cadena (char cadena[]);",
     [] { leer_linea("cadena 1", cadena1); valor_devuelto = primer_caracter_no_blanco_en_cadena(cadena1); },
     mostrar_resultado},
    {"ultimo_caracter_no_blanco_en_cadena", "int ultimo_caracter_no_blanco_en_cadena (char cadena[]);",
     [] { leer_linea("cadena 1", cadena1); valor_devuelto = ultimo_caracter_no_blanco_en_cadena(cadena1); },
     mostrar_resultado},
    {"cadenas_iguales", "int cadenas_iguales (char cadena1[], char cadena2[], int ignorar_caso);",
     [] {
       leer_cadena1();
       leer_cadena2();
       // The flag is read as an ordinary number and passed on unchanged, so values other than 0
       // and 1 can reach the function.
       leer_numero("ignorar_caso", numero);
       valor_devuelto = cadenas_iguales(cadena1, cadena2, numero);
     },
     mostrar_resultado},
    {"primera_diferencia_de_cadenas",
     "int primera_diferencia_de_cadenas (char cadena1[], char cadena2[],\n"
     "                                   int ignorar_caso);",
     [] {
       leer_cadena1();
       leer_cadena2();
       // Stored in numero like any other integer input; the result is a separate variable, so the
       // flag is not overwritten by it.
       leer_numero("ignorar_caso", numero);
       valor_devuelto = primera_diferencia_de_cadenas(cadena1, cadena2, numero);
     },
     mostrar_resultado},
    {"comparar_cadenas", "int comparar_cadenas (char cadena1[], char cadena2[], int ignorar_caso);",
     [] {
       leer_cadena1();
       leer_cadena2();
       // Same three inputs as the two comparisons above, which lets one pair of strings be tried
       // on all three functions.
       leer_numero("ignorar_caso", numero);
       valor_devuelto = comparar_cadenas(cadena1, cadena2, numero);
     },
     mostrar_resultado},
    {"indice_subcadena_en_cadena", "int indice_subcadena_en_cadena (char subcadena[], char cadena[]);",
     [] { leer_cadena1(); leer_cadena2(); valor_devuelto = indice_subcadena_en_cadena(cadena1, cadena2); },
     mostrar_resultado},
    {"contador_de_subcadenas_en_cadena",
     "int contador_de_subcadenas_en_cadena (char subcadena[], char cadena[]);",
     [] { leer_cadena1(); leer_cadena2(); valor_devuelto = contador_de_subcadenas_en_cadena(cadena1, cadena2); },
     mostrar_resultado},
    {"quitar_subcadena_de_cadena", "int quitar_subcadena_de_cadena (char subcadena[], char cadena[]);",
     [] { leer_cadena1(); leer_cadena2(); valor_devuelto = quitar_subcadena_de_cadena(cadena1, cadena2); },
     mostrar_cadena2_y_resultado},
    {"indice_proxima_ocurrencia_de_subcadena_en_cadena",
     "int indice_proxima_ocurrencia_de_subcadena_en_cadena (char subcadena[],\n"
     "\t\tchar cadena[], int indice);",
     [] {
       // The prompt says cadena1, but this is the parameter that the signature calls subcadena;
       // the text to search is cadena2.
       leer_cadena1();
       leer_cadena2();
       // Asked for last because the index is the third argument, after both strings.
       leer_numero("indice", numero);
       valor_devuelto = indice_proxima_ocurrencia_de_subcadena_en_cadena(cadena1, cadena2, numero);
     },
     mostrar_resultado},
    {"indice_patron_en_cadena", "int indice_patron_en_cadena (char subcadena[], char cadena[]);",
     [] { leer_cadena1(); leer_cadena2(); valor_devuelto = indice_patron_en_cadena(cadena1, cadena2); },
     mostrar_resultado},
};
// clang-format on

}  // namespace

// The table is passed whole with no row count beside it, so a new test needs only a new row in
// kFunciones.
void prlec6_6() { probar_funciones(kFunciones); }

// The numbers are the lesson and the program number of the first entry in the list, here a single
// program.
const LessonPrograms probador_de_cadenas{Runner::democ, 6, 6, {prlec6_6}};

}  // namespace magiro::prl6_2c
