// The sorting methods and searches of C lessons 3 and 5 and the float
// quicksort of C++ lesson 2, on inputs the lesson programs never show
// (sorted, reversed, all equal, extremes, sub-ranges).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "PRL2CPP.hpp"
#include "PRL3C.hpp"
#include "PRL5C.hpp"

namespace {

using Vector = std::array<int16_t, magiro::prl3c::kElementos>;

// An input is kept as a function and not as a vector, so each test sorts newly made data. The name
// becomes part of the test name and must therefore be unique and made of letters, digits and
// underscores.
struct Entrada {
  const char* nombre;
  Vector (*crear)();
};

Vector aleatorio() {
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937 g(7);
  Vector v;
  for (auto& x : v) x = int16_t(g() % 1000);
  return v;
}
Vector ascendente() {
  Vector v;
  // Strictly ascending from -100 to 197 over the 100 elements, so negative values are sorted too.
  for (int i = 0; i < magiro::prl3c::kElementos; ++i) v[i] = int16_t(i * 3 - 100);
  return v;
}
Vector descendente() {
  Vector v = ascendente();
  std::reverse(v.begin(), v.end());
  return v;
}
Vector iguales() {
  Vector v;
  v.fill(42);
  return v;
}
Vector pocos_valores() {
  std::mt19937 g(11);
  Vector v;
  // Only 0, 1 and 2 occur, so the 100 elements are full of duplicates.
  for (auto& x : v) x = int16_t(g() % 3);
  return v;
}
Vector extremos() {
  Vector v = aleatorio();
  // The largest value stands first and the smallest last, each as far as possible from its final
  // place, and both occur twice. Their difference does not fit in an int16_t.
  v[0] = INT16_MAX;
  v[50] = INT16_MIN;
  v[99] = INT16_MIN;
  v[98] = INT16_MAX;
  return v;
}

const Entrada kEntradas[] = {
    {"aleatorio", aleatorio}, {"ascendente", ascendente},       {"descendente", descendente},
    {"iguales", iguales},     {"pocos_valores", pocos_valores}, {"extremos", extremos},
};

// All methods are reduced to one signature. The lambdas below drop the pass count that
// ordenar_intercambio_con_test returns and supply the inclusive bounds that the quicksort needs.
// Without captures they convert to plain function pointers.
struct Metodo {
  const char* nombre;
  void (*ordenar)(int16_t[]);
};

const Metodo kMetodos[] = {
    {"insercion", magiro::prl3c::ordenar_insercion_directa},
    {"seleccion", magiro::prl3c::ordenar_seleccion_directa},
    {"burbuja", magiro::prl3c::ordenar_burbuja},
    {"sacudida", magiro::prl3c::ordenar_sacudida},
    {"intercambio", [](int16_t v[]) { magiro::prl3c::ordenar_intercambio_con_test(v); }},
    {"shell", magiro::prl3c::ordenar_shell},
    {"rapida", [](int16_t v[]) { magiro::prl5c::ordenar(v, 0, magiro::prl3c::kElementos - 1); }},
};

// Test names and failure messages show which method and which input.
void PrintTo(const Metodo& m, std::ostream* os) { *os << m.nombre; }
// googletest finds these overloads by argument-dependent lookup, so they must stay in the same
// namespace as the types they print.
void PrintTo(const Entrada& e, std::ostream* os) { *os << e.nombre; }

class Ordenacion : public testing::TestWithParam<std::tuple<Metodo, Entrada>> {};

TEST_P(Ordenacion, DejaElVectorAscendenteConLosMismosValores) {
  const auto& [metodo, entrada] = GetParam();
  Vector v = entrada.crear();
  Vector esperado = v;
  std::sort(esperado.begin(), esperado.end());
  metodo.ordenar(v.data());
  // Equal integers cannot be told apart, so equality with the result of std::sort proves both the
  // order and that no value was lost or duplicated.
  EXPECT_EQ(v, esperado);
}

// Combine pairs each of the 7 methods with each of the 6 inputs, 42 tests in all, with names such
// as shell_iguales.
INSTANTIATE_TEST_SUITE_P(Metodos, Ordenacion,
                         testing::Combine(testing::ValuesIn(kMetodos), testing::ValuesIn(kEntradas)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nombre) + "_" +
                                  std::get<1>(info.param).nombre;
                         });

// The function returns the number of passes made, including the last one, which changes nothing
// and ends the loop. A sorted vector therefore takes 1.
TEST(IntercambioConTest, SeDetieneTrasLaPrimeraPasadaSinCambios) {
  Vector v = ascendente();
  EXPECT_EQ(magiro::prl3c::ordenar_intercambio_con_test(v.data()), 1);
  // The smallest element at the end reaches the front in one pass.
  v = ascendente();
  // Rotating by one moves the smallest element to the end. One pass brings it to the front and a
  // second one finds nothing to change, hence 2.
  std::rotate(v.begin(), v.begin() + 1, v.end());
  EXPECT_EQ(magiro::prl3c::ordenar_intercambio_con_test(v.data()), 2);
  EXPECT_EQ(v, ascendente());
}

