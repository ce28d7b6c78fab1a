// Unit tests of DOVUZEV's keyword test, path splitting and block scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "escaner.hpp"

using namespace dvz;

// The keyword must be followed by the end of the string or by one of the six white-space
// characters of C. The message prints the separator as a number because it would not show as text.
TEST(EsKeyword, WordAloneOrFollowedByWhiteSpace) {
  EXPECT_EQ(es_keyword("begin", "begin"), 1);
  EXPECT_EQ(es_keyword("end", "end"), 1);
  for (const char* sep : {" ", "\t", "\n", "\v", "\f", "\r"}) {
    EXPECT_EQ(es_keyword((std::string("begin") + sep + "Titulo").c_str(), "begin"), 1) << int(*sep);
    EXPECT_EQ(es_keyword((std::string("end") + sep).c_str(), "end"), 1) << int(*sep);
  }
}

// The match starts at the first column and is case sensitive. Leading space, punctuation right
// after the word and longer words such as endif all make it an ordinary line.
TEST(EsKeyword, AnythingElseIsNoKeyword) {
  EXPECT_EQ(es_keyword("beginning", "begin"), 0);
  EXPECT_EQ(es_keyword("begin.", "begin"), 0);
  EXPECT_EQ(es_keyword("begin;", "begin"), 0);
  EXPECT_EQ(es_keyword("Begin", "begin"), 0);
  EXPECT_EQ(es_keyword("BEGIN", "begin"), 0);
  EXPECT_EQ(es_keyword(" begin", "begin"), 0);
  EXPECT_EQ(es_keyword(";begin", "begin"), 0);
  EXPECT_EQ(es_keyword("begi", "begin"), 0);
  EXPECT_EQ(es_keyword("", "begin"), 0);
  EXPECT_EQ(es_keyword("endif", "end"), 0);
  EXPECT_EQ(es_keyword("ende", "end"), 0);
  EXPECT_EQ(es_keyword("en", "end"), 0);
}

// Bytes above 0x7F never separate, whatever the code page. Where char is signed they are negative,
// and \xff equals -1, so they cannot be handed to the C character functions as they are.
TEST(EsKeyword, HighCodesAreWordCharacters) {
  EXPECT_EQ(es_keyword("begin\xa4", "begin"), 0);      // cp437 n-tilde
  EXPECT_EQ(es_keyword("end\xc3\xb1", "end"), 0);      // UTF-8 n-tilde
  EXPECT_EQ(es_keyword("begin\xff", "begin"), 0);      // cp437 non-breaking space
}

// The drive keeps its colon, the directory both its separators and the extension its dot, so the
// four parts joined in order give the path back.
TEST(PartirRuta, DosPathWithDrive) {
  const Ruta r = partir_ruta("C:\\CURSO\\LEC1.TXT");
  EXPECT_EQ(r.unidad, "C:");
  EXPECT_EQ(r.directorio, "\\CURSO\\");
  EXPECT_EQ(r.nombre, "LEC1");
  EXPECT_EQ(r.extension, ".TXT");
}

TEST(PartirRuta, SlashesMixedSeparatorsAndDriveWithoutDirectory) {
  Ruta r = partir_ruta("/home/curso/lec1.txt");
  EXPECT_EQ(r.unidad, "");
  EXPECT_EQ(r.directorio, "/home/curso/");
  EXPECT_EQ(r.nombre, "lec1");
  EXPECT_EQ(r.extension, ".txt");
  // Both kinds of slash separate, and the directory runs up to the last one of either kind.
  r = partir_ruta("d:/a\\b/c.d");
  EXPECT_EQ(r.unidad, "d:");
  EXPECT_EQ(r.directorio, "/a\\b/");
  EXPECT_EQ(r.nombre, "c");
  EXPECT_EQ(r.extension, ".d");
  r = partir_ruta("a:lec2.txt");
  EXPECT_EQ(r.unidad, "a:");
  EXPECT_EQ(r.directorio, "");
  EXPECT_EQ(r.nombre, "lec2");
  r = partir_ruta("1:x");  // no drive letter: all of it is the name
  EXPECT_EQ(r.unidad, "");
  EXPECT_EQ(r.nombre, "1:x");
}

