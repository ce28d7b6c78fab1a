// DOVUZEV: the index builder.
//
//   DOVUZEV /a|/c fichero_indice fichero_fuente_1 fichero_fuente_2 ...
//
// Texts go to the real standard output and error in UTF-8; the index file
// holds exactly the bytes the index format defines (CR LF line ends, 2-character fields).
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "escaner.hpp"

using namespace dvz;

namespace {

void ayuda() {
  std::fputs(
      "\n"
      "   DOVUZEV Versión 1.0 (Diciembre 1.992) - Curso MAGIRO de C y C++\n"
      "\n"
      "La sintaxis correcta es:\n"
      "   DOVUZEV [/a | /c] fichero_indice fichero_fuente_1 fichero_fuente_2 ...\n"
      "donde /a significa añadir a fichero índice, /c significa crear fichero índice\n"
      "(borrándolo si existe), y fichero se refiere a la especificación completa de\n"
      "él si es necesario especificar también su ruta.\n"
      "\n"
      "Se puede encontrar una descripción más detallada de este programa en la\n"
      "opción 1: \"Información sobre el magiro\" del menú principal del programa\n"
      "MAGIRO.EXE o bien en los manuales de dicho magiro.\n",
      stdout);
}

// Reports on standard error and ends with status 1. The index stream is
// closed by exit, so the index is left as far as it was written.
[[noreturn]] __attribute__((format(printf, 1, 2))) void error(const char* formato, ...) {
  std::fflush(stdout);  // the progress dots come first
  std::va_list args;
  va_start(args, formato);
  std::vfprintf(stderr, formato, args);
  va_end(args);
  std::fputs("\n\nNO UTILIZAR FICHERO INDICE.\n", stderr);
  std::exit(1);
}

void escribir(std::FILE* f, const std::string& s) { std::fwrite(s.data(), 1, s.size(), f); }

// Scans the open text file `fuente`, whose upper-cased path is `nombre`, and
// writes its record to the index; returns only if the file is well formed.
//
// The record is built in memory and written whole (name, a blank, the count
// in 2 characters, the offsets, CR LF), which gives the bytes of the original's
// write-then-patch without seeking, so the index may be any writable file.
// On a failure the index gets what the original had written by then: name,
// extension, three blanks and the offsets so far. Past 99 blocks the run is
// bound to fail, so the offsets then go straight to the index: memory stays
// bounded whatever the file holds.
void dovuzev(std::FILE* indice, std::FILE* fuente, const char* nombre) {
  const std::string registro = nombre_registro(nombre);
  std::string desplazamientos;
  bool volcado = false;
  auto volcar = [&] {
    if (volcado) return;
    escribir(indice, registro + "   ");
    escribir(indice, desplazamientos);
    volcado = true;
  };
  std::uint64_t bloques = 0;

  const Lector leer = [fuente](char* destino, std::size_t n) -> std::ptrdiff_t {
    const std::size_t k = std::fread(destino, 1, n, fuente);
    if (k == 0 && std::ferror(fuente)) return -1;
    return static_cast<std::ptrdiff_t>(k);
  };
  const AlBloque al_bloque = [&](std::uint64_t desplazamiento) {
    ++bloques;
    std::fputc('.', stdout);
    if (bloques <= kMaxBloques + 1) std::fflush(stdout);
    char cifras[24];
    const int k = std::snprintf(cifras, sizeof cifras, " %llu",
                                static_cast<unsigned long long>(desplazamiento));
    if (!volcado && bloques > kMaxBloques) volcar();
    if (volcado)
      std::fwrite(cifras, 1, static_cast<std::size_t>(k), indice);
    else
      desplazamientos.append(cifras, static_cast<std::size_t>(k));
  };

  const Resultado r = escanear(leer, al_bloque);
  const auto linea = static_cast<unsigned long long>(r.linea);
  switch (r.fallo) {
    case Fallo::ninguno:
      break;
    case Fallo::linea_larga:
      volcar();
      error("\nError: Se ha encontrado una línea en el fichero '%s' con más\n de %d caracteres.",
            nombre, static_cast<int>(kMaxLinea));
    case Fallo::end_sin_begin:
      volcar();
      error("\nError en fichero '%s': Encontrado un '%s' sin '%s' en línea %llu.", nombre, "end",
            "begin", linea);
    case Fallo::begin_sin_end:
      volcar();
      error("\nError en fichero '%s': Encontrado un '%s' sin '%s' en línea %llu.", nombre, "begin",
            "end", linea);
    case Fallo::lectura:
      volcar();
      error("\nError al intentar leer el fichero '%s'.", nombre);
  }
  if (bloques > kMaxBloques)
    error("\nError en fichero '%s': el número máximo de bloques (bloques begin-end) es de %d.",
          nombre, kMaxBloques);
  char cuenta[8];
  std::snprintf(cuenta, sizeof cuenta, " %2d", static_cast<int>(bloques));
  escribir(indice, registro + cuenta + desplazamientos + "\r\n");
  if (r.bloque_abierto) error("\nError: begin sin end en fichero '%s'.", nombre);
}

bool es_opcion(const char* arg, char letra) {
  return arg[0] == '/' && (arg[1] == letra || arg[1] == letra - 'a' + 'A') && arg[2] == '\0';
}

// /a: reads line 1 of the index, which must be blanks (or tabs), digits and a line
// end, and rewrites that field, right-aligned in its own width, with the new
// count; the line keeps its length and the records stay where they are.
// Nothing is written when the first line does not hold such a count (an
// empty file included) or when the total would pass 99.
void contar_al_anadir(std::FILE* indice, const char* ruta, int nuevos) {
  char linea[64];
  const std::size_t n = std::fread(linea, 1, sizeof linea, indice);
  std::size_t i = 0;
  while (i < n && (linea[i] == ' ' || linea[i] == '\t')) ++i;
  const std::size_t primera_cifra = i;
  long viejos = 0;
  while (i < n && linea[i] >= '0' && linea[i] <= '9') {
    if (viejos <= kMaxBloques) viejos = viejos * 10 + (linea[i] - '0');
    ++i;
  }
  const std::size_t ancho = i;
  const bool fin_de_linea =
      (i < n && linea[i] == '\n') || (i + 1 < n && linea[i] == '\r' && linea[i + 1] == '\n');
  if (std::ferror(indice) || i == primera_cifra || !fin_de_linea)
    error("\nError: el fichero índice '%s' no empieza por el número de ficheros.", ruta);
  const long total = viejos + nuevos;
  if (total > kMaxBloques)
    error("\nError en fichero índice '%s': el número máximo de ficheros es de %d.", ruta,
          kMaxBloques);
  char campo[sizeof linea + 8];
  const int k = std::snprintf(campo, sizeof campo, "%*ld", static_cast<int>(ancho), total);
  if (static_cast<std::size_t>(k) > ancho)  // "3" cannot become "12" in place
    error("\nError: el fichero índice '%s' no empieza por el número de ficheros.", ruta);
  if (std::fseek(indice, 0, SEEK_SET) != 0 || std::fwrite(campo, 1, ancho, indice) != ancho ||
      std::fseek(indice, 0, SEEK_END) != 0)
    error("\nError al intentar abrir el fichero '%s' en modo %s.", ruta, "añadir");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    ayuda();
    return 0;
  }
  bool anadir = false;
  if (es_opcion(argv[1], 'a'))
    anadir = true;
  else if (!es_opcion(argv[1], 'c'))
    error("\nEl primer argumento es incorrecto.");
  const char* const ruta_indice = argv[2];
  char** const fuentes = argv + 3;
  const int nuevos = argc - 3;

