// DOVUZEV: the index builder.
//
//   DOVUZEV /a|/c fichero_indice fichero_fuente_1 fichero_fuente_2 ...
//
// Texts go to the real standard output and error in UTF-8; the index file
// holds exactly the bytes the index format defines (CR LF line ends, 2-character fields).
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// The index is written aside, next to it, and put in its place by a rename
// once the whole run has succeeded: a failure at any point leaves the old
// index (or none) as it was. The name is kept in a fixed buffer so that a
// signal handler may remove the file; empty while writing straight to the
// index.
char g_aparte[PATH_MAX];
volatile std::sig_atomic_t g_hay_aparte = 0;

void quitar_aparte() {
  if (g_hay_aparte) ::unlink(g_aparte);
  g_hay_aparte = 0;
}

// Killed while writing (Ctrl-C, a hang-up, kill): what was written aside is
// removed, then the signal ends the process as it would have.
void al_terminar(int senal) {
  if (g_hay_aparte) ::unlink(g_aparte);
  ::signal(senal, SIG_DFL);
  ::raise(senal);
}

constexpr int kSenales[] = {SIGINT, SIGTERM, SIGHUP};

void instalar_limpieza() {
  for (int senal : kSenales) {
    struct sigaction sa {};
    sa.sa_handler = al_terminar;
    sigemptyset(&sa.sa_mask);
    for (int otra : kSenales) sigaddset(&sa.sa_mask, otra);
    // A signal its caller ignores (nohup) stays ignored.
    struct sigaction antes;
    if (::sigaction(senal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN) continue;
    ::sigaction(senal, &sa, nullptr);
  }
}

// Opens a file as DOS would: a folder, a FIFO or a socket is refused (the
// open of a FIFO would wait for ever for its other end); regular files and
// devices open. Null with errno set.
std::FILE* abrir(const char* ruta, int flags, const char* modo) {
  const int fd = ::open(ruta, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, modo);
  if (!f) ::close(fd);
  return f;
}

// Reports on standard error and ends with status 1; what was written aside
// is removed, so the index is as it was before the run.
[[noreturn]] __attribute__((format(printf, 1, 2))) void error(const char* formato, ...) {
  std::fflush(stdout);  // the progress dots come first
  std::va_list args;
  va_start(args, formato);
  std::vfprintf(stderr, formato, args);
  va_end(args);
  std::fputs("\n\nNO UTILIZAR FICHERO INDICE.\n", stderr);
  quitar_aparte();
  std::exit(1);
}

void escribir(std::FILE* f, const std::string& s) { std::fwrite(s.data(), 1, s.size(), f); }

// Scans the open text file `fuente`, whose upper-cased path is `nombre`, and
// writes its record to the index; returns only if the file is well formed.
//
// The record is built in memory and written whole (name, a blank, the count
// in 2 characters, the offsets, CR LF), which gives the bytes of the original's
// write-then-patch without seeking, so the index may be any writable file.
// On a failure the file written gets what the original had written by then:
// name, extension, three blanks and the offsets so far (it is thrown away
// when written aside; an index that is no regular file keeps it). Past 99
// blocks the run is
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
    const int k =
        std::snprintf(cifras, sizeof cifras, " %llu", static_cast<unsigned long long>(desplazamiento));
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
      error("\nError: Se ha encontrado una línea en el fichero '%s' con más\n de %d caracteres.", nombre,
            static_cast<int>(kMaxLinea));
    case Fallo::end_sin_begin:
      volcar();
      error("\nError en fichero '%s': Encontrado un '%s' sin '%s' en línea %llu.", nombre, "end", "begin",
            linea);
    case Fallo::begin_sin_end:
      volcar();
      error("\nError en fichero '%s': Encontrado un '%s' sin '%s' en línea %llu.", nombre, "begin", "end",
            linea);
    case Fallo::lectura:
      volcar();
      error("\nError al intentar leer el fichero '%s'.", nombre);
  }
  if (bloques > kMaxBloques)
    error("\nError en fichero '%s': el número máximo de bloques (bloques begin-end) es de %d.", nombre,
          kMaxBloques);
  char cuenta[8];
  std::snprintf(cuenta, sizeof cuenta, " %2d", static_cast<int>(bloques));
  escribir(indice, registro + cuenta + desplazamientos + "\r\n");
  if (r.bloque_abierto) error("\nError: begin sin end en fichero '%s'.", nombre);
}

bool es_opcion(const char* arg, char letra) {
  return arg[0] == '/' && (arg[1] == letra || arg[1] == letra - 'a' + 'A') && arg[2] == '\0';
}

