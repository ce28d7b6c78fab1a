// The classes of C++ lessons 4 to 8, from tables of cases. A class error
// waits for a key before it ends the program; with no display that wait is
// itself a fault, so the death tests look for the class's message only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "PRL4CPP.hpp"
#include "PRL5CPP.hpp"
#include "PRL6CPP.hpp"
#include "PRL7CPP.hpp"
#include "PRL8CPP.hpp"
#include "core/machine.hpp"

namespace {

// What the code under test writes to standard output meanwhile.
class Salida {
 public:
  // Keeps the old buffer while putting its own in place. texto_ is declared before antes_ and so
  // is built first, which this initializer relies on.
  Salida() : antes_(std::cout.rdbuf(texto_.rdbuf())) {}
  // Must run before texto_ goes away, or std::cout would write into a destroyed buffer. Nested
  // captures undo themselves in reverse order.
  ~Salida() { std::cout.rdbuf(antes_); }
  std::string str() const { return texto_.str(); }

 private:
  std::ostringstream texto_;
  // Borrowed from std::cout, never freed here.
  std::streambuf* antes_;
};

// ------------------------------------------------------------ lesson 4

using magiro::prl4cpp::conj_int;

// Collects the members through the set's own iteration. The place reached lives in the caller's i:
// iterar sets it, ok tests it and siguiente returns a member and moves on.
std::vector<int16_t> miembros(conj_int& s) {
  std::vector<int16_t> v;
  int16_t i;
  s.iterar(i);
  while (s.ok(i)) v.push_back(s.siguiente(i));
  return v;
}

TEST(ConjInt, KeepsItsMembersSortedAndFindsThemByHalving) {
  struct {
    std::vector<int16_t> insertados;
    std::vector<int16_t> ordenados;
  } cases[] = {
      {{}, {}},
      {{7}, {7}},
      {{5, 3, 9, 1}, {1, 3, 5, 9}},
      {{4, 3, 2, 1}, {1, 2, 3, 4}},  // each one smaller than all: to the front
      {{-32768, 32767, 0, -1}, {-32768, -1, 0, 32767}},
  };
  for (const auto& c : cases) {
    // One place more than needed, because the empty row would otherwise ask for size 0, which the
    // class refuses.
    conj_int s(int16_t(c.insertados.size() + 1), 32767);
    for (int16_t t : c.insertados) s.insertar(t);
    EXPECT_EQ(miembros(s), c.ordenados);
    for (int16_t t : c.insertados) EXPECT_EQ(s.miembro(t), 1) << t;
    // None of these is a member in any row; they fall between members or right beside the 16-bit
    // limits, where a halving search is most likely to go wrong.
    for (int16_t t : {int16_t(-32767), int16_t(6), int16_t(8), int16_t(32766)})
      EXPECT_EQ(s.miembro(t), 0) << t;
  }
  // Filled to its exact capacity of two, which is still allowed.
  conj_int s(2, 5);
  s.insertar(4);
  s.insertar(2);
  Salida salida;
  magiro::prl4cpp::imprimir_en_orden(s);
  EXPECT_EQ(salida.str(), "2 4 ");
}

TEST(ConjIntDeathTest, RefusesAnIllegalSizeAndOneMemberTooMany) {
  // The pattern's .* stands in for the single code page 437 byte of the n with tilde. Size 0 is
  // too small and 6 exceeds the second argument, 5.
  EXPECT_DEATH(conj_int(0, 5), "conjunto: tama.*o de conj_int ilegal");
  EXPECT_DEATH(conj_int(6, 5), "conjunto: tama.*o de conj_int ilegal");
  EXPECT_DEATH(
      {
        conj_int s(1, 5);
        s.insertar(1);
        s.insertar(2);
      },
      "conjunto: demasiados elementos");
}

TEST(Lista, GrowsAtTheFront) {
  struct {
    const char* palabra;
    const char* contenido;
  } cases[] = {{"", "NULL\n"}, {"a", "a -> NULL\n"}, {"abc", "c -> b -> a -> NULL\n"}};
  for (const auto& c : cases) {
    magiro::prl4cpp::lista l;
    // Each letter goes in front of the earlier ones, so "abc" is printed as c, b, a.
    for (const char* p = c.palabra; *p; ++p) l.aniadir(*p);
    Salida salida;
    l.imprimir_lista();
    EXPECT_EQ(salida.str(), c.contenido);
  }
  magiro::prl4cpp::lista l;
  l.quitar();  // nothing to take: stays empty
  l.aniadir('x');
  l.aniadir('y');
  // Takes the front element, the y added last, and leaves x.
  l.quitar();
  Salida salida;
  l.imprimir_lista();
  EXPECT_EQ(salida.str(), "x -> NULL\n");
}

TEST(Timer, WaitsFromNowOrKeepsTheBeat) {
  platform::Machine& m = platform::machine();
  // With a virtual clock the time does not depend on how fast the test runs, so the ticks can be
  // compared exactly.
  m.clock.make_virtual(946684800);
  // Returns how many clock ticks passed while the given action ran.
  auto ticks_of = [](auto&& accion) {
    const int32_t antes = dos::clock();
    accion();
    return dos::clock() - antes;
  };
  // A tick lasts about 54,945 microseconds (18.2 a second), so this is five and a half of them.
  constexpr uint64_t kCincoTicksYMedio = 302'200;  // microseconds of writing
  magiro::prl4cpp::timer t;
  EXPECT_EQ(ticks_of([&] { t.sincronizar(0.0); }), 1);  // one tick after the start
  // esperar does not move the beat. That is why the next sincronizar finds its four ticks already
  // gone and returns at once.
  EXPECT_EQ(ticks_of([&] { t.esperar(4); }), 4);
  // The beat counts from the last one: four ticks since it, not since now.
  EXPECT_EQ(ticks_of([&] { t.sincronizar(int16_t(4)); }), 0);
  EXPECT_EQ(ticks_of([&] { t.sincronizar(int16_t(4)); }), 4);
  // Writing that takes longer than the beat: sincronizar goes on at once,
  // esperar still waits its four ticks.
  m.clock.advance_us(kCincoTicksYMedio);
  EXPECT_EQ(ticks_of([&] { t.sincronizar(int16_t(4)); }), 0);
  m.clock.advance_us(kCincoTicksYMedio);
  EXPECT_EQ(ticks_of([&] { t.esperar(4); }), 4);
}

TEST(Video, WritesCellsOnlyInsideTheScreenWithoutMovingTheCursor) {
  platform::Machine& m = platform::machine();
  platform::TextScreen& screen = m.change_text();
  for (auto& c : screen.cells) c = platform::Cell{' ', 7};
  screen.cursor_x = 3;
  screen.cursor_y = 4;
  magiro::prl4cpp::video v;
  // Columns and rows count from 1 here, so 80, 25 is the last cell, at(79, 24) in the machine's
  // own terms.
  v._escr(80, 25, 176, 0x70);
  v.escr(1, 1, 'a');
  // 0x141 is cut to 0x41, the letter A, and 0x1F4 to the attribute 0xF4.
  v.escr(2, 1, 0x141, 0x1F4);  // the low 8 bits of both
  // Each pair is one step outside: column 0 or 81, row 0 or 26. A missing check could let such a
  // write land in a neighbouring row.
  for (auto [x, y] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {81, 26}})
    v.escr(int16_t(x), int16_t(y), '*');
  EXPECT_EQ(m.text().at(79, 24), (platform::Cell{176, 0x70}));
  EXPECT_EQ(m.text().at(0, 0), (platform::Cell{'a', 7}));
  EXPECT_EQ(m.text().at(1, 0), (platform::Cell{'A', 0xF4}));
  // Counts the changed cells of the whole screen, so a stray asterisk anywhere shows up, not just
  // in the cells looked at above.
  int escritas = 0;
  for (const auto& c : m.text().cells) escritas += c != platform::Cell{' ', 7};
  EXPECT_EQ(escritas, 3);
  EXPECT_EQ(m.text().cursor_x, 3);
  EXPECT_EQ(m.text().cursor_y, 4);
}

