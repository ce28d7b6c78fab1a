// The expression evaluator of C lesson 12: a table of texts and the value
// the program shows for each (as "%Lg" prints it) or the error it stops
// with; then random texts, which must all give one or the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "PRL12C.hpp"
#include "dos/stdio.hpp"

namespace {

using magiro::prl12c::evaluar;
using magiro::prl12c::kSinError;

struct Caso {
  const char* texto;
  const char* valor;  // as "%Lg" shows it; null when an error is expected
  int16_t error;
};

constexpr int16_t kValor = kSinError;

std::string mostrado(dos::long_double v) {
  char texto[64];
  dos::sprintf(texto, "%Lg", v);
  return texto;
}

void comprobar(const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    dos::long_double v = 0;
    const int16_t e = evaluar(c.texto, &v);
    if (c.valor) {
      EXPECT_EQ(e, kSinError) << '"' << c.texto << '"';
      EXPECT_EQ(mostrado(v), c.valor) << '"' << c.texto << '"';
    } else {
      EXPECT_EQ(e, c.error) << '"' << c.texto << '"' << " gave " << mostrado(v);
    }
  }
}

TEST(Evaluador, LosCasosDeLaLeccion) {
  comprobar({
      {"2+3*4", "14", kValor},
      {"2^3^2", "512", kValor},
      {"-2^2", "-4", kValor},
      {"2*3^2", "18", kValor},
      {"2**3", "8", kValor},
      {"7\\2", "1", kValor},
      {"7//2", "1", kValor},
      {"50%", "0.5", kValor},
      {"3!!", "720", kValor},
      {"fact(0)", "1", kValor},
      {"pi", "3.14159", kValor},
      {"PI", "3.14159", kValor},
      {"Pi", "3.14159", kValor},
      {"SEN(0)", "0", kValor},
      {"log(8,2)", "3", kValor},
      {"log10(1000)", "3", kValor},
      {"max(1,sen(0))", "1", kValor},
      {"max(1,2+max(3,4))", "6", kValor},
      {"", nullptr, 1},
      {"(2", nullptr, 3},
      {"2)", nullptr, 3},
      {"()", nullptr, 15},
      {"2 3", nullptr, 0},
      {"2(3)", nullptr, 0},
      {"2 x", nullptr, 6},
      {"2*-3", nullptr, 5},
      {".5", nullptr, 2},
      {"1e-5", nullptr, 4},
      {"1e5", "100000", kValor},
      {"sen 2", nullptr, 7},
      {"sen()", nullptr, 13},
      {"max(1)", nullptr, 8},
      {"sen(1,2)", nullptr, 9},
      {"sen(1", nullptr, 10},
      {"2,3", nullptr, 12},
      {"max(,2)", nullptr, 11},
      {"1/0", nullptr, 17},
      {"(-3)!", nullptr, 19},
      {"2.5!", nullptr, 19},
  });
}

TEST(Evaluador, PrecedenciaYAsociatividad) {
  comprobar({
      {"2+3*4^2", "50", kValor},
      {"(2+3)*4", "20", kValor},
      {"2-3-4", "-5", kValor},
      {"100/10/5", "2", kValor},
      {"2^2^3", "256", kValor},
      {"-3+5", "2", kValor},
      {"-(3+5)", "-8", kValor},
      {"+3", "3", kValor},
      {"-2^2+1", "-3", kValor},
      {"-2*3+1", "-5", kValor},
      {"10-2^2*3", "-2", kValor},
      {"2*3%", "0.06", kValor},
      {"3!^2", "36", kValor},
      {"2^3!", "64", kValor},
      {"2**3**2", "512", kValor},
      {"17\\5*2", "4", kValor},
      {"2*17//5", "4", kValor},
      {"-7\\2", "-1", kValor},
      {" 2 +\t3 ", "5", kValor},
      {"1e300*1e300", "1e+600", kValor},
      {"1/1e300/1e300", "1e-600", kValor},
  });
}