// Descriptors 0 to 2 closed at start would be taken by the index, and the
// messages meant for standard output or error would land in it.
void mantener_descriptores() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int n = ::open("/dev/null", O_RDWR);
    if (n >= 0 && n != fd) {
      ::dup2(n, fd);
      ::close(n);
    }
  }
}

// A record is the name, a blank and numbers on one line: a name holding a
// blank or a line end could not be read back from it.
bool nombre_grabable(const char* ruta) {
  return nombre_registro(ruta).find_first_of(" \t\n\v\f\r") == std::string::npos;
}

// The same file by any path, a hard link included; for an index that does
// not exist yet, the same path once resolved.
bool mismo_fichero(const char* indice, const char* fuente) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(indice, ec)) return false;
  if (fs::exists(indice, ec)) return fs::exists(fuente, ec) && fs::equivalent(indice, fuente, ec);
  // Absolute first: a relative path with no existing part stays as typed.
  const fs::path a = fs::weakly_canonical(fs::absolute(indice, ec), ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(fs::absolute(fuente, ec), ec);
  return !ec && a == b;
}

// Opens the file that the run writes: aside, beside a regular index (or
// where a new one will be), so the rename replaces it; straight into an
// index that is no regular file (a device), or one whose place cannot be
// told (a name that leads to a deleted file or to one with no name, such as
// /dev/stdout on such a file): a rename there would replace the name
// instead of the file. Null when it cannot be written. `destino` is what
// the rename must replace.
std::FILE* abrir_aparte(const char* ruta, std::string& destino) {
  struct stat st;
  destino = ruta;
  mode_t modo;
  if (::stat(ruta, &st) == 0) {
    if (!S_ISREG(st.st_mode)) return abrir(ruta, O_WRONLY | O_TRUNC, "wb");
    if (::access(ruta, W_OK) != 0) return nullptr;
    // Through a symbolic link the file it names is replaced, not the link.
    char* real = ::realpath(ruta, nullptr);
    if (!real) return abrir(ruta, O_WRONLY | O_TRUNC, "wb");
    destino = real;
    std::free(real);
    modo = st.st_mode & 07777;
  } else {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    modo = 0666 & ~mascara;
  }
  const std::string plantilla = destino + ".dvz-XXXXXX";
  if (plantilla.size() >= sizeof g_aparte) return nullptr;
  // The name and its flag change together, out of reach of the handler.
  sigset_t senales, antes;
  sigemptyset(&senales);
  for (int senal : kSenales) sigaddset(&senales, senal);
  ::sigprocmask(SIG_BLOCK, &senales, &antes);
  plantilla.copy(g_aparte, plantilla.size());
  g_aparte[plantilla.size()] = '\0';
  const int fd = ::mkostemp(g_aparte, O_CLOEXEC);
  g_hay_aparte = fd >= 0;
  ::sigprocmask(SIG_SETMASK, &antes, nullptr);
  if (fd < 0) return nullptr;
  ::fchmod(fd, modo);
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

// /a: the old index must be a count line (blanks or tabs, an optional '+',
// digits, blanks or tabs, the line end) and exactly that many records, each
// with its line end; it is copied aside with the count raised, rewritten
// right-aligned in the width of its field. Refused before anything is
// scanned when it does not hold such a count (an empty file included), when
// the records do not match it (an index a failed run left behind), or when
// the total would pass 99.
void copiar_al_anadir(std::FILE* viejo, std::FILE* aparte, const char* ruta, int nuevos) {
  std::string linea;
  for (int c; linea.size() < 4096 && (c = std::getc(viejo)) != EOF;) {
    linea.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  std::size_t i = 0;
  const std::size_t n = linea.size();
  while (i < n && (linea[i] == ' ' || linea[i] == '\t')) ++i;
  if (i < n && linea[i] == '+') ++i;
  const std::size_t primera_cifra = i;
  long viejos = 0;
  while (i < n && linea[i] >= '0' && linea[i] <= '9') {
    if (viejos < 1000000000L) viejos = viejos * 10 + (linea[i] - '0');
    ++i;
  }
  const std::size_t ancho = i;
  while (i < n && (linea[i] == ' ' || linea[i] == '\t')) ++i;
  const bool fin_de_linea =
      (i + 1 == n && linea[i] == '\n') || (i + 2 == n && linea[i] == '\r' && linea[i + 1] == '\n');
  if (std::ferror(viejo) || ancho == primera_cifra || !fin_de_linea)
    error("\nError: el fichero índice '%s' no empieza por el número de ficheros.", ruta);

  // The records: line ends counted, the last one ended.
  const long inicio = std::ftell(viejo);
  char bloque[1 << 16];
  long registros = 0;
  char ultimo = '\n';
  for (std::size_t k; (k = std::fread(bloque, 1, sizeof bloque, viejo)) > 0;) {
    for (std::size_t j = 0; j < k; ++j) registros += bloque[j] == '\n';
    ultimo = bloque[k - 1];
  }
  if (std::ferror(viejo)) error("\nError al intentar leer el fichero '%s'.", ruta);
  if (registros != viejos || ultimo != '\n')
    error("\nError: el fichero índice '%s' no tiene los %ld registros que dice su primera línea.", ruta,
          viejos);

  const long total = viejos + nuevos;
  if (total > kMaxBloques)
    error("\nError en fichero índice '%s': el número máximo de ficheros es de %d.", ruta, kMaxBloques);
  char campo[32];
  const int k = std::snprintf(campo, sizeof campo, "%*ld", static_cast<int>(ancho), total);
  if (static_cast<std::size_t>(k) > ancho)  // "3" cannot become "12" in place
    error("\nError: el fichero índice '%s' no empieza por el número de ficheros.", ruta);
  std::fwrite(campo, 1, ancho, aparte);
  escribir(aparte, linea.substr(ancho));
  if (std::fseek(viejo, inicio, SEEK_SET) != 0) error("\nError al intentar leer el fichero '%s'.", ruta);
  for (std::size_t m; (m = std::fread(bloque, 1, sizeof bloque, viejo)) > 0;)
    std::fwrite(bloque, 1, m, aparte);
  if (std::ferror(viejo)) error("\nError al intentar leer el fichero '%s'.", ruta);
}

}  // namespace

int main(int argc, char** argv) {
  mantener_descriptores();
  instalar_limpieza();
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

  // Refused before the index is touched, so nothing is written.
  for (int i = 0; i < nuevos; ++i)
    if (!nombre_grabable(fuentes[i]))
      error(
          "\nError: el nombre del fichero '%s' tiene blancos o fines de línea y el índice no puede "
          "guardarlo.",
          fuentes[i]);
  // The index must not be one of the text files: /c would replace the
  // lesson with the index, /a would read it while it is rewritten.
  for (int i = 0; i < nuevos; ++i)
    if (mismo_fichero(ruta_indice, fuentes[i]))
      error("\nError: el fichero índice '%s' es el mismo fichero que el fichero fuente '%s'.", ruta_indice,
            fuentes[i]);
  // Line 1 is a 2-character field.
  if (!anadir && nuevos > kMaxBloques)
    error("\nError en fichero índice '%s': el número máximo de ficheros es de %d.", ruta_indice, kMaxBloques);

  const char* const modo = anadir ? "añadir" : "crear";
  std::string destino;
  std::FILE* indice = nullptr;
  if (anadir) {
    // /a needs an existing regular file that can be written.
    struct stat st;
    std::FILE* viejo = abrir(ruta_indice, O_RDONLY, "rb");
    if (!viejo || ::fstat(::fileno(viejo), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::access(ruta_indice, W_OK) != 0)
      error("\nError al intentar abrir el fichero '%s' en modo %s.", ruta_indice, modo);
    indice = abrir_aparte(ruta_indice, destino);
    if (!indice) error("\nError al intentar abrir el fichero '%s' en modo %s.", ruta_indice, modo);
    copiar_al_anadir(viejo, indice, ruta_indice, nuevos);
    std::fclose(viejo);
  } else {
    indice = abrir_aparte(ruta_indice, destino);
    if (!indice) error("\nError al intentar abrir el fichero '%s' en modo %s.", ruta_indice, modo);
    std::fprintf(indice, "%2d\r\n", nuevos);
  }

  for (int i = 0; i < nuevos; ++i) {
    char* const ruta = fuentes[i];
    std::FILE* fuente = abrir(ruta, O_RDONLY, "rb");
    if (!fuente) error("\nError al intentar abrir el fichero '%s'.", ruta);
    std::setvbuf(fuente, nullptr, _IONBF, 0);  // fread then reads straight into the scan buffer
    std::printf("\nIndexando fichero %s ", ruta);
    std::fflush(stdout);
    a_mayusculas(ruta);
    dovuzev(indice, fuente, ruta);
    if (std::fclose(fuente) != 0) error("\nError al intentar cerrar el fichero '%s'.", ruta);
  }
  const bool fallo_escritura = std::ferror(indice) != 0;
  if (std::fclose(indice) != 0 || fallo_escritura ||
      (g_hay_aparte && std::rename(g_aparte, destino.c_str()) != 0))
    error("\nError al intentar cerrar el fichero '%s'.", ruta_indice);
  g_hay_aparte = 0;
  std::fputs("\n\nCreado fichero índice sin problemas.\n", stdout);
  return 0;
}