// ------------------------------------------------------------ lesson 5

using magiro::prl5cpp::vect;

// The text is copied into the return value before salida is destroyed and std::cout gets its
// buffer back.
std::string mostrado(const vect& v) {
  Salida salida;
  v.imprimir("v");
  return salida.str();
}

TEST(Vect, OperatorsElementByElementWrappingAt16Bits) {
  const int16_t a[] = {1, 32767, -32768};
  const int16_t b[] = {4, 1, 1};
  const vect x(a, 3), y(b, 3);
  // 32767 + 1 does not fit in 16 bits and wraps to -32768.
  EXPECT_EQ(mostrado(x + y), "\nv: [ 5 -32768 -32767 ]");
  EXPECT_EQ(mostrado(x - y), "\nv: [ -3 32766 32767 ]");
  // -32768 has no positive counterpart in 16 bits, so negating it gives the same value back.
  EXPECT_EQ(mostrado(-x), "\nv: [ -1 -32767 -32768 ]");
  EXPECT_EQ(mostrado(+x), "\nv: [ 1 32767 -32768 ]");
  vect z(3);
  EXPECT_EQ(mostrado(z), "\nv: [ 0 0 0 ]");  // from a size alone: zero
  EXPECT_EQ(mostrado(vect()), "\nv: [ 0 0 0 0 0 0 0 0 0 0 ]");
  // Size zero is legal and prints an empty pair of brackets; the first illegal size is -1.
  EXPECT_EQ(mostrado(vect(int16_t(0))), "\nv: [ ]");
  z += x;
  z -= y;
  EXPECT_EQ(mostrado(z), "\nv: [ -3 32766 32767 ]");
  // is() gives the highest index, not the size: 2 for three elements.
  EXPECT_EQ(z.is(), 2);
  EXPECT_EQ(z[2], 32767);
  // Indexing hands out a reference, so an element can be assigned through it.
  z[0] = 9;
  EXPECT_EQ(z[0], 9);
}

