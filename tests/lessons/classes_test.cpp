// The classes of C++ lesson 3.
#include <gtest/gtest.h>

#include <string>

#include "PRL3CPP.hpp"

namespace {

using magiro::prl3cpp::cola_char;
using magiro::prl3cpp::ent;

// At a limit the step is dropped, not stored up: after incr at 32767, one decr gives 32766 at
// once.
TEST(Ent, SeQuedaEnSusLimitesYSeMueveDentroDeEllos) {
  ent e;
  e.asig(INT16_MAX);
  e.incr();
  EXPECT_EQ(e.val(), INT16_MAX);
  e.decr();
  EXPECT_EQ(e.val(), INT16_MAX - 1);
  e.asig(INT16_MIN);
  e.decr();
  EXPECT_EQ(e.val(), INT16_MIN);
  e.incr();
  EXPECT_EQ(e.val(), INT16_MIN + 1);
}

class ColaChar : public testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts from an initialised queue.
  void SetUp() override { cola.inicializar_cola(); }
  std::string sacar_todo() {
    std::string s;
    // 0 means an empty queue, so this works only for texts that hold no 0 character.
    for (char c = cola.devolver_de_cola(); c != 0; c = cola.devolver_de_cola()) s += c;
    return s;
  }
  cola_char cola;
};

TEST_F(ColaChar, DevuelveEnElOrdenDeEntrada) {
  EXPECT_EQ(cola.devolver_de_cola(), 0);
  for (char c : std::string("hola")) EXPECT_EQ(cola.guardar_en_cola(c), c);
  EXPECT_EQ(sacar_todo(), "hola");
  EXPECT_EQ(cola.devolver_de_cola(), 0);
}

TEST_F(ColaChar, Guarda255YNoReutilizaHuecos) {
  // The letters are never 0, so a result of 0 can only mean that the queue refused.
  for (int i = 0; i < 255; ++i) ASSERT_EQ(cola.guardar_en_cola(char('a' + i % 26)), 'a' + i % 26);
  EXPECT_EQ(cola.guardar_en_cola('x'), 0);
  EXPECT_EQ(sacar_todo().size(), 255u);
  // Emptied but still full: nothing goes in until it is started again.
  EXPECT_EQ(cola.guardar_en_cola('x'), 0);
  EXPECT_EQ(cola.devolver_de_cola(), 0);
  cola.inicializar_cola();
  EXPECT_EQ(cola.guardar_en_cola('x'), 'x');
  EXPECT_EQ(sacar_todo(), "x");
}

TEST_F(ColaChar, IntercalarEntradasYSalidasGastaHuecos) {
  // Each pair leaves the queue empty but uses up a place: 255 - 200 leaves the 55 counted below.
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(cola.guardar_en_cola('z'), 'z');
    ASSERT_EQ(cola.devolver_de_cola(), 'z');
  }
  int guardados = 0;
  while (cola.guardar_en_cola('q') != 0) ++guardados;
  EXPECT_EQ(guardados, 55);
}

}  // namespace