TEST(PartirRuta, LongNamesAndExtensionsWhole) {
  // The extension starts at the last dot of the name, not of the path: the dot in dir.ext belongs
  // to the directory.
  Ruta r = partir_ruta("dir.ext/nombre_muy_largo.extension");
  EXPECT_EQ(r.directorio, "dir.ext/");
  EXPECT_EQ(r.nombre, "nombre_muy_largo");
  EXPECT_EQ(r.extension, ".extension");
  r = partir_ruta("archivo.tar.gz");
  EXPECT_EQ(r.nombre, "archivo.tar");
  EXPECT_EQ(r.extension, ".gz");
  r = partir_ruta("x/LEEME");
  EXPECT_EQ(r.nombre, "LEEME");
  EXPECT_EQ(r.extension, "");
  // A dot at the start of the name does not begin an extension, whereas a final dot, as in fin.
  // below, is an extension by itself.
  r = partir_ruta("x/.oculto");
  EXPECT_EQ(r.nombre, ".oculto");
  EXPECT_EQ(r.extension, "");
  r = partir_ruta("x/..");
  EXPECT_EQ(r.nombre, "..");
  r = partir_ruta("x/fin.");
  EXPECT_EQ(r.nombre, "fin");
  EXPECT_EQ(r.extension, ".");
  r = partir_ruta("x/");
  EXPECT_EQ(r.directorio, "x/");
  EXPECT_EQ(r.nombre, "");
}

TEST(NombreRegistro, NameAndExtensionWithoutDriveAndDirectory) {
  std::string ruta = "c:\\curso\\lec1.txt";
  // Works in place on a string ended by a zero byte, so the length stays the same.
  a_mayusculas(ruta.data());
  EXPECT_EQ(ruta, "C:\\CURSO\\LEC1.TXT");
  EXPECT_EQ(nombre_registro(ruta), "LEC1.TXT");
  EXPECT_EQ(nombre_registro("/TMP/X/NOTAS.TXT"), "NOTAS.TXT");
  EXPECT_EQ(nombre_registro("LEEME"), "LEEME");
}

TEST(AMayusculas, OnlyAsciiLetters) {
  std::string s = "lec\xc3\xb1o_1.txt";
  a_mayusculas(s.data());
  EXPECT_EQ(s, "LEC\xc3\xb1O_1.TXT");
}

// --- escanear -----------------------------------------------------------------

namespace {

// What one scan gives: the final result and the offsets passed to the callback, one for each begin
// line accepted.
struct Salida {
  Resultado r;
  std::vector<std::uint64_t> desplazamientos;
};

// Scans `texto`, handing it over `trozo` bytes per read at most.
Salida escanear_texto(const std::string& texto, std::size_t tam_bloque, std::size_t trozo = 0) {
  Salida s;
  std::size_t pos = 0;
  const Lector leer = [&](char* d, std::size_t n) -> std::ptrdiff_t {
    std::size_t k = std::min(n, texto.size() - pos);
    // A trozo of 0 means no limit. Otherwise reads come back shorter than asked, which the scanner
    // must not take for the end of the text; only a return of 0 is that.
    if (trozo) k = std::min(k, trozo);
    std::memcpy(d, texto.data() + pos, k);
    pos += k;
    return static_cast<std::ptrdiff_t>(k);
  };
  s.r = escanear(leer, [&](std::uint64_t d) { s.desplazamientos.push_back(d); }, tam_bloque);
  return s;
}

// Every block size, small ones included, must give what one big read gives.
void igual_con_todo_bloque(const std::string& texto) {
  const Salida ref = escanear_texto(texto, 1 << 20);
  // Sizes below the length of a keyword split begin and end across reads, and those around 64 and
  // 256 put the boundary next to a line of the maximum length.
  for (std::size_t tam : {1, 2, 3, 5, 16, 63, 64, 65, 127, 255, 256, 257, 300, 1000}) {
    for (std::size_t trozo : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
      const Salida s = escanear_texto(texto, tam, trozo);
      ASSERT_EQ(s.desplazamientos, ref.desplazamientos) << tam << " " << trozo;
      ASSERT_EQ(s.r.fallo, ref.r.fallo) << tam << " " << trozo;
      ASSERT_EQ(s.r.bloques, ref.r.bloques) << tam << " " << trozo;
      ASSERT_EQ(s.r.bloque_abierto, ref.r.bloque_abierto) << tam << " " << trozo;
      ASSERT_EQ(s.r.linea, ref.r.linea) << tam << " " << trozo;
    }
  }
}

}  // namespace

TEST(Escanear, OffsetsCountCrLfAsTwoBytes) {
  const std::string t = std::string(10, 'a') + "\r\n" + std::string(20, 'b') + "\r\nbegin\r\nend\r\n";
  const Salida s = escanear_texto(t, 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::ninguno);
  // The first line takes 10 + 2 bytes and the second 20 + 2, so begin is at 34.
  EXPECT_EQ(s.desplazamientos, std::vector<std::uint64_t>{34});
  igual_con_todo_bloque(t);
}

