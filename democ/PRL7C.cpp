// Lesson 7: numbers written out in Spanish words, first whole numbers of up
// to 35 digits, then any decimal floating constant of C (sign, decimal point,
// exponent) with its words wrapped between two columns.
#include "PRL7C_numeros.hpp"
#include "dos/lesson.hpp"

namespace magiro::prl7c {
namespace {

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

const LessonPrograms programas{Runner::democ, 7, 2, {prlec7_2, prlec7_3}};

}  // namespace magiro::prl7c
