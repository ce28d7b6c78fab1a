// Lesson 6, programs 1 to 5, on arrays: noughts and crosses against the
// computer, the magic square of an odd order, the breakdown of an amount
// into notes and coins, Gaussian elimination without pivoting, and the
// random walk of a mouse on an island (from the unseeded generator, so
// every run shows the same island).
//
// Numbers are read as in lessons 1 to 5 (end of file gives 0), except that
// text which is not a number is asked for again rather than taken as 0, and
// a row of coefficients is asked for again at an end of file too.
#include "dos/lesson.hpp"

namespace magiro::prl6_1c {
namespace {

// One number: false for unreadable text (its line is dropped, so asking
// again waits for a new one); 0 at end of file.
template <class T>
bool leer(T& valor) {
  switch (read_number(valor)) {
    case Read::Ok:
      return true;
    case Read::End:
      valor = 0;
      return true;
    case Read::Unreadable:
      break;
  }
  return false;
}

// ------------------------------------------------------ noughts and crosses

constexpr char kBlanco = ' ';
char matriz[3][3];

void mostrar_matriz() {
  printf("\n    1   2   3");
  printf("\n  ┌───┬───┬───┐");
  for (int16_t r = 0; r < 3; ++r) {
    printf("\n%d │ %c │ %c │ %c │", int16_t(r + 1), matriz[r][0], matriz[r][1], matriz[r][2]);
    if (r < 2) printf("\n  ├───┼───┼───┤");
  }
  printf("\n  └───┴───┴───┘");
}

// A coordinate outside 1 to 3, or one that cannot be read, is refused as an
// occupied square is. End of file ends the reading of both, as it ends one
// scanf of the two.
void obtener_movimiento_de_jugador() {
  for (;;) {
    printf("\nIntroduzca sus coordenadas de la X (1≤fila≤3, 1≤columna≤3): ");
    int16_t x = 0, y = 0;
    if (read_number(x) == Read::Ok && read_number(y) == Read::Ok) {
      --x;
      --y;
      if (x >= 0 && x < 3 && y >= 0 && y < 3 && matriz[x][y] == kBlanco) {
        matriz[x][y] = 'X';
        return;
      }
    }
    printf("Movimiento inválido, prueba de nuevo.\n");
  }
}

void obtener_movimiento_de_computador() {
  for (auto& fila : matriz) {
    for (char& celda : fila) {
      if (celda == kBlanco) {
        celda = 'O';
        return;
      }
    }
  }
  printf("Tablero completo.\n");
  exit(0);
}

char comprobar() {
  for (const auto& f : matriz)
    if (f[0] != kBlanco && f[0] == f[1] && f[1] == f[2]) return f[0];
  for (int16_t c = 0; c < 3; ++c)
    if (matriz[0][c] != kBlanco && matriz[0][c] == matriz[1][c] && matriz[1][c] == matriz[2][c])
      return matriz[0][c];
  if (matriz[0][0] != kBlanco && matriz[0][0] == matriz[1][1] && matriz[1][1] == matriz[2][2])
    return matriz[0][0];
  if (matriz[0][2] != kBlanco && matriz[0][2] == matriz[1][1] && matriz[1][1] == matriz[2][0])
    return matriz[0][2];
  return kBlanco;
}

// ------------------------------------------------------------ magic square

constexpr int16_t kDimensionMaxima = 19;

// -------------------------------------------------------------- money

constexpr int16_t kUnidades[] = {10000, 5000, 2000, 1000, 500, 200, 100, 50, 25, 10, 5, 2, 1};
constexpr int16_t kMayorMoneda = 500;

// ------------------------------------------------------ Gaussian elimination

constexpr int16_t kIncognitasMaximas = 10;

// The coefficients of row i, columns 1 to n + 1; asked again whole when one
// cannot be read, does not fit a float or is missing at an end of file.
void leer_fila(float a[][kIncognitasMaximas + 2], int16_t n, int16_t i) {
  for (;;) {
    printf("Introduce los %d coeficientes de la fila %d: ", int16_t(n + 1), i);
    bool bien = true;
    for (int16_t j = 1; j <= n + 1 && bien; ++j) {
      bien = read_number(a[i][j]) == Read::Ok && std::isfinite(a[i][j]);
      a[i][j] += 0.0f;  // a typed -0 is shown as the 0 it is
    }
    if (bien) return;
    fflush(stdin);
  }
}

[[noreturn]] void no_se_puede_resolver() {
  puts("\nNo se puede resolver el problema por este método.");
  getkey();
  exit(0);
}

// ---------------------------------------------------------- mouse on the island

constexpr int16_t kLado = 20;
constexpr int16_t kAgua = -1, kSalida = 1, kTierra = 0;
constexpr int16_t kPasosMaximos = 100;
constexpr char kCaraDeSalida = '\x01';

using Tablero = int16_t[kLado][kLado];

void comprobar(Tablero isla, Tablero mapa, int16_t fila, int16_t columna, int16_t* ahogado, int16_t* salvado,
               int16_t* pasos) {
  if (isla[fila][columna] == kAgua)
    *ahogado = 1;
  else if (isla[fila][columna] == kSalida)
    *salvado = 1;
  ++mapa[fila][columna];
  ++*pasos;
}

void inicializar(Tablero isla, Tablero mapa, int16_t* fila, int16_t* columna, int16_t* ahogado,
                 int16_t* salvado, int16_t* pasos) {
  for (int16_t i = 0; i < kLado; ++i)
    for (int16_t j = 0; j < kLado; ++j) isla[i][j] = mapa[i][j] = kTierra;
  for (int16_t i = 0; i < kLado; ++i)
    isla[i][kLado - 1] = isla[i][0] = isla[kLado - 1][i] = isla[0][i] = kAgua;
  isla[random(kLado)][kLado - 1] = kSalida;
  isla[random(kLado)][0] = kSalida;
  isla[kLado - 1][random(kLado)] = kSalida;
  isla[0][random(kLado)] = kSalida;
  *ahogado = *salvado = *pasos = 0;
  *fila = int16_t(random(kLado));
  *columna = int16_t(random(kLado));
  comprobar(isla, mapa, *fila, *columna, ahogado, salvado, pasos);
}

void mover(int16_t direccion, int16_t* fila, int16_t* columna) {
  switch (direccion) {
    case 1:
      --*fila;
      break;
    case 2:
      --*columna;
      break;
    case 3:
      ++*fila;
      break;
    case 4:
      ++*columna;
      break;
    default:
      break;
  }
}

void finalizar(Tablero isla, Tablero mapa, int16_t fila, int16_t columna, int16_t ahogado, int16_t salvado) {
  printf("Matriz:\n(#: agua; %c: salida; *: ha pasado el ratón; .: no ha pasado el ratón)\n\n",
         kCaraDeSalida);
  for (int16_t i = 0; i < kLado; ++i) {
    for (int16_t j = 0; j < kLado; ++j) {
      char simbolo = mapa[i][j] ? '*' : '.';
      if (isla[i][j] == kAgua) simbolo = '#';
      if (isla[i][j] == kSalida) simbolo = kCaraDeSalida;
      printf("%3c", simbolo);
    }
    printf("\n");
  }
  printf("\nPulsa una tecla para continuar.");
  getkey();
  puts("\nMapa:\n");
  for (int16_t i = 0; i < kLado; ++i) {
    for (int16_t j = 0; j < kLado; ++j) printf("%3d", mapa[i][j]);
    printf("\n");
  }
  printf("\nPosición final: (%d, %d): ", fila, columna);
  if (salvado == 1)
    printf("RATON SALVADO.\n");
  else if (ahogado == 1)
    printf("RATON AHOGADO.\n");
  else
    printf("RATON MUERTO DE HAMBRE.\n");
  printf("Pulsa una tecla para finalizar.");
  getkey();
}

}  // namespace

void prlec6_1() {
  for (auto& fila : matriz)
    for (char& celda : fila) celda = kBlanco;
  printf("JUEGO DE LAS TRES EN RAYA.\n\n");
  char ganador;
  do {
    mostrar_matriz();
    obtener_movimiento_de_jugador();
    ganador = comprobar();
    if (ganador == kBlanco) {
      obtener_movimiento_de_computador();
      ganador = comprobar();
    }
  } while (ganador == kBlanco);
  if (ganador == 'X')
    printf("\n¡HAS GANADO!\n");
  else
    printf("\n¡YO GANO!\n");
  mostrar_matriz();
  printf("\n\nPulsa cualquier tecla para finalizar. ");
  getkey();
}

void prlec6_2() {
  int16_t cuadrado[kDimensionMaxima + 1][kDimensionMaxima + 1] = {};
  printf("CUADRADO MAGICO\n\n");
  int16_t n = 0;
  do {
    printf("Introduce dimensión (impar y entre 1-%d): ", kDimensionMaxima);
  } while (!leer(n) || n % 2 == 0 || n < 1 || n > kDimensionMaxima);
  int16_t fila = 1, columna = int16_t(n / 2 + 1);
  for (int16_t k = 1; k <= int16_t(n * n); ++k) {
    cuadrado[fila][columna] = k;
    if (k % n == 0) {
      ++fila;
    } else {
      fila = fila == 1 ? n : int16_t(fila - 1);
      columna = columna == n ? int16_t(1) : int16_t(columna + 1);
    }
  }
  printf("\nEl cuadrado mágico de dimensión %d es:\n\n", n);
  for (int16_t i = 1; i <= n; ++i) {
    for (int16_t j = 1; j <= n; ++j) printf("%4d", cuadrado[i][j]);
    printf("\n");
  }
  printf("\nPulsa una tecla para finalizar.");
  getkey();
}

void prlec6_3() {
  printf("DESGLOSE DE MONEDA\n\nLas unidades monetarias son:\n");
  printf("10000, 5000, 2000, 1000, 500, 200, 100, 50, 25, 10, 5, 2, 1.\n\n");
  bool primera = true;
  for (;;) {
    int32_t cantidad = 0;
    do {
      printf(primera ? "Escribe la cantidad a desglosar (<= 0 para terminar): "
                     : "\nEscribe la cantidad a desglosar (<= 0 para terminar): ");
      primera = false;
    } while (!leer(cantidad));
    if (cantidad <= 0) return;
    for (int16_t unidad : kUnidades) {
      if (cantidad <= 0) break;
      const int32_t cuantas = cantidad / unidad;
      if (cuantas > 0)
        printf("  %ld %s%s de %d\n", cuantas, unidad <= kMayorMoneda ? "moneda" : "billete",
               cuantas != 1 ? "s" : "", unidad);
      cantidad -= cuantas * unidad;
    }
  }
}

void prlec6_4() {
  float a[kIncognitasMaximas + 1][kIncognitasMaximas + 2] = {};
  float x[kIncognitasMaximas + 1] = {};
  puts("RESOLUCION DE UN SISTEMA DE ECUACIONES POR EL METODO DE ELIMINACION DE GAUSS\n");
  int16_t n = 0;
  do {
    printf("Introduce número de incógnitas (1-%d): ", kIncognitasMaximas);
  } while (!leer(n) || n < 1 || n > kIncognitasMaximas);
  for (int16_t i = 1; i <= n; ++i) leer_fila(a, n, i);

  puts("\nEL SISTEMA DE ECUACIONES INTRODUCIDO ES:");
  for (int16_t i = 1; i <= n; ++i) {
    printf("  %g x%d ", a[i][1], 1);
    for (int16_t j = 2; j <= n; ++j) {
      if (a[i][j] < 0)
        printf("%c %g x%d ", '-', -a[i][j], j);
      else
        printf("%c %g x%d ", '+', a[i][j], j);
    }
    printf("= %g\n", a[i][n + 1]);
  }

  for (int16_t k = 1; k <= n - 1; ++k) {
    for (int16_t i = int16_t(k + 1); i <= n; ++i) {
      if (a[k][k] == 0) no_se_puede_resolver();
      const float m = a[i][k] / a[k][k];
      for (int16_t j = k; j <= n + 1; ++j) a[i][j] = a[i][j] - a[k][j] * m;
    }
  }
  for (int16_t k = n; k >= 1; --k) {
    float s = 0;
    for (int16_t j = int16_t(k + 1); j <= n; ++j) s = s + a[k][j] * x[j];
    if (a[k][k] == 0) no_se_puede_resolver();
    x[k] = (a[k][n + 1] - s) / a[k][k];
  }
  // A pivot that is tiny but not zero can overflow single precision: a
  // solution reached through an infinity is no solution.
  for (int16_t i = 1; i <= n; ++i) {
    if (!std::isfinite(x[i])) no_se_puede_resolver();
    for (int16_t j = i; j <= n + 1; ++j)
      if (!std::isfinite(a[i][j])) no_se_puede_resolver();
  }

  puts("\nLA SOLUCION DEL SISTEMA ES:");
  for (int16_t i = 1; i <= n; ++i) printf("  x%d = %g\n", i, x[i]);
  puts("\nPulsa una tecla para finalizar.");
  getkey();
}

void prlec6_5() {
  Tablero isla, mapa;
  int16_t fila, columna, ahogado, salvado, pasos;
  inicializar(isla, mapa, &fila, &columna, &ahogado, &salvado, &pasos);
  while (pasos < kPasosMaximos && ahogado == 0 && salvado == 0) {
    mover(int16_t(random(4) + 1), &fila, &columna);
    comprobar(isla, mapa, fila, columna, &ahogado, &salvado, &pasos);
  }
  finalizar(isla, mapa, fila, columna, ahogado, salvado);
}

const LessonPrograms juegos_y_matrices{Runner::democ, 6, {prlec6_1, prlec6_2, prlec6_3, prlec6_4, prlec6_5}};

}  // namespace magiro::prl6_1c