TEST(Escanear, BareLfOffsetsAreStoredPositions) {
  const std::string t = "begin\nend\n\n;c\nbegin x\nend";
  const Salida s = escanear_texto(t, 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::ninguno);
  // The second begin comes after 6 + 4 + 1 + 3 = 14 bytes. The last end has no line break and
  // still closes its block.
  EXPECT_EQ(s.desplazamientos, (std::vector<std::uint64_t>{0, 14}));
  EXPECT_FALSE(s.r.bloque_abierto);
  igual_con_todo_bloque(t);
}

// A line may hold 255 characters without its ending. The CR of a CR LF, or one at the very end of
// the file, is not counted, so 255 characters and a CR still fit.
TEST(Escanear, LineLimitAcrossBlockBoundaries) {
  const std::string l255(255, 'x'), l256(256, 'x');
  for (const std::string& fin : {std::string("\r\n"), std::string("\n"), std::string("\r"), std::string()}) {
    // a lone CR ends a line only at the end of the file
    const bool al_final = fin.empty() || fin == "\r";
    const std::string ok = "begin\r\n" + l255 + fin + (al_final ? "" : "end");
    EXPECT_EQ(escanear_texto(ok, 1 << 20).r.fallo, Fallo::ninguno);
    igual_con_todo_bloque(ok);
    const std::string mal = "begin\r\n" + l256 + fin + "end\r\n";
    const Salida s = escanear_texto(mal, 1 << 20);
    EXPECT_EQ(s.r.fallo, Fallo::linea_larga);
    EXPECT_EQ(s.r.linea, 2u);
    igual_con_todo_bloque(mal);
  }
}

// Empty and comment lines count in the line number. A second begin fails before its offset is
// reported, so only the first, 0, is there. A block still open at the end of the text is not a
// failure: it is left to the caller through bloque_abierto.
TEST(Escanear, KeywordOrderFailuresCarryTheLineNumber) {
  Salida s = escanear_texto("\r\n;x\r\nend\r\n", 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::end_sin_begin);
  EXPECT_EQ(s.r.linea, 3u);
  s = escanear_texto("begin\nx\nbegin\n", 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::begin_sin_end);
  EXPECT_EQ(s.r.linea, 3u);
  EXPECT_EQ(s.desplazamientos, std::vector<std::uint64_t>{0});
  s = escanear_texto("a\nbegin\nx", 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::ninguno);
  EXPECT_TRUE(s.r.bloque_abierto);
}

TEST(Escanear, NulBytesAreLineCharacters) {
  static const char kTexto[] = "x\0y\nbegin\0z\nend\0\nbeginn\0\n";
  // The explicit length keeps the inner zero bytes and drops only the terminator; building from
  // the pointer alone would stop after x.
  const std::string t(kTexto, sizeof kTexto - 1);
  const Salida s = escanear_texto(t, 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::ninguno);
  // A zero byte right after the word ends it for the keyword test, so begin and end count here.
  // The x, zero, y and line feed before them take 4 bytes.
  EXPECT_EQ(s.desplazamientos, std::vector<std::uint64_t>{4});
  EXPECT_EQ(s.r.linea, 4u);
  igual_con_todo_bloque(t);
}

TEST(Escanear, ManyShortLinesAndBlocks) {
  std::string t;
  for (int i = 0; i < 500; ++i) {
    t += "begin " + std::to_string(i) + "\r\n";
    // The filler lines run from 0 to 69 copies of one letter, so some are empty and none can be a
    // keyword.
    t += std::string(static_cast<std::size_t>(i % 70), 'a' + i % 26) + "\r\n";
    if (i % 3 == 0) t += "\n;comentario\r\n";
    t += "end\r\n";
  }
  const Salida s = escanear_texto(t, 1 << 20);
  EXPECT_EQ(s.r.fallo, Fallo::ninguno);
  EXPECT_EQ(s.r.bloques, 500u);
  for (std::uint64_t d : s.desplazamientos) EXPECT_EQ(t.compare(d, 6, "begin "), 0);
  igual_con_todo_bloque(t);
}

// The block is counted at its begin, so the one seen before the failed read stays in the result.
// The error is reported as lectura and not as a text that ends with an open block.
TEST(Escanear, ReadErrorStopsTheScan) {
  int llamadas = 0;
  const Resultado r = escanear(
      [&](char* d, std::size_t) -> std::ptrdiff_t {
        if (llamadas++ == 0) {
          std::memcpy(d, "begin\n", 6);
          return 6;
        }
        return -1;
      },
      [](std::uint64_t) {});
  EXPECT_EQ(r.fallo, Fallo::lectura);
  EXPECT_EQ(r.bloques, 1u);
}