TEST(Evaluador, AnidamientoDeParentesisYFunciones) {
  std::string hondo = std::string(120, '(') + "1" + std::string(120, ')');
  comprobar({
      {"((((1))))", "1", kValor},
      {"max(min(1,2),max(3,min(4,5)))", "4", kValor},
      {"pot(2,max(1,pot(2,2)))", "16", kValor},
      {"hipot(max(3,0),min(4,9))", "5", kValor},
      {"sen(cos(0)-1)", "0", kValor},
      {"log(pot(2,10),max(1,2))", "10", kValor},  // the inner call leaves the outer arguments alone
      {"max(2*(3+4),(5))", "14", kValor},
      {hondo.c_str(), "1", kValor},
  });
}

TEST(Evaluador, CadaFuncion) {
  comprobar({
      {"abs(-2)", "2", kValor},
      {"arccos(1)", "0", kValor},
      {"arcsen(1)", "1.5708", kValor},
      {"arctg(1)", "0.785398", kValor},
      {"cos(0)", "1", kValor},
      {"sen(gradarad(30))", "0.5", kValor},
      {"cosh(0)", "1", kValor},
      {"senh(1)", "1.1752", kValor},
      {"tg(gradarad(45))", "1", kValor},
      {"tgh(1)", "0.761594", kValor},
      {"ln(E)", "1", kValor},
      {"log10(0.001)", "-3", kValor},
      {"log(81,3)", "4", kValor},
      {"exp(1)", "2.71828", kValor},
      {"cuad(-3)", "9", kValor},
      {"rc(16)", "4", kValor},
      {"pot(2,10)", "1024", kValor},
      {"pot10(2.7)", "100", kValor},  // the exponent truncated toward zero
      {"pot10(-1.5)", "0.1", kValor},
      {"max(1,2)", "2", kValor},
      {"min(1,2)", "1", kValor},
      {"hipot(3,4)", "5", kValor},
      {"sign(-5)", "-1", kValor},
      {"sign(0)", "0", kValor},
      {"sign(0.001)", "1", kValor},
      {"sec(0)", "1", kValor},
      {"cosec(gradarad(90))", "1", kValor},
      {"fact(5)", "120", kValor},
      {"gradarad(180)", "3.14159", kValor},
      {"cotg(gradarad(45))", "1", kValor},
      {"arcsec(1)", "0", kValor},
      {"arccosec(1)", "1.5708", kValor},
      {"arccotg(1)", "0.785398", kValor},
      {"cotgh(1)", "1.31304", kValor},
      {"sech(0)", "1", kValor},
      {"cosech(1)", "0.850918", kValor},
      {"resto(7,3)", "1", kValor},
      {"RESTO(-7,3)", "-1", kValor},
      {"e", "2.71828", kValor},
      {"fact(20)", "2.4329e+18", kValor},
      {"fact(1754)", "1.97926e+4930", kValor},
      {"exp(-1000)", "0", kValor},  // an underflow is no error
      {"pot(10,0-400)", "0", kValor},
  });
}

TEST(Evaluador, CadaError) {
  comprobar({
      {"3! 2", nullptr, 0},
      {"pi.5", nullptr, 0},  // a name must end at a separator
      {"2+", nullptr, 0},
      {"   ", nullptr, 1},
      {"2 # 3", nullptr, 2},
      {"\xA0", nullptr, 2},  // á: only ASCII letters start a name
      {"((2)", nullptr, 3},
      {"sen(2))", nullptr, 3},
      // A number in the decimal syntax of C only.
      {"0x1A", nullptr, 4},
      {"1e", nullptr, 4},
      {"1.2.3", nullptr, 4},
      {"2x", nullptr, 4},
      {"1e5e5", nullptr, 4},
      {"*2", nullptr, 5},
      {"2^/3", nullptr, 5},
      {"--3", nullptr, 5},
      {"inf", nullptr, 6},
      {"nan", nullptr, 6},
      {"foo(1)", nullptr, 6},
      {"max 1,2", nullptr, 7},
      {"log(8)", nullptr, 8},
      {"max(1,2,3)", nullptr, 9},
      {"max(1,2", nullptr, 10},
      {",", nullptr, 11},
      {"(2),3", nullptr, 12},
      {"max()", nullptr, 13},
      {"2*()", nullptr, 15},
      // The math library's domain and range errors.
      {"ln(0)", nullptr, 16},
      {"ln(-1)", nullptr, 16},
      {"rc(-1)", nullptr, 16},
      {"arccos(2)", nullptr, 16},
      {"(0-8)^(1/3)", nullptr, 16},
      {"2^10000", nullptr, 16},
      {"pot(0,0-1)", nullptr, 16},
      {"exp(1000)", nullptr, 16},
      {"cosh(1000)", nullptr, 16},
      {"pot10(1e10)", nullptr, 16},
      {"resto(5,0)", nullptr, 16},
      {"7\\0", nullptr, 16},
      {"log(0-1,2)", nullptr, 16},
      {"1/(2-2)", nullptr, 17},
      {"5/0.0", nullptr, 17},
      // Exceptions of the arithmetic itself.
      {"1e400", nullptr, 18},  // beyond the double range of the conversion
      {"fact(1755)", nullptr, 18},
      {"1755!", nullptr, 18},
      {"1e20!", nullptr, 18},  // stops at the overflow, not after 1e20 products
      {"1e300!", nullptr, 18},
      {"cotg(0)", nullptr, 18},
      {"cosec(0)", nullptr, 18},
      {"cotgh(0)", nullptr, 18},
      {"cosech(0)", nullptr, 18},
      {"arcsec(0)", nullptr, 18},
      {"log(8,1)", nullptr, 18},
      {"sen(1e300*1e300)", nullptr, 18},  // beyond the double range of the argument
      {"cuad(1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300)", nullptr, 18},
      {"1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*"
       "1e300",
       nullptr, 18},
      {"fact(0-1)", nullptr, 19},
      {"fact(0.5)", nullptr, 19},
  });
}

