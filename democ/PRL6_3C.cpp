// Lesson 6, programs 7 to 10: recursive search with backtracking. The
// knight's tour and the board filling (the same search with its own
// counter) print their move counter and poll the keyboard before every
// candidate move, so that ESC can stop a long search; the eight queens,
// first the first solution and then all 92 one per key.
//
// The two move counters and the solution counter live for the whole run of
// DEMOC, and wrap at their widths (32 and 16 bits) as on DOS.
#include "dos/lesson.hpp"

namespace magiro::prl6_3c {
namespace {

// ------------------------------------------------------------ knight's tour

constexpr int16_t kLadoMaximo = 8;
constexpr int16_t kMovimientos = 8;

int16_t n = 0;
int16_t tablero[kLadoMaximo][kLadoMaximo];  // row and column 1 to n, stored from 0
constexpr int16_t dif_x[kMovimientos] = {2, 1, -1, -2, -2, -1, 1, 2};
constexpr int16_t dif_y[kMovimientos] = {1, 2, 2, 1, -1, -2, -2, -1};
int16_t movimiento_acertado;

// Kept unsigned so that they wrap past 2^31 as the 32-bit long did; shown
// as the long they were.
uint32_t movimientos_del_caballo = 0;
uint32_t movimientos_del_relleno = 0;

int16_t& casilla(int16_t fila, int16_t columna) { return tablero[fila - 1][columna - 1]; }

void contar_movimiento_del_caballo() {
  ++movimientos_del_caballo;
  printf("Número de movimientos del caballo (ESC para salir): %ld\r", int32_t(movimientos_del_caballo));
}

void contar_movimiento_del_relleno() {
  ++movimientos_del_relleno;
  printf("Número de movimientos (ESC para salir): %ld\r", int32_t(movimientos_del_relleno));
}

// The eight moves from (x, y) for move number i, until one leads to a full
// tour; `siguiente` is the search itself, for move i + 1.
template <void (*contar)(), void (*siguiente)(int16_t, int16_t, int16_t)>
void probar_movimientos(int16_t i, int16_t x, int16_t y) {
  int16_t k = 0;
  do {
    movimiento_acertado = 0;
    if (kbhit() && getkey() == kEsc) exit(1);
    contar();
    const int16_t u = int16_t(x + dif_x[k]), v = int16_t(y + dif_y[k]);
    if (u >= 1 && u <= n && v >= 1 && v <= n && casilla(u, v) == 0) {
      casilla(u, v) = i;
      if (i < int16_t(n * n)) {
        siguiente(int16_t(i + 1), u, v);
        if (!movimiento_acertado) casilla(u, v) = 0;
      } else {
        movimiento_acertado = 1;
      }
    }
    ++k;
  } while (!movimiento_acertado && k < kMovimientos);
}

void ensayar(int16_t i, int16_t x, int16_t y) {
  probar_movimientos<contar_movimiento_del_caballo, ensayar>(i, x, y);
}

void ensayo(int16_t i, int16_t x, int16_t y) {
  probar_movimientos<contar_movimiento_del_relleno, ensayo>(i, x, y);
}

// Keys until a digit from 1 to `maximo`, echoed; others are ignored.
int16_t leer_digito(int16_t maximo) {
  int tecla;
  do {
    tecla = getkey();
  } while (tecla < '1' || tecla > '0' + maximo);
  putch(tecla);
  return int16_t(tecla - '0');
}

void una_vuelta(void (*buscar)(int16_t, int16_t, int16_t)) {
  for (auto& fila : tablero)
    for (int16_t& c : fila) c = 0;
  printf("\nIntroduce dimensión del tablero (1 ≤ n ≤ %d, n > 4 es muy lento): ", kLadoMaximo);
  n = leer_digito(kLadoMaximo);
  printf("\nFila inicial (1 ≤ x ≤ %d): ", n);
  const int16_t x = leer_digito(n);
  printf("\nColumna inicial (1 ≤ y ≤ %d): ", n);
  const int16_t y = leer_digito(n);
  casilla(x, y) = 1;
  printf("\n\n");
  buscar(2, x, y);
  if (!movimiento_acertado) {
    printf("\n\nNO HAY SOLUCION.\n");
    return;
  }
  printf("\n\nLA SOLUCION ES:\n  ");
  for (int16_t i = 1; i <= n; ++i) {
    for (int16_t j = 1; j <= n; ++j) printf("%2d ", casilla(i, j));
    printf("\n  ");
  }
}

void proceso() { una_vuelta(ensayar); }
void procesar() { una_vuelta(ensayo); }

void repetir_hasta_esc(const char* titulo, void (*vuelta)()) {
  do {
    printf("\n\n%s\n  ", titulo);
    vuelta();
    printf("\nPulsa cualquier tecla para repetir o ESC para salir. ");
  } while (getkey() != kEsc);
}

// -------------------------------------------------------------- eight queens

constexpr int16_t kReinas = 8;

int16_t posiciones_en_columna[kReinas + 1];          // 1 to 8
int16_t reina_en_fila[kReinas + 1];                  // 1 to 8
int16_t reina_en_diagonal_inversa[2 * kReinas + 1];  // column + row, 2 to 16
int16_t reina_en_diagonal_normal_[2 * kReinas - 1];  // column - row, -7 to 7
int16_t acertado9;
uint16_t soluciones = 0;

int16_t& reina_en_diagonal_normal(int16_t d) { return reina_en_diagonal_normal_[d + kReinas - 1]; }

bool libre(int16_t i, int16_t j) {
  return reina_en_fila[j] && reina_en_diagonal_inversa[i + j] && reina_en_diagonal_normal(int16_t(i - j));
}

void marcar(int16_t i, int16_t j, int16_t libre) {
  reina_en_fila[j] = libre;
  reina_en_diagonal_inversa[i + j] = libre;
  reina_en_diagonal_normal(int16_t(i - j)) = libre;
}

void todo_libre() {
  for (int16_t j = 1; j <= kReinas; ++j) reina_en_fila[j] = 1;
  for (int16_t d = 2; d <= 2 * kReinas; ++d) reina_en_diagonal_inversa[d] = 1;
  for (int16_t d = 1 - kReinas; d <= kReinas - 1; ++d) reina_en_diagonal_normal(d) = 1;
}

void escribir_tablero() {
  for (int16_t r = 1; r <= kReinas; ++r) {
    for (int16_t c = 1; c <= kReinas; ++c) printf("%2d", posiciones_en_columna[c] == r ? 1 : 0);
    printf("\n");
  }
}

void ensayar9(int16_t i) {
  int16_t j = 0;
  do {
    ++j;
    acertado9 = 0;
    if (libre(i, j)) {
      posiciones_en_columna[i] = j;
      marcar(i, j, 0);
      if (i < kReinas) {
        ensayar9(int16_t(i + 1));
        if (!acertado9) marcar(i, j, 1);
      } else {
        acertado9 = 1;
      }
    }
  } while (!acertado9 && j != kReinas);
}

void proceso9() {
  todo_libre();
  ensayar9(1);
}

void escribir_solucion() {
  ++soluciones;
  printf("\nSolución %d:\n", soluciones);
  escribir_tablero();
  if (getkey() == kEsc) exit(1);
}

void ensayar10(int16_t i) {
  for (int16_t j = 1; j <= kReinas; ++j) {
    if (!libre(i, j)) continue;
    posiciones_en_columna[i] = j;
    marcar(i, j, 0);
    if (i < kReinas)
      ensayar10(int16_t(i + 1));
    else
      escribir_solucion();
    marcar(i, j, 1);
  }
}

void proceso10() {
  todo_libre();
  printf("\nPulsar ESC para salir o cualquier otra tecla para ver siguiente solución.\n");
  ensayar10(1);
}

}  // namespace

void prlec6_7() { repetir_hasta_esc("VUELTA DEL CABALLO:", proceso); }

void prlec6_8() { repetir_hasta_esc("RELLENO DE UN TABLERO SEGUN UNAS REGLAS DADAS:", procesar); }

void prlec6_9() {
  printf("\n\nPROBLEMA DE LAS OCHO REINAS:\n  ");
  proceso9();
  if (!acertado9) {
    printf("\n\nNO HAY SOLUCION.\n");
  } else {
    printf("\n\nLA SOLUCION ES:\n\n");
    escribir_tablero();
  }
  printf("\n\nPulsa cualquier tecla para finalizar. ");
  getkey();
}

void prlec6_10() {
  printf("\n\nENCONTRAR TODAS LAS SOLUCIONES DEL PROBLEMA DE LAS OCHO REINAS:\n  ");
  proceso10();
  printf("\n\nPulsa cualquier tecla para finalizar. ");
  getkey();
}

const LessonPrograms vuelta_atras{Runner::democ, 6, 7, {prlec6_7, prlec6_8, prlec6_9, prlec6_10}};

}  // namespace magiro::prl6_3c