  // The index must not be one of the text files: /c would empty it before it
  // is read, /a would write into it while it is read. Refused before the
  // index is opened, so nothing is written.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(ruta_indice, ec) && !fs::is_directory(ruta_indice, ec)) {
    for (int i = 0; i < nuevos; ++i)
      if (fs::equivalent(ruta_indice, fuentes[i], ec))
        error("\nError: el fichero índice '%s' es el mismo fichero que el fichero fuente '%s'.",
              ruta_indice, fuentes[i]);
  }
  // Line 1 is a 2-character field: refuse before /c empties an old index.
  if (!anadir && nuevos > kMaxBloques)
    error("\nError en fichero índice '%s': el número máximo de ficheros es de %d.", ruta_indice,
          kMaxBloques);

  std::FILE* indice = std::fopen(ruta_indice, anadir ? "r+b" : "wb");
  if (!indice)
    error("\nError al intentar abrir el fichero '%s' en modo %s.", ruta_indice,
          anadir ? "añadir" : "crear");
  if (anadir)
    contar_al_anadir(indice, ruta_indice, nuevos);
  else
    std::fprintf(indice, "%2d\r\n", nuevos);

  for (int i = 0; i < nuevos; ++i) {
    char* const ruta = fuentes[i];
    std::FILE* fuente = fs::is_directory(ruta, ec) ? nullptr : std::fopen(ruta, "rb");
    if (!fuente) error("\nError al intentar abrir el fichero '%s'.", ruta);
    std::setvbuf(fuente, nullptr, _IONBF, 0);  // fread then reads straight into the scan buffer
    std::printf("\nIndexando fichero %s ", ruta);
    std::fflush(stdout);
    a_mayusculas(ruta);
    dovuzev(indice, fuente, ruta);
    if (std::fclose(fuente) != 0) error("\nError al intentar cerrar el fichero '%s'.", ruta);
  }
  const bool fallo_escritura = std::ferror(indice) != 0;
  if (std::fclose(indice) != 0 || fallo_escritura)
    error("\nError al intentar cerrar el fichero '%s'.", ruta_indice);
  std::fputs("\n\nCreado fichero índice sin problemas.\n", stdout);
  return 0;
}
