// The testers' shared screen flow (probador.hpp).
#include "probador.hpp"

#include "dos/lesson.hpp"

namespace magiro::probador {
namespace {

constexpr int16_t kLetras = 'Z' - 'A' + 1;

// Even entries open a row and odd ones close it with the line feed, so each pair shares a line.
void mostrar_menu(std::span<const funcion_a_probar> funciones) {
  clrscr();
  printf("FUNCIONES PARA PROBAR:\n\n");
  for (size_t i = 0; i < funciones.size(); ++i) {
    if (i % 2 == 0)
      printf("%c.- %-35.35s", etiqueta(i), funciones[i].nombre);
    else
      printf(" %c.- %-35.35s\n", etiqueta(i), funciones[i].nombre);
  }
  // An odd count leaves its last row open; this line feed closes it before the prompt.
  if (funciones.size() % 2 != 0) printf("\n");
  printf("\nTecla letra correspondiente a función a probar (ESC para salir): ");
}

// The entry chosen at the menu, or -1 for ESC; other keys are ignored.
int16_t elegir(std::span<const funcion_a_probar> funciones) {
  for (;;) {
    const int tecla = getkey();
    if (tecla == kEsc) return -1;
    // toupper is defined only for unsigned char values and EOF, so extended codes are dropped
    // before the comparison.
    if (tecla >= kExtendedKey) continue;
    for (size_t i = 0; i < funciones.size(); ++i)
      if (etiqueta(i) == toupper(tecla)) return int16_t(i);
  }
}

void una_prueba(const funcion_a_probar& f) {
  clrscr();
  printf("FUNCION:\n\n%s\n", f.prototipo);
  printf("\n\nVALORES DE ENTRADA:\n");
  // Neither callback takes or returns anything, so a table row has to keep its inputs and results
  // where its own salidas can find them.
  f.entradas_y_llamada();
  printf("\n\nVALORES DE SALIDA:\n");
  f.salidas();
}

bool otra_vez() {
  // Keys left over from the test's prompts would otherwise be taken as the answer.
  discard_waiting_keys();
  int tecla;
  do {
    printf("\n\n\n¿Deseas probar otra vez esta función (S/N)? ");
    tecla = getkey();
  } while (tecla != 'S' && tecla != 's' && tecla != 'N' && tecla != 'n');
  discard_waiting_keys();
  return tecla == 'S' || tecla == 's';
}

}  // namespace

// Entry 25 gives 'Z', 26 gives '0' and 35 gives '9'; an entry 36 would run past the digits to ':'.
char etiqueta(size_t i) { return i < size_t(kLetras) ? char('A' + i) : char('0' + (i - kLetras)); }

void probar_funciones(std::span<const funcion_a_probar> funciones) {
  // first(n) requires n to be at most the size, hence the test before cutting.
  if (funciones.size() > kMaximoDeFunciones) funciones = funciones.first(kMaximoDeFunciones);
  for (;;) {
    mostrar_menu(funciones);
    const int16_t elegida = elegir(funciones);
    if (elegida < 0) return;
    do {
      una_prueba(funciones[size_t(elegida)]);
    } while (otra_vez());
  }
}

void leer_cadena(const char* nombre, char* cadena) {
  do {
    // The width in the format leaves the 36th byte for the terminator; it must change together
    // with kCaracteresMaximo.
    printf("\n%s (35 caracteres máximo): ", nombre);
  } while (scanf("%35s", cadena) != 1);
}

void leer_numero(const char* nombre, int16_t& valor) {
  do {
    printf("\n%s: ", nombre);
  } while (read_number(valor) != Read::Ok);
}

void leer_caracter(const char* nombre, char& caracter) {
  printf("\n%s: ", nombre);
  int tecla;
  do {
    tecla = getkey();
  } while (tecla >= kExtendedKey);
  putch(tecla);
  putch('\n');
  caracter = char(tecla);
}

void leer_linea(const char* nombre, char* cadena) {
  // A line feed left behind by an earlier scanf would otherwise be read here as an empty line.
  fflush(stdin);
  do {
    printf("\n%s: ", nombre);
  } while (gets(cadena, size_t(kCaracteresMaximo) + 1) == nullptr);
}

void mostrar_cadena(const char* nombre, const char* cadena) { printf("\n%s: %-35s\n", nombre, cadena); }

void mostrar_valor(const char* nombre, int16_t valor) { printf("\n%s: %d\n", nombre, valor); }

}  // namespace magiro::probador
