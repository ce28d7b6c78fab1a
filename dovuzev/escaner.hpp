// DOVUZEV's logic that does not touch the command line: the
// keyword test, DOS path splitting, and the block scan of one text file.
// Standard library only; main and the messages are in DOVUZEV.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace dvz {

inline constexpr std::size_t kMaxLinea = 255;  // characters in a line, its line end not counted
inline constexpr int kMaxBloques = 99;         // blocks in one file; also text files in one index

// 1 if `linea` begins with `palabra` and the character after the word is the
// end of the string or one of  \t \n \v \f \r  (exact, case-sensitive);
// otherwise 0. A code from 128 to 255 after the word is no separator: in
// code page 437 (and in UTF-8) it is part of a word.
int es_keyword(const char* linea, const char* palabra);

// The C library's fnsplit, without DOS's length limits: an optional drive
// (a letter and ':'), the directory up to the last '\' or '/' (kept with
// it), the name, and the extension from the name's last '.' (kept with the
// dot; a leading dot belongs to the name, as does all of "." and "..").
struct Ruta {
  std::string unidad, directorio, nombre, extension;
};
Ruta partir_ruta(std::string_view ruta);

// What an index record shows of a text file: name and extension of the
// already upper-cased path, without drive and directory.
std::string nombre_registro(std::string_view ruta);

// Upper-cases a..z in place, as DOS's strupr does; other bytes are kept.
void a_mayusculas(char* s);

// --- The block scan -------------------------------------------------------

enum class Fallo {
  ninguno,
  linea_larga,     // more than kMaxLinea characters before a line end
  end_sin_begin,   // "end" while no block is open
  begin_sin_end,   // "begin" while a block is open
  lectura,         // the reader reported an error
};

struct Resultado {
  Fallo fallo = Fallo::ninguno;
  std::uint64_t linea = 0;    // lines read; on a failure, the number of the offending line
  std::uint64_t bloques = 0;  // "begin" lines accepted
  bool bloque_abierto = false;
};

// Fills up to n bytes; returns the count, 0 at the end of the file, < 0 on error.
using Lector = std::function<std::ptrdiff_t(char* destino, std::size_t n)>;
// Called for every block start with the byte offset of its "begin" line.
using AlBloque = std::function<void(std::uint64_t desplazamiento)>;

inline constexpr std::size_t kBloqueLectura = std::size_t{1} << 17;

// Reads the whole file through `leer` in blocks of `tam_bloque` bytes (any
// size >= 1; memory use is tam_bloque + 256 bytes whatever the file size)
// and applies the index line rules. Lines end at LF; a CR right before the
// LF (or before the end of the file) belongs to the line end. Offsets are
// byte positions in the file as stored, so CR LF counts two bytes and a
// bare LF one. Stops at the first failure.
Resultado escanear(const Lector& leer, const AlBloque& al_bloque,
                   std::size_t tam_bloque = kBloqueLectura);

}  // namespace dvz
