// C++ lesson 6: inheritance. A vector whose indexes run over any range is
// filled, shown, and then indexed one past its end.
#include "PRL6CPP.hpp"

#include <new>

#include "dos/lesson.hpp"

namespace magiro::prl6cpp {

void vector::error(const char* mensaje) {
  cerr << "\nError en clase vector: " << mensaje << '\n';
  getkey();
  exit(1);
}

int16_t* vector::nuevos_datos(int16_t n) {
  if (n < 0) error("Tamaño ilegal de vector.");
  int16_t* datos = new (std::nothrow) int16_t[n]();
  if (datos == nullptr) error("Memoria insuficiente.");
  return datos;
}

vector::vector() : datos(nuevos_datos(10)), tam(10) {}

// datos is initialised before tam, in the order of declaration, so the size comes from the
// parameter.
vector::vector(int16_t n) : datos(nuevos_datos(n)), tam(n) {}

vector::vector(const int16_t* a, int16_t n) : datos(nuevos_datos(n)), tam(n) {
  for (int16_t i = 0; i < tam; ++i) datos[i] = a[i];
}

vector::vector(const vector& o) : datos(nuevos_datos(o.tam)), tam(o.tam) {
  for (int16_t i = 0; i < tam; ++i) datos[i] = o.datos[i];
}

vector::~vector() { delete[] datos; }

// With no elements is() is -1, and every index is an error.
int16_t& vector::operator[](int16_t i) {
  if (i < 0 || i > is()) error("Indice fuera de rango.");
  return datos[i];
}

void vector::imprimir(const char* nombre) const {
  cout << '\n' << nombre << ": [";
  for (int16_t i = 0; i < tam; ++i) cout << ' ' << datos[i];
  cout << " ]";
}

void vector_ind::error(const char* mensaje) {
  cerr << "\nError en clase vector_ind: " << mensaje << '\n';
  getkey();
  exit(1);
}

// This hides the base's operator, which is not virtual: through a reference to vector the same
// object is indexed from 0.
int16_t& vector_ind::operator[](int16_t i) {
  if (i < inf || i > sup) error("Indice fuera de rango.");
  // Without the qualified name this operator would call itself. In x(-2, 7), index -2 becomes
  // element 0 and 7 becomes element 9.
  return vector::operator[](int16_t(i - inf));
}

void prlec6_1() {
  cout << "EJEMPLO DE LA CLASE vector_ind\n";
  // The sizes are 7 - (-2) + 1 = 10 for x, 5 for y, and 10 for z, indexed 0..9 by default.
  vector_ind x(-2, 7), y(4, 8), z;
  for (int16_t i = -2; i <= 7; ++i) x[i] = i;
  for (int16_t i = 4; i <= 8; ++i) y[i] = i;
  for (int16_t i = 0; i <= 9; ++i) z[i] = i;
  // imprimir is inherited and walks the elements from 0, so it needs no knowledge of inf.
  x.imprimir("\nVector x");
  y.imprimir("\nVector y");
  z.imprimir("\nVector z");
  cout << '\n';
  cout << "\nIntentando acceder a x[8] ";
  cout << x[8];  // above x's last index: the class ends the program
}

const LessonPrograms programas{Runner::democpp, 6, {prlec6_1}};

}  // namespace magiro::prl6cpp
