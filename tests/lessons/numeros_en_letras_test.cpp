// Lesson 7's numbers in words: every scale word, both genders, the windows
// around zero and one, the pieces of a floating constant and the check of
// its syntax.
#include "numeros_en_letras.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace magiro::numeros_en_letras;

// The names are built from words that each bring a blank after them, so a finished name can end in
// one. The tables hold the names without it.
std::string sin_blanco_final(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string ceros(int n) { return std::string(size_t(n), '0'); }

// One row for both tables: cifras holds plain digits in kEnteros and a whole floating constant in
// the last test. The gender changes UNO to UNA and DOSCIENTOS to DOSCIENTAS, but not in front of
// MILLONES and the higher scale words, which stay masculine: 200000000 with 'F' is DOSCIENTOS
// MILLONES.
struct Caso {
  std::string cifras;
  char genero;
  std::string nombre;
};

// clang-format off
const std::vector<Caso> kEnteros = {
    {"", 'M', "NO SE HA INTRODUCIDO NINGUN NUMERO"},
    {"0", 'M', "CERO"}, {"000", 'M', "CERO"}, {"0", 'F', "CERO"},
    {"1", 'M', "UNO"}, {"1", 'F', "UNA"}, {"0001", 'M', "UNO"}, {"2", 'M', "DOS"}, {"9", 'F', "NUEVE"},
    {"10", 'M', "DIEZ"}, {"11", 'M', "ONCE"}, {"15", 'M', "QUINCE"}, {"16", 'M', "DIECISEIS"},
    {"19", 'M', "DIECINUEVE"}, {"20", 'M', "VEINTE"}, {"21", 'M', "VEINTIUNO"}, {"21", 'F', "VEINTIUNA"},
    {"22", 'M', "VEINTIDOS"}, {"29", 'M', "VEINTINUEVE"}, {"30", 'M', "TREINTA"},
    {"31", 'M', "TREINTA Y UNO"}, {"31", 'F', "TREINTA Y UNA"}, {"45", 'M', "CUARENTA Y CINCO"},
    {"99", 'M', "NOVENTA Y NUEVE"},
    {"100", 'M', "CIEN"}, {"100", 'F', "CIEN"}, {"101", 'M', "CIENTO UNO"}, {"101", 'F', "CIENTO UNA"},
    {"110", 'M', "CIENTO DIEZ"}, {"200", 'M', "DOSCIENTOS"}, {"200", 'F', "DOSCIENTAS"},
    {"555", 'F', "QUINIENTAS CINCUENTA Y CINCO"}, {"999", 'M', "NOVECIENTOS NOVENTA Y NUEVE"},
    {"1000", 'M', "MIL"}, {"1000", 'F', "MIL"}, {"1001", 'M', "MIL UNO"}, {"1100", 'M', "MIL CIEN"},
    {"2000", 'M', "DOS MIL"}, {"21000", 'M', "VEINTIUN MIL"}, {"21000", 'F', "VEINTIUNA MIL"},
    {"100000", 'M', "CIEN MIL"}, {"101000", 'M', "CIENTO UN MIL"}, {"101000", 'F', "CIENTO UNA MIL"},
    {"200200", 'F', "DOSCIENTAS MIL DOSCIENTAS"}, {"001000", 'M', "MIL"},
    {"999999", 'M', "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE"},
    {"1000000", 'M', "UN MILLON"}, {"1000000", 'F', "UN MILLON"}, {"1000001", 'M', "UN MILLON UNO"},
    {"1000001", 'F', "UN MILLON UNA"}, {"2000000", 'M', "DOS MILLONES"}, {"10000000", 'M', "DIEZ MILLONES"},
    {"11000000", 'M', "ONCE MILLONES"}, {"21000000", 'M', "VEINTIUN MILLONES"},
    {"21000000", 'F', "VEINTIUN MILLONES"}, {"1021000", 'M', "UN MILLON VEINTIUN MIL"},
    {"1021000", 'F', "UN MILLON VEINTIUNA MIL"}, {"100000000", 'M', "CIEN MILLONES"},
    {"101000000", 'M', "CIENTO UN MILLONES"}, {"200000000", 'F', "DOSCIENTOS MILLONES"},
    {"121121121", 'M', "CIENTO VEINTIUN MILLONES CIENTO VEINTIUN MIL CIENTO VEINTIUNO"},
    {"1000000000", 'M', "MIL MILLONES"}, {"1001000000", 'M', "MIL UN MILLONES"},
    {"100000000000", 'M', "CIEN MIL MILLONES"},
    {"65536000000", 'M', "SESENTA Y CINCO MIL QUINIENTOS TREINTA Y SEIS MILLONES"},
    {"999999999999", 'M', "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES "
                          "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE"},
    {"1" + ceros(12), 'M', "UN BILLON"}, {"2" + ceros(12), 'F', "DOS BILLONES"},
    {"1000001000000", 'M', "UN BILLON UN MILLON"}, {"1" + ceros(11) + "1", 'M', "UN BILLON UNO"},
    {"1" + ceros(11) + "1", 'F', "UN BILLON UNA"}, {"1000" + ceros(12), 'M', "MIL BILLONES"},
    {"1" + ceros(18), 'M', "UN TRILLON"}, {"2" + ceros(18), 'M', "DOS TRILLONES"},
    {"21" + ceros(18), 'F', "VEINTIUN TRILLONES"}, {"1000001" + ceros(12), 'M', "UN TRILLON UN BILLON"},
    {"1" + ceros(24), 'M', "UN CUATRILLON"}, {"3" + ceros(24), 'M', "TRES CUATRILLONES"},
    {"1" + ceros(30), 'M', "UN QUINTILLON"}, {"5" + ceros(30), 'F', "CINCO QUINTILLONES"},
    {"1" + ceros(29) + "1", 'M', "UN QUINTILLON UNO"}, {"1" + ceros(29) + "1", 'F', "UN QUINTILLON UNA"},
    {"1" + ceros(23) + "1" + ceros(6), 'M', "UN QUINTILLON UN MILLON"},
    {"200" + ceros(27) + "200200", 'F', "DOSCIENTOS MIL QUINTILLONES DOSCIENTAS MIL DOSCIENTAS"},
    {ceros(34) + "1", 'M', "UNO"}, {ceros(40) + "7", 'M', "SIETE"},
};
// clang-format on

TEST(NumerosEnLetras, NombraCadaCasoDeLaTabla) {
  for (const Caso& c : kEnteros) {
    SCOPED_TRACE(c.cifras + " " + c.genero);
    EXPECT_EQ(sin_blanco_final(nombre_de_numero(c.cifras.c_str(), c.genero)), c.nombre);
  }
}

// The group count is the number of digits divided by three, rounded up. The length is 3 for up to
// three digits and otherwise the next multiple of six, because a scale word from MILLON upwards
// covers six digits. Seven digits thus give 3 groups but a length of 12.
TEST(NumerosEnLetras, RellenaLasCifrasHastaTresOUnMultiploDeSeis) {
  struct Relleno {
    int cifras, grupos, longitud;
  };
  for (const Relleno r : {Relleno{1, 1, 3},
                          {3, 1, 3},
                          {4, 2, 6},
                          {6, 2, 6},
                          {7, 3, 12},
                          {10, 4, 12},
                          {12, 4, 12},
                          {13, 5, 18},
                          {19, 7, 24},
                          {25, 9, 30},
                          {31, 11, 36},
                          {35, 12, 36},
                          {36, 12, 36}}) {
    SCOPED_TRACE(r.cifras);
    // The single 7 in front marks where the number starts after the padding. With 7 digits and a
    // length of 12 it has to stand at index 5, behind five zeros.
    const std::string cifras = "7" + std::string(size_t(r.cifras - 1), '8');
    // preparar_cifras leaves its results in the shared numdigitos and tabnum, so they are read
    // before the next call replaces them.
    EXPECT_EQ(preparar_cifras(cifras.c_str()), r.grupos);
    EXPECT_EQ(numdigitos, r.longitud);
    // tabnum holds the values of the digits, not their characters, hence 7 and not '7'.
    EXPECT_EQ(tabnum[r.longitud - r.cifras], 7);
    for (int i = 0; i < r.longitud - r.cifras; ++i) EXPECT_EQ(tabnum[i], 0);
  }
  // An empty text has no groups at all, while a text of zeros keeps one. Leading zeros do not
  // count: "0000" gives one group of length 3, although four significant digits would give two
  // groups and a length of 6.
  EXPECT_EQ(preparar_cifras(""), 0);
  EXPECT_EQ(preparar_cifras("0000"), 1);
  EXPECT_EQ(numdigitos, 3);
}

TEST(NumerosEnLetras, MasDeDoceGruposEsDemasiadoLargo) {
  // 37 digits need 13 groups, one more than the limit of 12. The limit applies after the leading
  // zeros are dropped, which is why the table above can name 40 zeros followed by a 7.
  EXPECT_EQ(preparar_cifras(std::string(37, '1').c_str()), 13);
  // Compared without sin_blanco_final, so this message must come without a blank at its end.
  EXPECT_STREQ(nombre_de_numero(std::string(37, '1').c_str(), 'M'), "NUMERO DEMASIADO LARGO");
  // 36 digits still fit: a quintillion count of six digits.
  EXPECT_EQ(sin_blanco_final(nombre_de_numero(("1" + ceros(35)).c_str(), 'M')), "CIEN MIL QUINTILLONES");
}

TEST(NumerosEnLetras, LosNombresMasLargosCabenEnteros) {
  // The blank at the end is part of the expected text, since the checks below compare joined
  // groups and do not strip the name.
  const std::string grupo = "SETECIENTOS SETENTA Y SIETE ";
  // 35 digits: the first two, then 11 groups of 777 with their words.
  const std::string sietes(35, '7');
  const std::string nombre = nombre_de_numero(sietes.c_str(), 'M');
  // Strictly less, because the buffer also needs room for the terminating null.
  EXPECT_LT(nombre.size(), size_t(kLongitudNombre));
  EXPECT_TRUE(nombre.ends_with("MILLONES " + grupo + "MIL " + grupo)) << nombre;
  // Padded to 36 digits, the number starts with the groups 077 and 777. Together they are the
  // 77777 that counts the quintillions, so QUINTILLONES comes only after the second group.
  EXPECT_TRUE(nombre.starts_with("SETENTA Y SIETE MIL " + grupo + "QUINTILLONES " + grupo)) << nombre;

  char flotante[] = "-777777777777777.777777777777e-7777";
  ASSERT_EQ(strlen(flotante), 35u);
  // obtener_num leaves the name in the shared nomnum, which is copied at once into a string of its
  // own.
  obtener_num(flotante, 'F');
  const std::string con_exponente = nomnum;
  EXPECT_LT(con_exponente.size(), size_t(kLongitudNombre));
  // rfind cuts out the exponent part alone. It is named with the same gender as the rest, hence
  // SETECIENTAS for the 'F' passed above.
  EXPECT_EQ(sin_blanco_final(con_exponente.substr(con_exponente.rfind("POR DIEZ"))),
            "POR DIEZ ELEVADO A MENOS SIETE MIL SETECIENTAS SETENTA Y SIETE");
}

TEST(NumerosEnLetras, SoloCifras) {
  // Empty text passes, as it holds no character that is not a digit. nombre_de_numero has its own
  // answer for it.
  EXPECT_TRUE(solo_cifras(""));
  EXPECT_TRUE(solo_cifras("0123456789"));
  // Blanks and signs are refused at either end, and so are a byte above 127, which is negative
  // where char is signed, and a control character after a valid digit.
  for (const char* malo : {"12a", " 1", "1 ", "-1", "+1", "1.0", "\xa4", "1\x1b"}) {
    SCOPED_TRACE(malo);
    EXPECT_FALSE(solo_cifras(malo));
  }
}

TEST(NumerosEnLetras, ComprobarNumAceptaSoloConstantesDecimalesDeC) {
  struct Texto {
    const char* texto;
    const char* numero;  // null when refused
  };
  // clang-format off
  for (const Texto t : {
           // Blanks in front are skipped and do not appear in the result, but one at the end is
           // refused. Empty text is accepted while blanks alone are not. A digit may be missing on
           // one side of the point, as in "5." and ".5", but not on both.
           Texto{"", ""}, {"1", "1"}, {"-1.5", "-1.5"}, {"+2", "+2"}, {"1e3", "1e3"}, {"2E-3", "2E-3"},
           {"0.5", "0.5"}, {"5.", "5."}, {".5", ".5"}, {"1.5e+10", "1.5e+10"}, {"007", "007"},
           {"  12", "12"}, {"\t7", "7"}, {" -3", "-3"},
           {"1e", nullptr}, {".", nullptr}, {"-", nullptr}, {"+", nullptr}, {"e5", nullptr},
           {"-.e1", nullptr}, {"0x1A", nullptr}, {"0x1p3", nullptr}, {"inf", nullptr}, {"INF", nullptr},
           {"nan", nullptr}, {"infinity", nullptr}, {"1 ", nullptr}, {" ", nullptr}, {"   ", nullptr},
           {"1e+", nullptr}, {"1.2.3", nullptr}, {"--1", nullptr}, {"+-1", nullptr}, {"1e3.5", nullptr},
           {"1e3e", nullptr}, {"12a", nullptr}, {"1,5", nullptr}, {"\xa4", nullptr}, {"1 2", nullptr},
       }) {
    // clang-format on
    SCOPED_TRACE(t.texto);
    // A writable copy, so that the literal itself is not handed over through a non-const pointer.
    // It lives until the end of the loop body, which keeps a result that points into it valid
    // during the comparison.
    std::string copia = t.texto;
    const char* numero = comprobar_num(copia.data());
    // Tests the pointer, not the text: an expected "" means accepted and is compared as a string.
    if (t.numero)
      EXPECT_STREQ(numero, t.numero);
    else
      EXPECT_EQ(numero, nullptr);
  }
}

// The integer part, the fraction and the exponent are each named as a whole number with the same
// gender, and a sign is spoken only where it is written. The fraction loses its leading zeros like
// any other number, so 5.05 and 5.5 read alike, and a part without digits gives the text for an
// empty number.
TEST(NumerosEnLetras, NombraLasPartesDeUnaConstanteFlotante) {
  // clang-format off
  for (const Caso& c : std::vector<Caso>{
           Caso{"-1.5", 'M', "MENOS UNO COMA CINCO"}, {"+2", 'M', "MAS DOS"},
           {"1e3", 'M', "UNO POR DIEZ ELEVADO A TRES"}, {"2E-3", 'M', "DOS POR DIEZ ELEVADO A MENOS TRES"},
           {"0.5", 'M', "CERO COMA CINCO"}, {"0", 'M', "CERO"}, {"000.000", 'F', "CERO COMA CERO"},
           {"5.", 'M', "CINCO COMA NO SE HA INTRODUCIDO NINGUN NUMERO"},
           {".5", 'M', "NO SE HA INTRODUCIDO NINGUN NUMERO COMA CINCO"},
           {"", 'M', "NO SE HA INTRODUCIDO NINGUN NUMERO"},
           {"5.05", 'M', "CINCO COMA CINCO"}, {"5.5", 'M', "CINCO COMA CINCO"},
           {"-21.21", 'F', "MENOS VEINTIUNA COMA VEINTIUNA"}, {"21000.1", 'M', "VEINTIUN MIL COMA UNO"},
           {"1.5e+10", 'M', "UNO COMA CINCO POR DIEZ ELEVADO A MAS DIEZ"},
           {"0e0", 'M', "CERO POR DIEZ ELEVADO A CERO"},
           {"1000000.000001E21", 'F', "UN MILLON COMA UNA POR DIEZ ELEVADO A VEINTIUNA"},
       }) {
    // clang-format on
    SCOPED_TRACE(c.cifras);
    std::string texto = c.cifras;
    obtener_num(texto.data(), c.genero);
    // nomnum is overwritten by each call, so it is checked before the next constant is named.
    EXPECT_EQ(sin_blanco_final(nomnum), c.nombre);
  }
}

}  // namespace
