// Lesson 1: arithmetic on two integers and the phases of program development.
#include "dos/lesson.hpp"

namespace magiro::prl1c {
void prlec1_1() {
  const int16_t a = 10, b = 3;
  printf("OPERACIONES ARITMETICAS SOBRE DOS NUMEROS ENTEROS:");
  printf("\n\nNúmero 1: %d", a);
  printf("\nNúmero 2: %d", b);
  printf("\n\nSuma: %d", int16_t(a + b));
  printf("\nDiferencia: %d", int16_t(a - b));
  printf("\nProducto: %d", int16_t(a * b));
  printf("\nCociente: %d", int16_t(a / b));
  printf("\nResto: %d", int16_t(a % b));
  printf("\n\nPulsa la tecla RETURN para terminar programa.");
  getchar();
}

namespace {

constexpr int16_t kAnchoDiagrama = 57;

// One line of the diagram: `texto` from column `columna`, padded with blanks
// to the width of the diagram. Every character is one CP437 byte.
void linea(int16_t columna, const char* texto) {
  const int16_t antes = int16_t(columna - 1);
  const int16_t despues = int16_t(kAnchoDiagrama - antes - int16_t(strlen(texto)));
  printf("%*s%s%*s\n", antes, "", texto, despues, "");
}

void caja(const char* etiqueta) {
  linea(32, "┌───────────┐");
  char medio[14];
  snprintf(medio, sizeof medio, "│%s│", etiqueta);
  linea(32, medio);
  linea(32, "└───────────┘");
}

void conector(int16_t columna, const char* producto) {
  linea(38, "│");
  linea(columna, producto);
  linea(38, "│");
}

}  // namespace

void prlec1_2() {
  linea(21, "FASES EN EL DESARROLLO DE UN PROGRAMA");
  linea(1, "");
  caja("  EDICION  ");
  conector(31, "programa fuente");
  caja("COMPILACION");
  conector(31, "programa objeto");
  caja(" ENLAZADO  ");
  conector(30, "programa ejecutable");
  caja(" EJECUCION ");
  getchar();
}

const LessonPrograms programas{Runner::democ, 1, {prlec1_1, prlec1_2}};

}  // namespace magiro::prl1c
