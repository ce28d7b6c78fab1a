// The maze of C lesson 12 over many seeds: its border, exits and start, and
// a search that always ends, free exactly when an exit can be reached.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "PRL12C.hpp"
#include "dos/conio.hpp"
#include "dos/dos.hpp"

namespace {

using namespace magiro::prl12c;

// Wraps the array type so that cerrado() can return a maze by value, which a bare array does not
// allow. Rows run from 1 to 24 and columns from 1 to 80, with the row as the first index.
struct Laberinto {
  tipo_laberinto celdas;
};

bool esquina(int fila, int columna) { return (fila == 1 || fila == 24) && (columna == 1 || columna == 80); }

// Whether an exit can be reached from (x, y) through free cells.
bool salida_alcanzable(const tipo_laberinto l, int16_t x, int16_t y) {
  bool visto[kFilas][kColumnas] = {};
  // The pairs hold (x, y), the reverse of the [row][column] order in which the arrays are indexed.
  std::deque<std::pair<int, int>> cola{{x, y}};
  visto[y][x] = true;
  while (!cola.empty()) {
    auto [cx, cy] = cola.front();
    cola.pop_front();
    // The test comes before the neighbours are added, so the search stops at an exit and does not
    // go on along the border.
    if (l[cy][cx] == kSalida) return true;
    const int dx[] = {0, 0, -1, 1}, dy[] = {-1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int nx = cx + dx[k], ny = cy + dy[k];
      // The bounds are tested before visto is read, so the array is not indexed with a neighbour
      // that lies outside the maze.
      if (nx < 1 || nx > 80 || ny < 1 || ny > 24 || visto[ny][nx]) continue;
      // Cells marked kVisitada block the way here, so this search has to run on a maze that
      // buscar_salida has not walked yet.
      if (l[ny][nx] != kLibre && l[ny][nx] != kSalida) continue;
      // A cell is marked when it is queued, not when it is taken out, so it enters the queue at
      // most once and the loop ends.
      visto[ny][nx] = true;
      cola.push_back({nx, ny});
    }
  }
  return false;
}

std::string fila_25() {
  char celdas[160];
  // gettext stores two bytes per cell, the character and then its attribute, hence 160 bytes for
  // 80 columns and the index 2 * k.
  dos::gettext(1, 25, 80, 25, celdas);
  std::string texto;
  for (int k = 0; k < 80; ++k) texto += celdas[2 * k];
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  return texto.substr(0, texto.find_last_not_of(' ') + 1);
}

TEST(Laberinto, BordeSalidasYComienzoEnCadaSemilla) {
  for (unsigned semilla = 1; semilla <= 300; ++semilla) {
    dos::srand(semilla);
    Laberinto l;
    // Overwrites what the previous seed may have left in the same storage, so that an old maze
    // cannot pass for a newly formed one.
    std::memset(l.celdas, 0xEE, sizeof l.celdas);
    int16_t x, y;
    formar_laberinto_aleatorio(l.celdas, &x, &y);
    int salidas_izquierda = 0, salidas_derecha = 0, salidas_arriba = 0, salidas_abajo = 0;
    for (int fila = 1; fila <= 24; ++fila)
      for (int columna = 1; columna <= 80; ++columna) {
        const tipo_posicion c = l.celdas[fila][columna];
        const bool borde = fila == 1 || fila == 24 || columna == 1 || columna == 80;
        if (!borde) {
          ASSERT_TRUE(c == kLibre || c == kMuro) << semilla;
          continue;
        }
        ASSERT_TRUE(c == kMuro || c == kSalida) << semilla;
        if (c != kSalida) continue;
        // A corner lies on two sides and would add to two of the counters below. Without corners
        // each exit counts for exactly one side.
        ASSERT_FALSE(esquina(fila, columna)) << semilla;
        salidas_izquierda += columna == 1;
        salidas_derecha += columna == 80;
        salidas_arriba += fila == 1;
        salidas_abajo += fila == 24;
      }
    EXPECT_EQ(salidas_izquierda, 1) << semilla;
    EXPECT_EQ(salidas_derecha, 1) << semilla;
    EXPECT_EQ(salidas_arriba, 1) << semilla;
    EXPECT_EQ(salidas_abajo, 1) << semilla;
    ASSERT_TRUE(x >= 2 && x <= 79 && y >= 2 && y <= 23) << semilla;
    EXPECT_EQ(l.celdas[y][x], kLibre) << semilla;

    // Must come before buscar_salida, which marks cells as visited and moves x and y away from the
    // start.
    const bool alcanzable = salida_alcanzable(l.celdas, x, y);
    const bool libre = buscar_salida(l.celdas, &x, &y);
    EXPECT_EQ(libre, alcanzable) << semilla;
    EXPECT_EQ(fila_25(), libre ? "ESTOY LIBRE" : "ESTOY ATRAPADO") << semilla;
    if (libre) {
      EXPECT_EQ(l.celdas[y][x], kSalida) << semilla;
    } else {
      // Trapped only once every cell next to one visited was visited too.
      for (int fila = 2; fila <= 23; ++fila)
        for (int columna = 2; columna <= 79; ++columna) {
          // Only inner cells are looked at, so the four neighbours read below stay within rows 1
          // to 24 and columns 1 to 80.
          if (l.celdas[fila][columna] != kVisitada) continue;
          ASSERT_NE(l.celdas[fila - 1][columna], kLibre) << semilla;
          ASSERT_NE(l.celdas[fila + 1][columna], kLibre) << semilla;
          ASSERT_NE(l.celdas[fila][columna - 1], kLibre) << semilla;
          ASSERT_NE(l.celdas[fila][columna + 1], kLibre) << semilla;
        }
    }
  }
}

// Gives a solid block of wall in which each test opens its own cells. Index 0 of rows and columns
// stays unset.
Laberinto cerrado() {
  Laberinto l;
  for (int fila = 1; fila <= 24; ++fila)
    for (int columna = 1; columna <= 80; ++columna) l.celdas[fila][columna] = kMuro;
  return l;
}

TEST(Laberinto, EncerradoEntreMurosQuedaAtrapadoEnSeguida) {
  Laberinto l = cerrado();
  l.celdas[10][40] = kLibre;
  // Rows 2 to 9 of column 40 remain wall, so this exit exists but cannot be reached from row 10.
  l.celdas[1][40] = kSalida;
  int16_t x = 40, y = 10;
  EXPECT_FALSE(buscar_salida(l.celdas, &x, &y));
  EXPECT_EQ(l.celdas[10][40], kVisitada);
  EXPECT_EQ(fila_25(), "ESTOY ATRAPADO");
  char celda[2];
  dos::gettext(80, 25, 80, 25, celda);  // "%-79s": the last cell is not written
  EXPECT_NE(celda[1], char(0x8F));
}

TEST(Laberinto, JuntoAUnaSalidaSaleAlPrimerMovimiento) {
  Laberinto l = cerrado();
  l.celdas[2][40] = kLibre;
  l.celdas[1][40] = kSalida;
  int16_t x = 40, y = 2;
  EXPECT_TRUE(buscar_salida(l.celdas, &x, &y));
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 1);
  EXPECT_EQ(fila_25(), "ESTOY LIBRE");
}

TEST(Laberinto, VuelveSobreSusPasosDesdeUnCallejon) {
  // A corridor to the right that ends, and the exit to the left: the mouse
  // prefers the right, walks back and gets out.
  Laberinto l = cerrado();
  for (int columna = 10; columna <= 30; ++columna) l.celdas[12][columna] = kLibre;
  l.celdas[12][1] = kSalida;
  for (int columna = 2; columna < 10; ++columna) l.celdas[12][columna] = kLibre;
  int16_t x = 20, y = 12;
  EXPECT_TRUE(buscar_salida(l.celdas, &x, &y));
  EXPECT_EQ(x, 1);
  // Columns 21 to 30 are visited in the dead end and 19 down to 2 on the way to the exit, so the
  // whole corridor must be marked.
  for (int columna = 2; columna <= 30; ++columna) EXPECT_EQ(l.celdas[12][columna], kVisitada) << columna;
}

}  // namespace
