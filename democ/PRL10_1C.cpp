// Lesson 10, programs 1 to 3: the limits of the 16-bit data model, the
// character classes of the old C library tried key by key, and a file
// compressor. Each program keeps to a block of its own below, with its own
// registration.
#include "dos/lesson.hpp"
#include "zup/zup.hpp"

// ------------------------------------------------ programs 1 and 2: headers

namespace magiro::prl10_1c {
namespace {

namespace texto_cabeceras {
constexpr char limites[] = "MACROS DECLARADAS EN EL FICHERO DE CABECERA LIMITS.H:\n";
constexpr char ctype[] = "PROGRAMA PARA PROBAR MACROS Y FUNCIONES DE CTYPE.H\n";
constexpr char pulsa_tecla[] = "\n\nPulsa una tecla (ESC para salir): ";
constexpr char salto[] = "\n";
constexpr char finalizar[] = "\n\nPulsa cualquier tecla para finalizar. ";
}  // namespace texto_cabeceras

}  // namespace

// The values are those of the old compiler (dos/limits.hpp), not the host's.
void prlec10_1() {
  printf(texto_cabeceras::limites);
  printf("\nCHAR_BIT: %d", limits::char_bit);
  printf("\nCHAR_MAX: %c (%d)", limits::char_max, limits::char_max);
  printf("\nCHAR_MIN: %c (%d)", limits::char_min, limits::char_min);
  printf("\nSCHAR_MAX: %c (%d)", limits::schar_max, limits::schar_max);
  printf("\nSCHAR_MIN: %c (%d)", limits::schar_min, limits::schar_min);
  printf("\nUCHAR_MAX: %c (%d)", limits::uchar_max, limits::uchar_max);
  printf("\nSHRT_MAX: %hd", limits::shrt_max);
  printf("\nSHRT_MIN: %hd", limits::shrt_min);
  printf("\nUSHRT_MAX: %u", limits::ushrt_max);
  printf("\nINT_MAX: %d", limits::int_max);
  printf("\nINT_MIN: %d", limits::int_min);
  printf("\nUINT_MAX: %u", limits::uint_max);
  printf("\nLONG_MAX: %ld", limits::long_max);
  printf("\nLONG_MIN: %ld", limits::long_min);
  printf("\nULONG_MAX: %lu", limits::ulong_max);
  getkey();
}

// An extended key is two keys here: its 0 and then its scan code, each
// analysed in turn.
void prlec10_2() {
  int16_t c;
  printf(texto_cabeceras::ctype);
  do {
    printf(texto_cabeceras::pulsa_tecla);
    c = int16_t(getche());
    printf(texto_cabeceras::salto);
    printf("\nisalnum(%c) devuelve %d.", c, isalnum(c));
    printf("\nisalpha(%c) devuelve %d.", c, isalpha(c));
    printf("\nisdigit(%c) devuelve %d.", c, isdigit(c));
    printf("\niscntrl(%c) devuelve %d.", c, iscntrl(c));
    printf("\nisascii(%c) devuelve %d.", c, isascii(c));
    printf("\nisprint(%c) devuelve %d.", c, isprint(c));
    printf("\nisgraph(%c) devuelve %d.", c, isgraph(c));
    printf("\nislower(%c) devuelve %d.", c, islower(c));
    printf("\nisupper(%c) devuelve %d.", c, isupper(c));
    printf("\nispunct(%c) devuelve %d.", c, ispunct(c));
    printf("\nisspace(%c) devuelve %d.", c, isspace(c));
    printf("\nisxdigit(%c) devuelve %d.", c, isxdigit(c));
    printf("\n_toupper(%c) devuelve %c.", c, _toupper(c));
    printf("\n_tolower(%c) devuelve %c.", c, _tolower(c));
    printf("\ntoascii(%c) devuelve %c.", c, toascii(c));
    printf("\ntoupper(%c) devuelve %c.", c, toupper(c));
    printf("\ntolower(%c) devuelve %c.", c, tolower(c));
  } while (c != 27);
  printf(texto_cabeceras::finalizar);
  getkey();
}

const LessonPrograms cabeceras{Runner::democ, 10, 1, {prlec10_1, prlec10_2}};

// ------------------------------------------------ program 3: the compressor
//
// The format and its coding are the zup library's; the program is the
// dialogue, the order of opening and the messages. It ends the whole run
// itself: status 0 after success, 1 after an error.

namespace {
namespace compresion {

namespace texto {
constexpr char titulo[] = "\nPROGRAMA COMPRESOR/DESCOMPRESOR DE FICHEROS.\n";
constexpr char pregunta[] = "\n¿Comprimir o Descomprimir (C/D)? ";
constexpr char origen[] = "\nIntroduce fichero origen: ";
constexpr char destino[] = "Introduce fichero destino: ";
constexpr char linea_vacia[] = "\n";
constexpr char comprimiendo[] = "Comprimiendo...\n";
constexpr char descomprimiendo[] = "Descomprimiendo...\n";
constexpr char terminar[] = "\nPulsa cualquier tecla para finalizar. \n";
constexpr char no_abre[] = "Error al intentar abrir el fichero '%s'.";
constexpr char no_cierra[] = "Error al cerrar el fichero '%s'.";
constexpr char sin_memoria[] = "No hay suficiente memoria.";
constexpr char no_comprimido[] = "No es un programa comprimido con este compresor.";
constexpr char incorrecto[] = "El fichero comprimido no es correcto.";
constexpr char no_lee[] = "Error al leer el fichero '%s'.";
constexpr char no_rebobina[] =
    "No se puede comprimir '%s': hay que leerlo dos veces y no es un fichero de disco.";
constexpr char demasiado_grande[] = "El fichero '%s' es demasiado grande: tiene 4 GB o más.";
constexpr char mismo_fichero[] = "El fichero destino es el mismo que el origen.";
constexpr char ha_cambiado[] = "El fichero '%s' ha cambiado mientras se comprimía.";
}  // namespace texto

constexpr int16_t kLongitudNombre = 256;  // 255 characters and the terminator
constexpr int64_t kLongitudMaxima = int64_t{1} << 32;

zup::Frequencies tabchar;
int16_t comprimir;
FILE* pfichero_origen;
FILE* pfichero_destino;
const char* nombre_origen;

void mensaje_terminar() {
  printf(texto::terminar);
  getkey();
}

template <class... A>
[[noreturn]] void error_en_programa(fmt::format_for<A...> formato, const A&... argumentos) {
  fprintf(stderr, formato, argumentos...);
  mensaje_terminar();
  exit(1);
}

FILE* abrir_fichero(const char* nombre, int16_t tipo_fichero) {
  FILE* f = fopen(nombre, tipo_fichero == 0 ? "rb" : "wb");
  if (f == nullptr) error_en_programa(texto::no_abre, nombre);
  return f;
}

void cerrar_fichero(FILE* f, const char* nombre) {
  // A full disk shows at a write: the stream keeps that error, and the
  // close reports it with its own.
  const bool fallo_anterior = ferror(f) != 0;
  if (fclose(f) == EOF || fallo_anterior) error_en_programa(texto::no_cierra, nombre);
}

// Ends the program on a failed step; a failed write comes back as false,
// so that the destination's close reports it.
bool comprobar(zup::Status estado) {
  switch (estado) {
    case zup::Status::ok:
      return true;
    case zup::Status::write_failed:
      return false;
    case zup::Status::read_failed:
      error_en_programa(texto::no_lee, nombre_origen);
    case zup::Status::not_compressed:
      error_en_programa(texto::no_comprimido);
    case zup::Status::corrupt:
      error_en_programa(texto::incorrecto);
    case zup::Status::source_changed:
      error_en_programa(texto::ha_cambiado, nombre_origen);
    case zup::Status::too_large:
      error_en_programa(texto::demasiado_grande, nombre_origen);
  }
  return false;
}

bool rebobinar_origen() { return fseek(pfichero_origen, 0L, SEEK_SET) == 0; }

bool escribir_cabecera(zup::Compressor& compresor, zup::Output& destino) {
  return comprobar(compresor.write_header(destino));
}

void proceso_compresion() {
  printf(texto::comprimiendo);
  tabchar = {};
  const std::unique_ptr<zup::Compressor> compresor = zup::make_compressor();
  if (!compresor) error_en_programa(texto::sin_memoria);
  zup::FileInput origen(pfichero_origen);
  zup::FileOutput destino(pfichero_destino);

  // The counting pass, the tree and its codes, then the coding pass.
  comprobar(compresor->count(origen, tabchar));
  compresor->prepare(tabchar);
  if (!rebobinar_origen()) error_en_programa(texto::no_rebobina, nombre_origen);
  if (escribir_cabecera(*compresor, destino)) comprobar(compresor->encode(origen, destino));
}

void leer_cabecera_cargando_tabchar(zup::Decompressor& descompresor, zup::Input& origen) {
  comprobar(descompresor.read_header(origen, tabchar));
}

void proceso_descompresion() {
  printf(texto::descomprimiendo);
  tabchar = {};
  const std::unique_ptr<zup::Decompressor> descompresor = zup::make_decompressor();
  if (!descompresor) error_en_programa(texto::sin_memoria);
  zup::FileInput origen(pfichero_origen);
  zup::FileOutput destino(pfichero_destino);
  leer_cabecera_cargando_tabchar(*descompresor, origen);
  comprobar(descompresor->decode(origen, destino));
}

void proceso(const char* origen, const char* destino) {
  nombre_origen = origen;
  pfichero_origen = abrir_fichero(origen, 0);
  if (comprimir) {
    // Read twice: it must go back to its start, and its counts must not wrap.
    if (!rebobinar_origen()) error_en_programa(texto::no_rebobina, origen);
    if (file_length(pfichero_origen) >= kLongitudMaxima) error_en_programa(texto::demasiado_grande, origen);
  }
  // Opening the destination empties it: never the source itself.
  if (same_file(origen, destino)) error_en_programa(texto::mismo_fichero);
  pfichero_destino = abrir_fichero(destino, 1);
  if (comprimir)
    proceso_compresion();
  else
    proceso_descompresion();
  cerrar_fichero(pfichero_origen, origen);
  cerrar_fichero(pfichero_destino, destino);
}

// Empty lines are passed over without asking again; so is an end of file,
// after which the console reads new keys.
void leer_nombre(char (&nombre)[kLongitudNombre]) {
  do {
    nombre[0] = '\0';
    gets(nombre);
  } while (nombre[0] == '\0');
}

}  // namespace compresion
}  // namespace

void prlec10_3() {
  using namespace compresion;
  char fichero_origen[kLongitudNombre], fichero_destino[kLongitudNombre];
  printf(texto::titulo);
  printf(texto::pregunta);
  const int tecla = getch_one_of("cCdD");
  putch(tecla);
  comprimir = tecla == 'c' || tecla == 'C';
  printf(texto::origen);
  leer_nombre(fichero_origen);
  printf(texto::destino);
  leer_nombre(fichero_destino);
  printf(texto::linea_vacia);
  proceso(fichero_origen, fichero_destino);
  mensaje_terminar();
  exit(0);
}

const LessonPrograms compresor{Runner::democ, 10, 3, {prlec10_3}};

}  // namespace magiro::prl10_1c
