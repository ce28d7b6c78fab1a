// Lesson 8's search tree: the walks against their recursive definitions on
// random trees with repeated numbers, and degenerate trees far deeper than
// any stack, walked and released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "PRL8C.hpp"

namespace {

using namespace magiro::prl8c;
using Numeros = std::vector<int16_t>;

// The visitor handed to recorrer_arbol. The untyped pointer must be the address of a Numeros, as
// recorrido passes it, because the cast is not checked.
void guardar(int16_t numero, void* datos) { static_cast<Numeros*>(datos)->push_back(numero); }

Numeros recorrido(nodo_arbol* raiz, Recorrido orden) {
  Numeros v;
  recorrer_arbol(raiz, orden, guardar, &v);
  return v;
}

// The textbook recursion, used as the reference. One body serves the three orders: only the place
// of push_back relative to the two subtrees changes. It uses one stack frame per level, so it is
// kept to the small random trees.
void definicion(const nodo_arbol* n, Recorrido orden, Numeros& v) {
  if (!n) return;
  if (orden == Recorrido::preorden) v.push_back(n->numero);
  definicion(n->menor, orden, v);
  if (orden == Recorrido::inorden) v.push_back(n->numero);
  definicion(n->mayor, orden, v);
  if (orden == Recorrido::postorden) v.push_back(n->numero);
}

Numeros por_definicion(const nodo_arbol* raiz, Recorrido orden) {
  Numeros v;
  definicion(raiz, orden, v);
  return v;
}

// Gives each test an empty tree and releases it afterwards. The root has no value until SetUp runs
// empezar_arbol, and TearDown also works on a tree the test has already emptied.
class Arbol : public testing::Test {
 protected:
  void SetUp() override { empezar_arbol(&raiz); }
  void TearDown() override {
    terminar_arbol(&raiz);
    EXPECT_EQ(raiz, nullptr);
  }
  // The order of the numbers decides the shape of the tree: the first becomes the root if the tree
  // is empty.
  void aniadir(const Numeros& v) {
    for (int16_t n : v) aniadir_a_arbol(&raiz, n);
  }
  nodo_arbol* raiz;
};

TEST_F(Arbol, RecorridosQuitasYRepetidos) {
  aniadir({50, 30, 70, 20, 40, 60, 80});
  EXPECT_EQ(recorrido(raiz, Recorrido::preorden), (Numeros{50, 30, 20, 40, 70, 60, 80}));
  EXPECT_EQ(recorrido(raiz, Recorrido::postorden), (Numeros{20, 40, 30, 60, 80, 70, 50}));
  EXPECT_EQ(recorrido(raiz, Recorrido::inorden), (Numeros{20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(quitar_de_arbol(&raiz, 50), 1);  // two subtrees: 40 takes its place
  // The replacement is the largest number of the smaller side, 40. Node 30 loses it and keeps only
  // 20.
  EXPECT_EQ(recorrido(raiz, Recorrido::preorden), (Numeros{40, 30, 20, 70, 60, 80}));
  EXPECT_EQ(quitar_de_arbol(&raiz, 50), 0);
  EXPECT_EQ(buscar_en_arbol(raiz, 60)->numero, 60);
  EXPECT_EQ(buscar_en_arbol(raiz, 65), nullptr);
}

TEST_F(Arbol, SinSubarbolMayorSubeElMenor) {
  aniadir({50, 30, 70, 20});
  EXPECT_EQ(quitar_de_arbol(&raiz, 30), 1);
  // Node 30 has only a smaller child, so 20 moves up into its place under 50.
  EXPECT_EQ(recorrido(raiz, Recorrido::preorden), (Numeros{50, 20, 70}));
  // After the release the root is null again, so the same tree can be built anew without calling
  // empezar_arbol.
  terminar_arbol(&raiz);
  aniadir({50, 30, 70, 20});
  EXPECT_EQ(quitar_de_arbol(&raiz, 50), 1);
  EXPECT_EQ(recorrido(raiz, Recorrido::preorden), (Numeros{30, 20, 70}));
}

TEST_F(Arbol, IgualesVanAlLadoMayorYSeQuitaElDeArriba) {
  aniadir({5, 5});
  EXPECT_EQ(raiz->mayor->numero, 5);
  EXPECT_EQ(recorrido(raiz, Recorrido::inorden), (Numeros{5, 5}));
  nodo_arbol* abajo = raiz->mayor;
  EXPECT_EQ(quitar_de_arbol(&raiz, 5), 1);
  // Comparing addresses, not numbers, shows that the upper node went away and the lower one itself
  // became the root.
  EXPECT_EQ(raiz, abajo);
  EXPECT_EQ(quitar_de_arbol(&raiz, 5), 1);
  EXPECT_EQ(raiz, nullptr);
  EXPECT_TRUE(recorrido(raiz, Recorrido::inorden).empty());
}

TEST_F(Arbol, LosRecorridosSiguenLaDefinicionYDejanElArbolComoEstaba) {
  std::mt19937 g(12);
  for (int vuelta = 0; vuelta < 20; ++vuelta) {
    terminar_arbol(&raiz);
    // There are 81 possible values for 300 insertions, so repeats are certain. A removal below may
    // also ask for a number that is not there.
    std::uniform_int_distribution<int> valor(-40, 40);  // many repeats
    for (int i = 0; i < 300; ++i) aniadir_a_arbol(&raiz, int16_t(valor(g)));
    for (int i = 0; i < 100; ++i) quitar_de_arbol(&raiz, int16_t(valor(g)));
    for (Recorrido orden : {Recorrido::preorden, Recorrido::postorden, Recorrido::inorden}) {
      // The expected order is taken before the library walks the tree, while its links are surely
      // untouched.
      const Numeros esperado = por_definicion(raiz, orden);
      EXPECT_EQ(recorrido(raiz, orden), esperado);
      EXPECT_EQ(por_definicion(raiz, orden), esperado);  // the threads are gone
    }
    const Numeros en_orden = recorrido(raiz, Recorrido::inorden);
    EXPECT_TRUE(std::is_sorted(en_orden.begin(), en_orden.end()));
  }
}

// Chains linked by hand: adding them in order would take quadratic time.
void encadenar(nodo_arbol** raiz, int32_t cuantos, bool hacia_mayores) {
  // Points at the link to fill next, first the root and then the chosen child of the last node.
  // Each node thus costs constant time, with no search from the top.
  nodo_arbol** enlace = raiz;
  for (int32_t i = 0; i < cuantos; ++i) {
    crear_nodo_arbol(enlace);
    (*enlace)->numero = int16_t(hacia_mayores ? i : -i);
    (*enlace)->menor = (*enlace)->mayor = nullptr;
    enlace = hacia_mayores ? &(*enlace)->mayor : &(*enlace)->menor;
  }
}

TEST_F(Arbol, UnArbolDegeneradoSeRecorreYSeLiberaSinPila) {
  constexpr int32_t kNodos = 1000000;
  for (bool hacia_mayores : {true, false}) {
    encadenar(&raiz, kNodos, hacia_mayores);
    const Numeros pre = recorrido(raiz, Recorrido::preorden);
    const Numeros post = recorrido(raiz, Recorrido::postorden);
    const Numeros in = recorrido(raiz, Recorrido::inorden);
    ASSERT_EQ(pre.size(), size_t(kNodos));
    ASSERT_EQ(post.size(), size_t(kNodos));
    ASSERT_EQ(in.size(), size_t(kNodos));
    EXPECT_EQ(pre.front(), 0);
    EXPECT_EQ(post.back(), 0);
    // The deepest node comes first in postorder. Its number is cut to 16 bits: 999999 - 15 * 65536
    // = 16959, or -16959 in the other direction. The numbers are therefore not in search order,
    // which the walks do not need.
    EXPECT_EQ(post.front(), int16_t(hacia_mayores ? kNodos - 1 : 1 - kNodos));
    // A chain towards the larger side begins inorder at the root, while one towards the smaller
    // side begins at its far end.
    EXPECT_EQ(in.front(), int16_t(hacia_mayores ? 0 : 1 - kNodos));
    EXPECT_EQ(quitar_de_arbol(&raiz, 0), 1);  // the root
    terminar_arbol(&raiz);
    EXPECT_EQ(raiz, nullptr);
  }
}

}  // namespace