TEST(Rapida, OrdenaSoloElTramoPedido) {
  std::vector<int16_t> v = {9, 8, 7, 6, 5, 4, 3};
  // Both bounds are inclusive: indices 2 to 5 hold 7, 6, 5, 4 and become 4, 5, 6, 7, while 9, 8
  // and the final 3 stay in place.
  magiro::prl5c::ordenar(v.data(), 2, 5);
  EXPECT_EQ(v, (std::vector<int16_t>{9, 8, 4, 5, 6, 7, 3}));
  std::vector<int16_t> dos = {2, 1};
  magiro::prl5c::ordenar(dos.data(), 0, 1);
  EXPECT_EQ(dos, (std::vector<int16_t>{1, 2}));
}

Vector pares() {
  Vector v;
  for (int i = 0; i < magiro::prl3c::kElementos; ++i) v[i] = int16_t(2 * i);
  return v;
}

TEST(Busqueda, ComoEnLosProgramasYEnLosBordes) {
  const Vector v = pares();
  struct Caso {
    int16_t x, esperado;
  };
  // Even numbers from 0 to 198 sit at half their value, so 50 is at 25. The misses are a gap (51),
  // a value below the first element and two above the last. For x = -1 the expected -1 means not
  // found.
  for (const Caso c : {Caso{50, 25}, {0, 0}, {198, 99}, {51, -1}, {-1, -1}, {199, -1}, {200, -1}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(magiro::prl3c::buscar_lineal_ordenado(v.data(), c.x), c.esperado);
    EXPECT_EQ(magiro::prl3c::buscar_binario(v.data(), c.x), c.esperado);
    EXPECT_EQ(magiro::prl3c::buscar_lineal_desordenado(v.data(), c.x), c.esperado);
  }
  // Every element is found where it is.
  for (int16_t i = 0; i < magiro::prl3c::kElementos; ++i)
    EXPECT_EQ(magiro::prl3c::buscar_binario(v.data(), v[i]), i);
}

TEST(Busqueda, LinealDesordenadoDaElPrimerIndice) {
  Vector v = iguales();
  v[30] = 7;
  v[60] = 7;
  EXPECT_EQ(magiro::prl3c::buscar_lineal_desordenado(v.data(), 7), 30);
  EXPECT_EQ(magiro::prl3c::buscar_lineal_desordenado(v.data(), 42), 0);
  EXPECT_EQ(magiro::prl3c::buscar_lineal_desordenado(v.data(), 8), -1);
}

// The float quicksort of C++ lesson 2.

void comprobar_particion(std::vector<float> v) {
  std::vector<float> esperado = v;
  std::sort(esperado.begin(), esperado.end());
  // Takes a pointer to the last element, not past it, so the vector must not be empty.
  float* p = magiro::prl2cpp::particion(v.data(), v.data() + v.size() - 1);
  // Both parts, from the start up to p and from p to the end, must be non-empty, or a recursion on
  // them would not shrink. These are ASSERTs because the lines below dereference the extremes of
  // both parts.
  ASSERT_GT(p, v.data());
  ASSERT_LE(p, v.data() + v.size() - 1);
  const float mayor_de_abajo = *std::max_element(v.data(), p);
  const float menor_de_arriba = *std::min_element(p, v.data() + v.size());
  EXPECT_LE(mayor_de_abajo, menor_de_arriba);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(v, esperado);  // a partition only moves values around
}

TEST(Particion, DejaDosPartesOrdenadasEntreSiYAvanza) {
  comprobar_particion({3, 3, 3, 3, 3});
  comprobar_particion({3, 3, 3, 3});
  comprobar_particion({1, 2});
  comprobar_particion({2, 1});
  comprobar_particion({5, 1, 4, 1, 5, 9, 2, 6});
  comprobar_particion({9, 8, 7, 6, 5, 4, 3, 2, 1});
}

TEST(Particion, IntercambiaLosIgualesPorParejas) {
  // Equal values: every scan stops at once, so the ends are swapped pairwise
  // and the two halves meet in the middle.
  std::vector<float> v = {1, 1, 1, 1, 1, 1};
  EXPECT_EQ(magiro::prl2cpp::particion(v.data(), v.data() + 5), v.data() + 3);
  std::vector<float> impar = {1, 1, 1, 1, 1};
  // With five elements the middle one falls to the lower part, which gets three elements and
  // leaves two above.
  EXPECT_EQ(magiro::prl2cpp::particion(impar.data(), impar.data() + 4), impar.data() + 3);
}

TEST(QuickSort, OrdenaCocientesAleatoriosIgualesYDosElementos) {
  std::mt19937 g(3);
  std::vector<std::vector<float>> casos = {{}, {2, 1}, {1, 2}, {4, 4, 4, 4, 4, 4, 4}};
  std::vector<float> cocientes(200);
  // Adding 1 keeps the divisor from being zero. The order of the two g() calls is up to the
  // compiler, so the quotients may differ between compilers. The expected result is computed from
  // the same data and does not depend on it.
  for (auto& x : cocientes) x = float(g() % 10000 + 1) / float(g() % 10000 + 1);
  casos.push_back(cocientes);
  for (auto v : casos) {
    std::vector<float> esperado = v;
    std::sort(esperado.begin(), esperado.end());
    // The empty case is skipped because its last element would lie before the start of the data.
    if (!v.empty()) magiro::prl2cpp::quick_sort(v.data(), v.data() + v.size() - 1);
    EXPECT_EQ(v, esperado);
  }
}

}  // namespace
