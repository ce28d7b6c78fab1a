// C++ lesson 8: a fraction class announced statement by statement, a copy
// of a file character by character, a string class with shared text, and a
// counter of the words of a file.
#include "PRL8CPP.hpp"

#include <cctype>
#include <limits>
#include <new>

#include "dos/lesson.hpp"
#include "preguntar.hpp"

namespace magiro::prl8cpp {
namespace {

// The 32-bit long of the course: its arithmetic wraps.
int32_t por(int32_t a, int32_t b) { return int32_t(int64_t(a) * b); }
int32_t mas(int32_t a, int32_t b) { return int32_t(int64_t(a) + b); }
int32_t entre(int32_t a, int32_t b) { return int32_t(int64_t(a) / b); }
int32_t opuesto(int32_t a) { return int32_t(-int64_t(a)); }
uint32_t absoluto(int32_t a) { return a < 0 ? 0u - uint32_t(a) : uint32_t(a); }

[[noreturn]] void error_en_fraccion(const char* mensaje) {
  cerr << "\nError en clase fraccion: " << mensaje << '\n';
  getkey();
  exit(1);
}

// Repeated subtraction of the smaller from the larger, a run of them at a
// time: the same steps and result, without a wait when one is tiny beside
// the other.
uint32_t mcd_sin_signo(uint32_t a, uint32_t b) {
  if (a == 0 || b == 0) error_en_fraccion("denominador nulo.");
  while (a != b) {
    if (a > b)
      a = (a - 1) % b + 1;
    else
      b = (b - 1) % a + 1;
  }
  return a;
}

}  // namespace

// ------------------------------------------------------------------ fraccion

int32_t mcd(int32_t a, int32_t b) { return int32_t(mcd_sin_signo(absoluto(a), absoluto(b))); }

int32_t mcm(int32_t a, int32_t b) {
  const int64_t g = mcd_sin_signo(absoluto(a), absoluto(b));
  return int32_t(int64_t(a) / g * b);
}

void simplificar(fraccion& f) {
  if (f.numerador == 0) {
    f.denominador = 1;
    return;
  }
  const int64_t g = mcd_sin_signo(absoluto(f.numerador), absoluto(f.denominador));
  f.numerador = int32_t(f.numerador / g);
  f.denominador = int32_t(f.denominador / g);
  if (f.numerador < 0 && f.denominador < 0) {
    f.numerador = opuesto(f.numerador);
    f.denominador = opuesto(f.denominador);
  } else if (f.numerador < 0 || f.denominador < 0) {
    f.numerador = opuesto(int32_t(absoluto(f.numerador)));
    f.denominador = int32_t(absoluto(f.denominador));
  }
}

fraccion::fraccion(int32_t n, int32_t d) : numerador(n), denominador(d) { simplificar(*this); }

fraccion fraccion::operator-() const { return fraccion(opuesto(numerador), denominador); }

fraccion fraccion::operator+(fraccion f) const {
  const int32_t m = mcm(denominador, f.denominador);
  return fraccion(mas(por(entre(m, denominador), numerador), por(entre(m, f.denominador), f.numerador)), m);
}

fraccion fraccion::operator-(fraccion f) const { return *this + (-f); }

fraccion fraccion::operator*(fraccion f) const {
  return fraccion(por(numerador, f.numerador), por(denominador, f.denominador));
}

fraccion fraccion::operator/(fraccion f) const { return *this * fraccion(f.denominador, f.numerador); }

fraccion fraccion::operator+=(fraccion f) { return *this = *this + f; }

fraccion fraccion::operator-=(fraccion f) { return *this = *this - f; }

fraccion fraccion::operator/=(fraccion f) { return *this = *this / f; }

fraccion fraccion::operator--() { return *this = *this - fraccion(1); }

std::ostream& operator<<(std::ostream& s, fraccion f) {
  if (f.denominador == 1) return s << f.numerador;
  return s << f.numerador << '/' << f.denominador;
}

Istream& operator>>(Istream& s, fraccion& f) {
  char barra;
  return s >> f.numerador >> barra >> f.denominador;
}

namespace {

void imprimir_variables(fraccion x, fraccion y, double z) {
  cout << "\nx = " << x << "\ny = " << y << "\nz = " << z;
}

void imprimir_operacion(const char* s) { cout << "\n*** Ejecutando: " << s; }

}  // namespace

void prlec8_1() {
  cout << "EJEMPLO DE LA CLASE fraccion\n";
  cout << "\n*** Declarando: fraccion x = 4 / 2, y (3, 9); double z = -x;";
  fraccion x = 4 / 2, y(3, 9);
  double z = -x;
  imprimir_variables(x, y, z);

  // An int beside a fraction is made a fraction, or the operator would be
  // the doubles'.
  imprimir_operacion("z = x = --y - 2;");
  z = x = --y - fraccion(2);
  imprimir_variables(x, y, z);

  imprimir_operacion("x = fraccion(1,3) - 5, y = fraccion(10,-5) + fraccion(1,5) * 3;");
  x = fraccion(1, 3) - fraccion(5), y = fraccion(10, -5) + fraccion(1, 5) * fraccion(3);
  imprimir_variables(x, y, z);

  // Comparisons are of the doubles.
  imprimir_operacion("z = x - (y == 5), z = long (z), x += x -= z, y = x / z;");
  z = x - fraccion(double(y) == 5), z = int32_t(z), x += x -= fraccion(int32_t(z)),
  y = x / fraccion(int32_t(z));
  imprimir_variables(x, y, z);

  imprimir_operacion("z *= (x == y) < (z != y), y /= x;");
  z *= (double(x) == double(y)) < (z != double(y)), y /= x;
  imprimir_variables(x, y, z);

  imprimir_operacion("cout << \"\\nIntroduce x en la forma n/d: \", cin >> x;");
  // Asked again after text that is not a fraction, or an end of file.
  preguntar("\nIntroduce x en la forma n/d: ", x);
  cout << "x = " << x;
  getkey();
}

// ------------------------------------------------------------ the file copy

namespace {

// One line of at most `tamano` - 1 characters; the rest of a longer one is
// dropped. At the end of input the text is empty and the stream ready for
// the next question.
void leer_linea(char* linea, std::streamsize tamano) {
  if (!cin.getline(linea, tamano)) cin.recover();
}

// One word of the stream into at most 255 characters; the rest of a longer
// word is dropped, so that it counts once.
bool leer_palabra(std::istream& s, char (&palabra)[256]) {
  palabra[0] = '\0';
  s >> std::setw(sizeof palabra) >> palabra;
  while (s && !isspace(s.peek()) && s.peek() != std::char_traits<char>::eof()) s.get();
  return palabra[0] != '\0';
}

}  // namespace

void prlec8_2() {
  cout << "\nCOPIAR fichero_fuente en fichero_destino.\n";
  char nombre_fuente[128], nombre_destino[128];
  cout << "Introduce fichero fuente: ";
  leer_linea(nombre_fuente, sizeof nombre_fuente);
  cout << "Introduce fichero destino: ";
  leer_linea(nombre_destino, sizeof nombre_destino);

  ifstream fuente(nombre_fuente, std::ios::in);
  if (!fuente) {
    cerr << "No se puede abrir el fichero fuente " << nombre_fuente << " para lectura.\n";
    exit(255);
  }
  // A source that cannot be read (a folder) is found before the
  // destination is created or emptied.
  fuente.peek();
  if (fuente.bad()) {
    cerr << "Error al leer el fichero fuente " << nombre_fuente << ".\n";
    exit(255);
  }
  // Opening the destination would empty the source before it is read.
  if (same_file(nombre_fuente, nombre_destino)) {
    cerr << "No se puede copiar el fichero " << nombre_fuente << " sobre sí mismo.\n";
    exit(255);
  }
  ofstream destino(nombre_destino, std::ios::out);
  if (!destino) {
    cerr << "No se puede abrir el fichero destino " << nombre_destino << " para escritura.\n";
    exit(255);
  }
  char c;
  while (destino && fuente.get(c)) destino.put(c);
  destino.flush();
  if (fuente.bad()) {
    cerr << "Error al leer el fichero fuente " << nombre_fuente << ".\n";
    exit(255);
  }
  destino.close();
  if (!destino) {
    cerr << "Error al escribir en el fichero destino " << nombre_destino << ".\n";
    exit(255);
  }
  cout << "Copia completada.\n";
  fuente.close();
}

// -------------------------------------------------------------------- string

namespace {

[[noreturn]] void error_en_string(const char* mensaje) {
  cerr << "\nError: " << mensaje << '\n';
  getkey();
  exit(1);
}

char* copia_de(const char* s) {
  char* texto = new (std::nothrow) char[strlen(s) + 1];
  if (texto == nullptr) error_en_string("memoria insuficiente");
  return strcpy(texto, s);
}

rep_cadena* nueva_rep(const char* s) {
  rep_cadena* rep = new (std::nothrow) rep_cadena;
  if (rep == nullptr) error_en_string("memoria insuficiente");
  rep->texto = copia_de(s);
  rep->referencias = 1;
  return rep;
}

}  // namespace

string::string() : rep(nueva_rep("")) {}

string::string(const char* s) : rep(nueva_rep(s)) {}

string::string(const string& x) : rep(x.rep) { ++rep->referencias; }

string::~string() { soltar(); }

// One string less shares the text; the last one frees it.
void string::soltar() {
  if (--rep->referencias == 0) {
    delete[] rep->texto;
    delete rep;
  }
}

string& string::operator=(const char* s) {
  // Copied first: s may point into the text about to be freed.
  char* texto = copia_de(s);
  if (rep->referencias > 1) {
    --rep->referencias;
    rep = new (std::nothrow) rep_cadena;
    if (rep == nullptr) error_en_string("memoria insuficiente");
  } else {
    delete[] rep->texto;
  }
  rep->texto = texto;
  rep->referencias = 1;
  return *this;
}

string& string::operator=(const string& x) {
  ++x.rep->referencias;
  soltar();
  rep = x.rep;
  return *this;
}

char& string::operator[](int16_t i) {
  if (i < 0 || size_t(i) > strlen(rep->texto)) error_en_string("índice fuera de rango");
  return rep->texto[i];
}

std::ostream& operator<<(std::ostream& s, const string& x) { return s << x.rep->texto; }

std::istream& operator>>(std::istream& s, string& x) {
  char linea[256] = "";
  if (!s.getline(linea, sizeof linea) && !s.eof()) {
    s.clear();
    s.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  x = linea;
  return s;
}

int16_t operator==(const string& x, const string& y) { return strcmp(x.rep->texto, y.rep->texto) == 0; }

int16_t operator!=(const string& x, const string& y) { return strcmp(x.rep->texto, y.rep->texto) != 0; }

void prlec8_3() {
  cout << "EJEMPLO DE LA CLASE string\n";
  cout << "\nDeclarando: string s1, s2, s3;\n";
  string s1, s2, s3;
  // Each question waits for its own answer, even after an end of file.
  cout << "\nIntroduce s1: ";
  cin >> s1;
  cin.clear();
  cout << "\nIntroduce s2: ";
  cin >> s2;
  cin.clear();
  s3 = s1;
  cout << "\nAsignando: s3 = s1;   s3: " << s3 << '\n';
  cout << "\nComparando: s1 != s2: " << (s1 != s2) << '\n';
  cout << "\nComparando: s1 == s3: " << (s1 == s3) << '\n';
  cout << "\nIndexando: s2[5]: ";
  const char c = s2[5];
  cout << c << '\n';
  getkey();
}

// ---------------------------------------------------------- the word counter

void prlec8_4() {
  cout << "CONTADOR DE PALABRAS DE UN FICHERO.\n";
  cout << "Introduce nombre de fichero: ";
  char nombre[256] = "";
  cin >> std::setw(sizeof nombre) >> nombre;
  cin.clear();
  ifstream fichero(nombre);
  if (!fichero) {
    cerr << "Error al intentar abrir el fichero " << nombre << '\n';
    exit(255);
  }
  // 32 bits: a long file is counted right.
  int32_t n = 0;
  char palabra[256];
  do {
    if (leer_palabra(fichero, palabra)) ++n;
  } while (fichero.good());
  if (fichero.bad()) {
    cerr << "Error al leer el fichero " << nombre << ".\n";
    exit(255);
  }
  cout << "En el fichero " << nombre << " hay " << n << " palabra" << (n == 1 ? "" : "s") << ".\n";
  fichero.close();
}

const LessonPrograms programas{Runner::democpp, 8, {prlec8_1, prlec8_2, prlec8_3, prlec8_4}};

}  // namespace magiro::prl8cpp