TEST(Evaluador, UnErrorNoDejaRastroEnLaSiguienteEvaluacion) {
  dos::long_double v;
  EXPECT_EQ(evaluar("1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*1e300*"
                    "1e300*1e300*1e300",
                    &v),
            18);
  EXPECT_EQ(evaluar("ln(0)", &v), 16);
  EXPECT_EQ(evaluar("2+2", &v), kSinError);
  EXPECT_EQ(mostrado(v), "4");
}

TEST(Evaluador, SoloLosPrimeros255Caracteres) {
  std::string texto;
  while (texto.size() < 253) texto += "1+";
  texto += "1";  // 255 characters: 128 ones
  dos::long_double v;
  ASSERT_EQ(evaluar(texto.c_str(), &v), kSinError);
  EXPECT_EQ(mostrado(v), "128");
  EXPECT_EQ(evaluar((texto + "+1000").c_str(), &v), kSinError);  // the rest is not on the line
  EXPECT_EQ(mostrado(v), "128");
  const std::string numero(255, '9');  // one token as long as the line
  ASSERT_EQ(evaluar(numero.c_str(), &v), kSinError);
  EXPECT_EQ(mostrado(v), "1e+255");

  const std::string nombre(255, 'x');
  EXPECT_EQ(evaluar(nombre.c_str(), &v), 6);
}

// Any text of up to 255 characters gives a value or one of the errors,
// without a crash or a hang: texts of random bytes, and texts made of the
// pieces of the language, which go deeper into the grammar.
TEST(Evaluador, TextosAlAzar) {
  std::mt19937 g(12);
  const std::vector<std::string> piezas = {
      "+",   "-",    "*",    "/",    "//",   "\\",     "^",  "**",   "!",    "%",     "(",   ")",
      ",",   " ",    "0",    "1",    "2.5",  "1e5",    "1e", "0x1",  "9999", "1e300", "pi",  "E",
      "sen", "fact", "max",  "log",  "pot",  "resto",  "tg", "cotg", "abs",  "pot10", "ln",  "rc",
      "x",   ".",    "1755", "cuad", "sign", "arcsec", "\t", "1e20", "#",    "\xA4",  "inf", "min"};
  for (int k = 0; k < 20000; ++k) {
    std::string texto;
    const size_t largo = g() % 256;
    if (k % 2) {
      while (texto.size() < largo) texto += char(g() % 255 + 1);
    } else {
      while (texto.size() < largo) texto += piezas[g() % piezas.size()];
      texto.resize(std::min<size_t>(texto.size(), 255));
    }
    dos::long_double v;
    const int16_t e = evaluar(texto.c_str(), &v);
    ASSERT_TRUE(e == kSinError || (e >= 0 && e <= 19 && e != 14)) << e << " for \"" << texto << '"';
    if (e == kSinError) {
      ASSERT_EQ(v, v) << "a NaN for \"" << texto << '"';
    }
  }
}

}  // namespace
