// magiro-programas: the catalogue of the lesson programs, in the place of the
// course's main program. It shows the title screen first, then the lessons
// of C and of C++; a lesson's page lists its programs by title, and ENTER
// runs the chosen one (`DEMOC ! <lección> <programa>`) in the same display
// and comes back to it. One entry copies the sample files of the file
// programs into the current folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dos/conio.hpp"
#include "dos/stdio.hpp"
#include "magiro/companion.hpp"
#include "magiro/launch.hpp"
#include "magiro/titulos.hpp"

namespace magiro::catalogo {

using namespace dos;

const char* const nombre_catalogo = "MAGIRO: programas de ejemplo de C y C++";

// Colours of the course's menus: white on blue, the chosen line in black on
// cyan, the bars in black on light grey.
constexpr int kFondo = BLUE << 4 | WHITE;
constexpr int kTitulo = BLUE << 4 | YELLOW;
constexpr int kElegido = CYAN << 4 | BLACK;
constexpr int kBarra = LIGHTGRAY << 4 | BLACK;
constexpr int kAviso = BLUE << 4 | LIGHTCYAN;

constexpr int kFilaMensaje = 22;

// ------------------------------------------------------------ drawing

void escribir(int x, int y, int atributo, const std::string& texto) {
  gotoxy(x, y);
  textattr(atributo);
  cputs(texto.c_str());
}

// A whole line of the screen, the text from its column 2 on.
void linea(int y, int atributo, const std::string& texto) {
  std::string l = " " + texto;
  l.resize(80, ' ');
  // The last cell of the last line would scroll the screen.
  if (y == 25) l.resize(79);
  escribir(1, y, atributo, l);
}

void fondo(const std::string& ayuda) {
  textattr(kFondo);
  clrscr();
  std::string titulo(nombre_catalogo);
  linea(1, kBarra, std::string((78 - titulo.size()) / 2, ' ') + titulo);
  linea(25, kBarra, ayuda);
}

void mensaje(const std::string& texto) { linea(kFilaMensaje, kAviso, texto); }

std::string numero(int n, int ancho) {
  std::string s = std::to_string(n);
  return std::string(ancho > static_cast<int>(s.size()) ? ancho - s.size() : 0, ' ') + s;
}

// The item that a digit chooses among `cuantos`: the first whose number
// begins with it; the same digit again, the next such one after `actual`
// (cyclic), so that "1" goes to 1, then 10, 11 and 12.
int por_cifra(int cifra, bool otra_vez, int actual, int cuantos) {
  const auto empieza = [&](int i) { return std::to_string(i + 1)[0] == '0' + cifra; };
  if (!otra_vez) {
    for (int i = 0; i < cuantos; ++i)
      if (empieza(i)) return i;
    return actual;
  }
  for (int paso = 1; paso <= cuantos; ++paso) {
    const int i = (actual + paso) % cuantos;
    if (empieza(i)) return i;
  }
  return actual;
}

// ------------------------------------------------------------ the sample files

std::string copiar_ejemplos() {
  const std::string origen = platform::shared_files_folder();
  DIR* d = origen.empty() ? nullptr : ::opendir(origen.c_str());
  if (!d) return "No se encuentran los ficheros de ejemplo (" + origen + ").";
  std::vector<std::string> nombres;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] != '.') nombres.push_back(e->d_name);
  }
  ::closedir(d);
  std::sort(nombres.begin(), nombres.end());
  int copiados = 0, estaban = 0, fallos = 0;
  for (const std::string& n : nombres) {
    const int de = ::open((origen + n).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (de < 0 || ::fstat(de, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (de >= 0) ::close(de);
      continue;
    }
    // Never over a file that is there: O_EXCL refuses it, a link included.
    const int a = ::open(n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (a < 0) {
      ++(errno == EEXIST ? estaban : fallos);
      ::close(de);
      continue;
    }
    bool bien = true;
    char buf[8192];
    for (;;) {
      const ssize_t leidos = ::read(de, buf, sizeof buf);
      if (leidos == 0) break;
      if (leidos < 0) {
        if (errno == EINTR) continue;
        bien = false;
        break;
      }
      for (ssize_t hecho = 0; hecho < leidos;) {
        const ssize_t w = ::write(a, buf + hecho, static_cast<size_t>(leidos - hecho));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          bien = false;
          break;
        }
        hecho += w;
      }
      if (!bien) break;
    }
    if (::close(a) != 0) bien = false;
    ::close(de);
    if (bien) {
      ++copiados;
    } else {
      ::unlink(n.c_str());  // a half copy is no sample
      ++fallos;
    }
  }
  std::string r = copiados == 1 ? "Copiado 1 fichero de ejemplo"
                                : "Copiados " + std::to_string(copiados) + " ficheros de ejemplo";
  r.append(" en esta carpeta.");
  if (estaban == 1) r.append(" 1 ya estaba y no se ha tocado.");
  if (estaban > 1) r.append(" ").append(std::to_string(estaban)).append(" ya estaban y no se han tocado.");
  if (fallos == 1) r.append(" 1 no se ha podido copiar.");
  if (fallos > 1) r.append(" ").append(std::to_string(fallos)).append(" no se han podido copiar.");
  return r;
}

// ------------------------------------------------------------ running a program

// Runs program `p` of lesson `l` of the course as the course's main program
// did, and tells how it ended when it was not the usual way.
std::string ejecutar(const CursoTitulado& curso, int l, int p) {
  const int estado = platform::run_companion(curso.programa, {"!", std::to_string(l), std::to_string(p)});
  textmode(C80);
  _setcursortype(_NOCURSOR);
  if (estado == 0) return "";
  if (estado < 0)
    return std::string("No se puede ejecutar ") + curso.programa + ": " + std::strerror(errno) + ".";
  return "El programa " + std::to_string(p) + " de la lección " + std::to_string(l) +
         " terminó con el estado " + std::to_string(estado) + ".";
}

// ------------------------------------------------------------ a lesson's page

// The programs of lesson `l` (0-based) of `curso`. Returns when ESC goes back
// to the lessons; the arrows left and right move to the next lesson.
void pagina_de_leccion(const CursoTitulado& curso, int& l, int elegido) {
  std::string aviso;
  int tecla = 0;
  for (;;) {
    const LeccionTitulada& leccion = curso.lecciones[l];
    const int cuantos = static_cast<int>(leccion.titulos.size());
    fondo("\x18\x19 Elegir  ENTER Ejecutar  1-9 Programa  \x1b\x1a Otra lección  ESC Volver");
    escribir(3, 3, kTitulo,
             "Lección " + std::to_string(leccion.numero) + " de " + curso.lenguaje + ": " + leccion.tema);
    for (int i = 0; i < cuantos; ++i) {
      std::string fila = numero(i + 1, 3) + "  " + leccion.titulos[i];
      fila.resize(72, ' ');
      escribir(4, 5 + i, i == elegido ? kElegido : kFondo, fila);
    }
    escribir(4, 17, kFondo,
             std::string("Se ejecuta: ") + curso.programa + " ! " + std::to_string(leccion.numero) + " " +
                 std::to_string(elegido + 1) + "   ");
    if (!aviso.empty()) mensaje(aviso);
    const int anterior = tecla;
    tecla = getkey();
    aviso.clear();
    if (tecla == kEsc) return;
    if (tecla == kKeyUp)
      elegido = (elegido + cuantos - 1) % cuantos;
    else if (tecla == kKeyDown)
      elegido = (elegido + 1) % cuantos;
    else if (tecla == kKeyHome)
      elegido = 0;
    else if (tecla == kKeyEnd)
      elegido = cuantos - 1;
    else if (tecla == kKeyLeft || tecla == kKeyRight || tecla == kKeyPgUp || tecla == kKeyPgDn) {
      const int n = static_cast<int>(curso.lecciones.size());
      const bool atras = tecla == kKeyLeft || tecla == kKeyPgUp;
      l = (l + (atras ? n - 1 : 1)) % n;
      elegido = 0;
    } else if (tecla >= '1' && tecla <= '9') {
      elegido = por_cifra(tecla - '0', tecla == anterior, elegido, cuantos);
    } else if (tecla == kEnter) {
      aviso = ejecutar(curso, leccion.numero, elegido + 1);
    }
  }
}

// ------------------------------------------------------------ the lessons

// The lessons of C in the first column, those of C++ in the second, and the
// copy of the sample files under the first.
struct Posicion {
  int columna;  // 0: C, 1: C++
  int fila;     // a lesson, or, in column 0, one past the last: the copy
};

constexpr int kColumnaX[] = {3, 43};
constexpr int kPrimeraFila = 5;

void menu_de_lecciones() {
  const auto cursos = cursos_titulados();
  const auto filas = [&](int c) { return static_cast<int>(cursos[c].lecciones.size()); };
  const int fila_copia = filas(0);
  Posicion p{0, 0};
  std::string aviso;
  int tecla = 0;
  for (;;) {
    fondo("\x18\x19\x1b\x1a Elegir  ENTER Abrir  1-9 Lección  ESC Salir");
    for (int c = 0; c < 2; ++c) {
      escribir(kColumnaX[c], 3, kTitulo, std::string("Lecciones de ") + cursos[c].lenguaje);
      for (int f = 0; f < filas(c); ++f) {
        std::string l = numero(f + 1, 3) + "  " + cursos[c].lecciones[f].tema;
        l.resize(37, ' ');
        escribir(kColumnaX[c], kPrimeraFila + f, p.columna == c && p.fila == f ? kElegido : kFondo, l);
      }
    }
    std::string copia = "     Copiar los ficheros de ejemplo en esta carpeta";
    copia.resize(56, ' ');
    escribir(kColumnaX[0], kPrimeraFila + fila_copia + 1, p.fila == fila_copia ? kElegido : kFondo, copia);
    if (!aviso.empty()) mensaje(aviso);
    const int anterior = tecla;
    tecla = getkey();
    aviso.clear();
    const int ultima = p.columna == 0 ? fila_copia : filas(1) - 1;
    if (tecla == kEsc) return;
    if (tecla == kKeyUp) {
      p.fila = p.fila == 0 ? ultima : p.fila - 1;
    } else if (tecla == kKeyDown) {
      if (p.fila < ultima)
        ++p.fila;
      else if (p.columna == 1)
        p = {0, fila_copia};
      else
        p.fila = 0;
    } else if (tecla == kKeyLeft || tecla == kKeyRight) {
      p.columna = tecla == kKeyLeft ? 0 : 1;
      p.fila = std::min(p.fila, filas(p.columna) - 1);
    } else if (tecla == kKeyHome) {
      p.fila = 0;
    } else if (tecla == kKeyEnd) {
      p.fila = ultima;
    } else if (tecla >= '1' && tecla <= '9') {
      const int actual = std::min(p.fila, filas(p.columna) - 1);
      p.fila = por_cifra(tecla - '0', tecla == anterior && p.fila == actual, actual, filas(p.columna));
    } else if (tecla == kEnter) {
      if (p.columna == 0 && p.fila == fila_copia) {
        aviso = copiar_ejemplos();
      } else {
        int l = p.fila;
        pagina_de_leccion(cursos[p.columna], l, 0);
        p.fila = l;
      }
    }
  }
}

}  // namespace magiro::catalogo

int main(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "%s: no lleva argumentos.\n", argv[0]);
    return 2;
  }
  platform::prepare_screen();
  // The title screen, as the course shows it when it starts; the key that
  // ends it is left for the catalogue.
  platform::run_companion("PORTADA", {"!"});
  dos::textmode(dos::C80);
  dos::_setcursortype(dos::_NOCURSOR);
  magiro::catalogo::menu_de_lecciones();
  dos::textattr(7);
  dos::clrscr();
  dos::_setcursortype(dos::_NORMALCURSOR);
  return 0;
}