TEST(VectDeathTest, EachMisuseHasItsMessage) {
  const int16_t a[] = {1, 2, 3};
  EXPECT_DEATH(vect(int16_t(-1)), "Error en clase vect: Tama.*o ilegal de vector.");
  EXPECT_DEATH(vect(a, -1), "Error en clase vect: Tama.*o ilegal de vector.");
  // Three elements have indexes 0 to 2, so 3 and -1 are the nearest illegal ones on each side.
  EXPECT_DEATH(vect(a, 3)[3], "Error en clase vect: Indice de vector ilegal.");
  EXPECT_DEATH(vect(a, 3)[-1], "Error en clase vect: Indice de vector ilegal.");
  EXPECT_DEATH(
      {
        vect x(a, 3);
        x = vect(a, 2);
      },
      "Error en clase vect: Intento de copiar arrays de tama.*os diferentes.");
  // Subtraction ends with the same message as addition, the one that speaks of adding.
  EXPECT_DEATH(vect(a, 3) - vect(a, 2),
               "Error en clase vect: Intento de sumar arrays de tama.*os diferentes.");
  EXPECT_DEATH(vect(a, 3) + vect(a, 2),
               "Error en clase vect: Intento de sumar arrays de tama.*os diferentes.");
}

TEST(Pot, CaretIsAPower) {
  using magiro::prl5cpp::pot;
  EXPECT_DOUBLE_EQ(pot(2) ^ pot(0.5), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(pot(5.5) ^ pot(2), 30.25);
  // The operator has its new meaning only for pot operands: in binary, 11 ^ 10 is 01.
  EXPECT_EQ(3 ^ 2, 1);  // on ints it stays exclusive or
}

// A value outside 0 to 63 is stored as 0, not cut to its low six bits: 3600 would leave 16 that
// way.
TEST(Intpeq, KeepsSixBitsAndReportsTheRest) {
  struct {
    int16_t v;
    int16_t guardado;
    bool informe;
  } cases[] = {{0, 0, false}, {63, 63, false},   {64, 0, true},
               {-1, 0, true}, {-32768, 0, true}, {3600, 0, true}};
  for (const auto& c : cases) {
    // Stands before x because the report is written while x is being built.
    Salida salida;
    magiro::prl5cpp::intpeq x(c.v);
    EXPECT_EQ(int16_t(x), c.guardado) << c.v;
    EXPECT_EQ(salida.str(), c.informe ? "\nerror de rango" : "") << c.v;
  }
}

using magiro::prl5cpp::arbol_binario;

// Joins the three traversals with single blanks: preorder, postorder, inorder. An emptied tree
// therefore gives just the two blanks.
std::string recorridos(const arbol_binario& a) {
  Salida salida;
  a.imprimir_arbol_en_preorden();
  std::cout << ' ';
  a.imprimir_arbol_en_postorden();
  std::cout << ' ';
  a.imprimir_arbol_en_inorden();
  return salida.str();
}

// Equal letters go to the right: in "dcbad" the second d hangs to the right of the first, hence
// the postorder abcdd. Removing the root m of "mfsdhpu" puts h, the largest letter on its left, in
// its place, and the rest must stay in order.
TEST(ArbolBinario, TraversalsSearchAndRemovalOfEveryCopy) {
  struct {
    const char* palabra;
    const char* recorridos;
    int16_t copias;  // removals of the first letter that succeed
    const char* despues;
  } cases[] = {
      {"dcbad", "dcbad abcdd abcdd", 2, "cba abc abc"},
      {"x", "x x x", 1, "  "},
      {"mfsdhpu", "mfdhspu dhfpusm dfhmpsu", 1,
       "hfdspu dfpush dfhpsu"},  // two children: the largest on the left
      {"b\xA4"
       "a",
       "b\xA4"
       "a a\xA4"
       "b \xA4"
       "ab",
       1,
       "\xA4"
       "a a\xA4 \xA4"
       "a"},  // signed: 0xA4 is below 'a'
  };
  for (const auto& c : cases) {
    arbol_binario a;
    for (const char* p = c.palabra; *p; ++p) a.insertar(*p);
    EXPECT_EQ(recorridos(a), c.recorridos) << c.palabra;
    EXPECT_EQ(a.buscar_en_arbol(c.palabra[0]), 1);
    // Each successful call takes out one copy, so the count of successes is the number of copies
    // there were.
    int16_t quitadas = 0;
    while (a.quitar_de_arbol(c.palabra[0])) ++quitadas;
    EXPECT_EQ(quitadas, c.copias) << c.palabra;
    EXPECT_EQ(a.buscar_en_arbol(c.palabra[0]), 0);
    EXPECT_EQ(recorridos(a), c.despues) << c.palabra;
  }
}

TEST(Asoc, CountsInOrderOfFirstUseAndGrowsByDoubling) {
  magiro::prl5cpp::asoc a(512);
  // Indexing with a word not yet present adds it with the value 0, so ++ makes it 1; a word
  // already present keeps its place in the list.
  for (const char* w : {"uno", "dos", "uno", "tres", "uno", "dos"}) ++a[w];
  // Seventeen more words take the array past its first 16 pairs.
  std::string esperado = "uno: 3\ndos: 2\ntres: 1\n";
  for (int i = 0; i < 17; ++i) {
    // w is gone after each pass while the list is printed only at the end, so the test needs the
    // class to keep its own copy of the name.
    const std::string w = "p" + std::to_string(i);
    // p0 gets 0 added and must still be listed, since the indexing alone creates the pair.
    a[w.c_str()] += int16_t(i);
    esperado += w + ": " + std::to_string(i) + "\n";
  }
  // Looks up an old word after the array has grown: it must find the existing pair, not add a
  // second one.
  ++a["dos"];
  esperado.replace(esperado.find("dos: 2"), 6, "dos: 3");
  Salida salida;
  a.imprimir_todo();
  EXPECT_EQ(salida.str(), esperado);
}

TEST(Asociat, TheIteratorHandsOutThePairsInOrderThenNull) {
  // The size asked for, even 0 or a negative one, must not change what is stored or its order.
  for (int16_t n : {int16_t(512), int16_t(1), int16_t(0), int16_t(-5)}) {
    magiro::prl5cpp::asociat a(n);
    for (const char* w : {"b", "a", "b", "c", "b"}) ++a[w];
    magiro::prl5cpp::iterador_asociat siguiente(a);
    std::string visto;
    for (const magiro::prl5cpp::par* p = siguiente(); p; p = siguiente())
      visto += std::string(p->nombre) + "=" + std::to_string(p->valor) + " ";
    EXPECT_EQ(visto, "b=3 a=1 c=1 ") << n;
    // Asking again after the end gives null again and does not start over.
    EXPECT_EQ(siguiente(), nullptr);
  }
  magiro::prl5cpp::asociat vacia(16);
  EXPECT_EQ(magiro::prl5cpp::iterador_asociat(vacia)(), nullptr);
}

// The line "caben 16384" is part of the expected output, which proves that the first 16384 words
// went in and that only the next one ended the program.
TEST(AsocDeathTest, ItsSixteenBitCapacityEndsWithTheMemoryMessage) {
  // 16384 pairs fit; twice as many does not in a 16-bit size.
  EXPECT_DEATH(
      {
        magiro::prl5cpp::asoc a(16);
        char w[8];
        for (int i = 0; i < 16384; ++i) {
          // The longest number, 16383, takes six bytes with its terminator, so eight are enough.
          std::snprintf(w, sizeof w, "%d", i);
          ++a[w];
        }
        std::fputs("caben 16384\n", stderr);
        ++a["otra"];
      },
      "caben 16384\n\nERROR: Memoria insuficiente.");
}

using magiro::prl5cpp::fecha;

// The number is 365 * (year - 1900), plus the days before the month, plus the day. For 1 April
// 1993 that is 33945 + 90 + 1 = 34036, where 90 is 31 + 28 + 31.
TEST(Fecha, DayNumbersOf365DayYears) {
  // Fields are stored as given and not corrected, which is why visto can show day 33 or month 13.
  // 70000 is kept in 16 bits as 70000 - 65536 = 4464, and a missing year counts as 0, 1900 years
  // before the base.
  struct {
    fecha f;
    int32_t dias;
    const char* visto;
  } cases[] = {
      {fecha(1, 4, 1993), 365 * 93 + 90 + 1, "1/4/1993"},
      {fecha("5/4/1993"), 365 * 93 + 90 + 5, "5/4/1993"},
      {fecha(31, 12, 1993), 365 * 93 + 334 + 31, "31/12/1993"},
      {fecha(1, 1, 1900), 1, "1/1/1900"},
      {fecha(1, 4, 1993) + 3, 365 * 93 + 90 + 4, "4/4/1993"},
      {fecha(30, 4, 1993) + 3, 365 * 93 + 90 + 33, "33/4/1993"},  // the day is not carried
      {fecha(5, 13, 1993), 365 * 93 + 5, "5/13/1993"},            // no such month: no days before it
      {fecha("7"), 365 * -1900 + 7, "7/0/0"},                     // missing fields are 0
      {fecha("7/2"), 365 * -1900 + 31 + 7, "7/2/0"},
      {fecha(" 1/ 2/ 2024x"), 365 * 124 + 31 + 1, "1/2/2024"},
      {fecha("70000/1/1993"), 365 * 93 + 4464, "4464/1/1993"},  // 16-bit fields
  };
  for (const auto& c : cases) {
    EXPECT_EQ(int32_t(c.f), c.dias) << c.visto;
    Salida salida;
    c.f.ver("f: ");
    EXPECT_EQ(salida.str(), std::string("f: ") + c.visto);
  }
  // 31 December is day 365 of its year and 1 January comes right after it, so the difference
  // across the new year is 1.
  EXPECT_EQ(fecha(1, 1, 1994) - fecha(31, 12, 1993), 1);
  EXPECT_EQ(fecha("5/4/1993") - fecha(1, 4, 1993), 4);
  fecha f(1, 4, 1993);
  f += 3;
  EXPECT_EQ(int32_t(f), int32_t(fecha(4, 4, 1993)));
}

TEST(Fecha, TodayIsTheLocalDateOfTheClock) {
  const char* tz = std::getenv("TZ");
  // Copied because setenv may overwrite the text that getenv pointed to; afterwards tz serves only
  // to tell whether the variable was set.
  const std::string antes = tz ? tz : "";
  // Five hours behind Greenwich, midnight there is still 19:00 on 31 December 1999 here, so a date
  // taken in universal time would fail.
  setenv("TZ", "EST5", 1);
  // Makes the C library read the changed variable; the same call at the end is needed for the
  // restored one.
  tzset();
  platform::machine().clock.make_virtual(946684800);  // midnight at Greenwich, 2000
  Salida salida;
  fecha().ver("");
  EXPECT_EQ(salida.str(), "31/12/1999");
  // A variable that was not set is removed again, since an empty TZ is not the same as none.
  tz ? setenv("TZ", antes.c_str(), 1) : unsetenv("TZ");
  tzset();
}

// ------------------------------------------------------------ lessons 6, 7

using magiro::prl6cpp::vector_ind;

TEST(VectorInd, IndexesRunFromInfToSup) {
  vector_ind x(-2, 7);
  for (int16_t i = -2; i <= 7; ++i) x[i] = int16_t(i * 10);
  EXPECT_EQ(static_cast<magiro::prl6cpp::vector&>(x)[0], -20);  // x[-2] is the first underneath
  // is() still counts as the vector underneath does: ten elements, highest index 9, although the
  // last index here is 7.
  EXPECT_EQ(x.is(), 9);
  Salida salida;
  x.imprimir("x");
  vector_ind(5, 5).imprimir("uno");
  vector_ind(5, 4).imprimir("ninguno");
  EXPECT_EQ(salida.str(), "\nx: [ -20 -10 0 10 20 30 40 50 60 70 ]\nuno: [ 0 ]\nninguno: [ ]");
}

TEST(VectorIndDeathTest, RefusesIndexesOutsideItsRangeAndAnIllegalSize) {
  EXPECT_DEATH(vector_ind(-2, 7)[8], "Error en clase vector_ind: Indice fuera de rango.");
  EXPECT_DEATH(vector_ind(-2, 7)[-3], "Error en clase vector_ind: Indice fuera de rango.");
  // The size is sup - inf + 1: 5, 4 gives a legal empty vector without any valid index, while 5, 3
  // in the next check gives -1 and is refused.
  EXPECT_DEATH(vector_ind(5, 4)[5], "Error en clase vector_ind: Indice fuera de rango.");
  EXPECT_DEATH(vector_ind(5, 3), "Error en clase vector: Tama.*o ilegal de vector.");
  EXPECT_DEATH(magiro::prl6cpp::vector(int16_t(3))[3], "Error en clase vector: Indice fuera de rango.");
  // The whole 16-bit range is 65536 elements, none in a 16-bit size: the
  // vector underneath refuses every index, so nothing is reached outside it.
  EXPECT_DEATH(vector_ind(-32768, 32767)[0], "Error en clase vector: Indice fuera de rango.");
}

TEST(Contadores, LimitsOnOneSharedValue) {
  using namespace magiro::prl7cpp;
  contador_con_valor_maximo cmax(10);
  // Starts from 0 and has no lower limit, so three steps down reach -3 and the first inc shows -2.
  for (int i = 0; i < 3; ++i) cmax.dec();
  std::string pasos;
  for (int i = 0; i < 15; ++i) cmax.inc(), pasos += std::to_string(cmax.val()) + " ";
  EXPECT_EQ(pasos, "-2 -1 0 1 2 3 4 5 6 7 8 9 10 10 10 ");

  contador_con_rango r(-5, 5);
  // A counter with a range starts at its lower limit, not at 0.
  EXPECT_EQ(r.val(), -5);
  for (int i = 0; i < 20; ++i) r.inc();
  EXPECT_EQ(r.val(), 5);
  for (int i = 0; i < 20; ++i) r.dec();
  EXPECT_EQ(r.val(), -5);
  // 100 is above the maximum, so inc does nothing, but dec still works because only the lower
  // limit stops it.
  r.asig(100);  // assignment is not limited
  r.inc();
  EXPECT_EQ(r.val(), 100);
  r.dec();
  EXPECT_EQ(r.val(), 99);
  // This conversion compiles only if both limited counters share a single contador; with two
  // copies it would be ambiguous. The value set through it must be seen from both sides.
  contador& comun = r;  // one contador inside
  comun.asig(1);
  EXPECT_EQ(static_cast<contador_con_valor_maximo&>(r).val(), 1);
  EXPECT_EQ(static_cast<contador_con_valor_minimo&>(r).val(), 1);
}

// ------------------------------------------------------------ lesson 8

using magiro::prl8cpp::fraccion;

std::string texto(fraccion f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

TEST(Fraccion, LowestTermsWithTheSignInTheNumerator) {
  // The sign always ends up in the numerator, and a denominator of 1 is not printed: 10 over -5
  // gives -2. 65536 * 65536 is 2 to the 32nd, which wraps to 0.
  struct {
    fraccion f;
    const char* texto;
  } cases[] = {
      {fraccion(3, 9), "1/3"},
      {fraccion(10, -5), "-2"},
      {fraccion(-3, -6), "1/2"},
      {fraccion(0, -7), "0"},
      {fraccion(0, 0), "0"},
      {fraccion(4, -6), "-2/3"},
      {fraccion(200000, 300000), "2/3"},
      {fraccion(1, 2000000000), "1/2000000000"},  // no wait for the subtractions
      {fraccion(4 / 2), "2"},
      {fraccion(1, 3) + fraccion(-5), "-14/3"},
      {fraccion(1, 6) + fraccion(1, 4), "5/12"},
      {fraccion(2, 3) * fraccion(3, 2), "1"},
      {fraccion(-4, 3) / fraccion(-4), "1/3"},
      {fraccion(1, 3) / fraccion(-4, 3), "-1/4"},
      {fraccion(1, 3) - fraccion(1, 2), "-1/6"},
      {-fraccion(2, 5), "-2/5"},
      // 32-bit arithmetic wraps, as the old long did.
      {fraccion(65536) * fraccion(65536), "0"},
      {fraccion(INT32_MAX) + fraccion(1), "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(texto(c.f), c.texto);
  fraccion y(1, 3);
  // Takes away one whole, 1/3 - 3/3 = -2/3, and changes y itself, as the next check confirms.
  EXPECT_EQ(texto(--y), "-2/3");
  EXPECT_EQ(texto(y), "-2/3");
  fraccion x(-14, 3);
  // The right side runs first and changes x: -14/3 + 4 = -2/3. Then x is added to itself, giving
  // -4/3.
  EXPECT_EQ(texto(x += x -= fraccion(-4)), "-4/3");
  EXPECT_EQ(texto(x), "-4/3");
  EXPECT_EQ(texto(x /= fraccion(-4)), "1/3");
  EXPECT_DOUBLE_EQ(double(fraccion(-8, 3)), -8.0 / 3);
}

TEST(Fraccion, GreatestCommonDivisorAndLeastCommonMultiple) {
  using magiro::prl8cpp::mcd;
  using magiro::prl8cpp::mcm;
  EXPECT_EQ(mcd(12, 18), 6);
  EXPECT_EQ(mcd(-12, 18), 6);
  EXPECT_EQ(mcd(7, 7), 7);
  EXPECT_EQ(mcd(1, 2147483647), 1);
  // INT32_MIN has no positive counterpart in 32 bits, so simply dropping its sign would overflow.
  EXPECT_EQ(mcd(INT32_MIN, 2), 2);
  // The product divided by the common divisor: 24 / 2 = 12.
  EXPECT_EQ(mcm(6, 4), 12);
  EXPECT_EQ(mcm(3, 1), 3);
}

// Reading does not reduce: 6/4 stays 6/4, unlike a fraction built from two numbers. Any character
// may separate them, here also a colon, and 3000000000 wraps to 3000000000 - 4294967296 =
// -1294967296.
TEST(Fraccion, ReadsNumberCharacterNumberAsTyped) {
  struct {
    const char* entrada;
    const char* texto;
  } cases[] = {
      {"6/4", "6/4"}, {"3/-4", "3/-4"}, {"5/1", "5"}, {" 7 : 2", "7/2"}, {"3000000000/7", "-1294967296/7"}};
  for (const auto& c : cases) {
    // Declared before the stream that reads from it, so that it is destroyed after it.
    std::stringbuf b(c.entrada);
    dos::Istream in;
    in.rdbuf(&b);
    fraccion f(0);
    EXPECT_TRUE(in >> f) << c.entrada;
    EXPECT_EQ(texto(f), c.texto);
  }
  std::stringbuf b("abc");
  dos::Istream in;
  in.rdbuf(&b);
  fraccion f(0);
  // Without a number at the start the stream must end up failed, which is what a caller can test.
  EXPECT_FALSE(in >> f);
}

TEST(FraccionDeathTest, AZeroDenominatorNeverEntersTheArithmetic) {
  EXPECT_DEATH(fraccion(1, 0), "Error en clase fraccion: denominador nulo.");
  // Dividing by zero would carry that zero into the new denominator.
  EXPECT_DEATH(fraccion(1, 3) / fraccion(0), "Error en clase fraccion: denominador nulo.");
  EXPECT_DEATH(magiro::prl8cpp::mcd(0, 5), "Error en clase fraccion: denominador nulo.");
  EXPECT_DEATH(
      {
        std::stringbuf b("3/0");
        dos::Istream in;
        in.rdbuf(&b);
        fraccion f(0);
        in >> f;
        f + fraccion(1);
      },
      "Error en clase fraccion: denominador nulo.");
}

using magiro::prl8cpp::string;

std::string texto(const string& s) {
  std::ostringstream o;
  o << s;
  return o.str();
}

TEST(String, CopiesShareTheTextUntilOneIsGivenItsOwn) {
  string s1("hola");
  string s3;
  EXPECT_EQ(texto(s3), "");  // built empty, not without a text
  s3 = s1;
  // Indexing writes into the text both strings share, so s1 changes along with s3.
  s3[0] = 'H';  // through the shared text
  EXPECT_EQ(texto(s1), "Hola");
  {
    // A third sharer that lives only in this block: when it goes, the text must stay, because s1
    // and s3 still use it.
    string copia(s3);
    copia[1] = 'O';
    s3 = s3;  // safe on itself
  }
  EXPECT_EQ(texto(s1), "HOla");
  // Assigning a plain text gives s3 one of its own and leaves s1 with the shared one.
  s3 = "nuevo";
  EXPECT_EQ(texto(s1), "HOla");
  EXPECT_EQ(texto(s3), "nuevo");
  // The source lies inside the text s3 is about to let go, so it has to be copied before the old
  // text is freed.
  s3 = &s3[2];  // a text from inside its own
  EXPECT_EQ(texto(s3), "evo");
  EXPECT_EQ(s1[4], '\0');  // the length itself is a valid index
  EXPECT_EQ(s1 == string("HOla"), 1);
  EXPECT_EQ(s1 != s3, 1);
  EXPECT_EQ(s1 != s1, 0);
  // Many sharers let go in any order (the sanitizer build checks the frees).
  std::vector<string> muchos(50, s1);
  // Every other element gets its own text and the rest leave at clear, after which s1 must still
  // hold the original.
  for (size_t i = 0; i < muchos.size(); i += 2) muchos[i] = "propio";
  muchos.clear();
  EXPECT_EQ(texto(s1), "HOla");
}

TEST(String, ReadsOneLineOfAtMost255Characters) {
  // 45 characters over the limit. They are dropped with their line, since the next read must
  // return "sigue" and not the leftover.
  const std::string larga(300, 'x');
  std::istringstream in("hola mundo\n\n" + larga + "\nsigue\nfin");
  string s;
  std::vector<std::string> leidas;
  // Six reads for five lines: the last finds no input and must give an empty string, not the
  // previous line again.
  for (int i = 0; i < 6; ++i) {
    // A stream left in a failed or end state refuses further reading, so the state is cleared
    // before each line.
    in.clear();
    in >> s;
    leidas.push_back(texto(s));
  }
  EXPECT_EQ(leidas, (std::vector<std::string>{"hola mundo", "", std::string(255, 'x'), "sigue", "fin", ""}));
}

TEST(StringDeathTest, RefusesAnIndexOutsideTheText) {
  // "hola" has the valid indexes 0 to 4, the last being its terminator; 5 is the first refused.
  EXPECT_DEATH(string("hola")[5], "Error: .*ndice fuera de rango");
  EXPECT_DEATH(string("hola")[-1], "Error: .*ndice fuera de rango");
  // An empty string still has its terminator at index 0, so the first illegal index is 1.
  EXPECT_DEATH(string()[1], "Error: .*ndice fuera de rango");
}

}  // namespace
