// C++ lesson 5: operator overloading on three small classes, announced
// statement by statement; a character search tree; two associative arrays
// that count the words typed; and a date class.
#include "PRL5CPP.hpp"

#include <new>

#include "dos/lesson.hpp"
#include "preguntar.hpp"

namespace magiro::prl5cpp {
namespace {

// It doesn't return, so callers test a pointer for null, call this, and use the pointer afterwards
// without an else branch.
[[noreturn]] void memoria_insuficiente() {
  cerr << "\nERROR: Memoria insuficiente.";
  getkey();
  exit(1);
}

}  // namespace

// ----------------------------------------------------------------------- pot

namespace {

void imprimir_variables(pot x, pot y, double z) { cout << "\nx = " << x << "\ny = " << y << "\nz = " << z; }

void imprimir_operacion(const char* s) { cout << "\n*** Ejecutando: " << s; }

}  // namespace

void prlec5_1() {
  cout << "EJEMPLO DE LA CLASE pot\n\n";
  cout << "\n*** Declarando: pot x = 5.5, y; double z = x;";
  pot x = 5.5, y;
  double z = x;
  imprimir_variables(x, y, z);
  imprimir_operacion("y = z = x;");
  // The chain runs from the right: x becomes a double for z through pot's conversion, then that
  // double is made a pot again for y. All three hold 5.5.
  y = z = x;
  imprimir_variables(x, y, z);
  imprimir_operacion("x = -2 + double (5) - pot (1);");
  // There is no operator - for pot, so pot(1) turns back into a double and the sum is the built-in
  // one: -2 + 5 - 1 = 2.
  x = -2 + double(5) - pot(1);
  imprimir_variables(x, y, z);
  // A double on the left of ^ is made a pot, or ^ would be the integers'.
  imprimir_operacion("y = z ^ x;");
  // 5.5 squared: y becomes 30.25.
  y = pot(z) ^ x;
  imprimir_variables(x, y, z);
  // 3 ^ 2 is on ints: exclusive or, 1.
  imprimir_operacion("z += x ^ (3 ^ 2);");
  // With x = 2 the power is 2 to the 1, so z goes from 5.5 to 7.5.
  z += x ^ pot(3 ^ 2);
  imprimir_variables(x, y, z);
  getkey();
}

// ---------------------------------------------------------------------- vect

namespace {

[[noreturn]] void error(const char* mensaje) {
  cerr << "\nError en clase vect: " << mensaje << '\n';
  getkey();
  exit(1);
}

// n zeroed ints; a negative size is the class's error.
int16_t* nuevos_datos(int16_t n) {
  // Zero is let through: new then yields a non-null pointer to no elements, which delete[] still
  // has to release.
  if (n < 0) error("Tamaño ilegal de vector.");
  // nothrow turns a failed allocation into null, which the next line tests; the trailing () is
  // what zeroes the elements.
  int16_t* datos = new (std::nothrow) int16_t[n]();
  if (datos == nullptr) error("Memoria insuficiente.");
  return datos;
}

}  // namespace

vect::vect() : datos(nuevos_datos(10)), tam(10) {}

vect::vect(int16_t n) : datos(nuevos_datos(n)), tam(n) {}

// datos is declared before tam in the class and so is initialised first. Its size has to come from
// the parameter n, because tam is still unset at that moment.
vect::vect(const int16_t* a, int16_t n) : datos(nuevos_datos(n)), tam(n) {
  for (int16_t i = 0; i < tam; ++i) datos[i] = a[i];
}

// Each vect owns its array. Sharing the pointer instead would make two destructors free the same
// memory.
vect::vect(const vect& o) : datos(nuevos_datos(o.tam)), tam(o.tam) {
  for (int16_t i = 0; i < tam; ++i) datos[i] = o.datos[i];
}

vect::~vect() { delete[] datos; }

int16_t& vect::operator[](int16_t i) {
  // is() is tam - 1, so the index tam is already refused, and an empty vector, whose is() is -1,
  // refuses every index.
  if (i < 0 || i > is()) error("Indice de vector ilegal.");
  return datos[i];
}

// The target keeps its own array and only the elements are copied, so no memory is allocated and
// assigning a vector to itself changes nothing. Returning the target lets assignments be chained.
vect& vect::operator=(const vect& o) {
  if (o.tam != tam) error("Intento de copiar arrays de tamaños diferentes.");
  for (int16_t i = 0; i < tam; ++i) datos[i] = o.datos[i];
  return *this;
}

vect vect::operator-() const {
  vect r(*this);
  // The negation is done in int and cut back to 16 bits, so -32768 stays -32768.
  for (int16_t i = 0; i < tam; ++i) r.datos[i] = int16_t(-r.datos[i]);
  return r;
}

vect vect::operator+() const { return *this; }

vect vect::operator-(const vect& o) const {
  if (o.tam != tam) error("Intento de sumar arrays de tamaños diferentes.");
  vect r(tam);
  for (int16_t i = 0; i < tam; ++i) r.datos[i] = int16_t(datos[i] - o.datos[i]);
  return r;
}

// Addition is subtraction of the negated operand, so the size check is the one in the binary
// minus. Wrapping keeps this exact at the limit: for 1 + -32768 the negated operand is still
// -32768, and 1 + 32768 = 32769 wraps to -32767, the right sum.
vect vect::operator+(const vect& o) const { return *this - (-o); }

// The sum is complete in a temporary before any element of the target changes, so x += x is well
// defined.
vect& vect::operator+=(const vect& o) { return *this = *this + o; }

vect& vect::operator-=(const vect& o) { return *this = *this - o; }

void vect::imprimir(const char* nombre) const {
  cout << '\n' << nombre << ": [";
  for (int16_t i = 0; i < tam; ++i) cout << ' ' << datos[i];
  cout << " ]";
}

namespace {

void imprimir_operacion(const char* op, vect& x, vect& y, vect& z) {
  cout << "\nEjecutando: " << op;
  x.imprimir("Vector x");
  y.imprimir("Vector y");
  z.imprimir("Vector z");
  cout << '\n';
  getkey();
}

// Asks for the n elements of a vector until all n can be read.
void leer_elementos(const char* nombre, int16_t* elementos, int16_t n) {
  for (;;) {
    cout << "Introduce los " << n << " elementos del vector " << nombre << ": ";
    // Each attempt starts again at the first element, overwriting whatever an earlier failed
    // attempt had stored.
    int16_t i = 0;
    while (i < n && cin >> elementos[i]) ++i;
    if (i == n) return;
    preparar_otra_pregunta();
  }
}

}  // namespace

void prlec5_2() {
  cout << "EJEMPLO DE LA CLASE vect\n\n";
  int16_t n;
  do {
    n = preguntar("Introduce número de elementos de los vectores x e y: ");
  } while (n <= 0);
  int16_t* primero = new (std::nothrow) int16_t[n];
  int16_t* segundo = new (std::nothrow) int16_t[n];
  if (primero == nullptr || segundo == nullptr) memoria_insuficiente();
  leer_elementos("x", primero, n);
  leer_elementos("y", segundo, n);
  // The vectors take copies of the elements, which is why the two input arrays can be freed
  // straight away.
  vect x(primero, n), y(segundo, n), z(n);
  delete[] primero;
  delete[] segundo;
  imprimir_operacion("inicialización de los vectores x, y", x, y, z);
  z = x + y;
  imprimir_operacion("z = x + y;", x, y, z);
  // Grouped from the right: y = -z comes first, then x += y. With one element, x = 1 and y = 2, z
  // is 3 here, so y becomes -3 and x becomes -2.
  x += y = -z;
  imprimir_operacion("x += y = -z;", x, y, z);
  // The inner assignment changes x first and yields it: in the same example x = -3, then y = 3 -
  // (-3) = 6.
  y = z - (x = y);
  imprimir_operacion("y = z - (x = y);", x, y, z);
  // z -= x is done first, giving z = 6, and then y = 6 + 6 = 12.
  y += z -= x;
  imprimir_operacion("y += z -= x;", x, y, z);
  // The two outer signs cancel, leaving x - y - z = -3 - 12 - 6 = -21.
  z = -(-(x - (+y) - z));
  imprimir_operacion("z = -(- (x - (+y) - z));", x, y, z);
  // This equals z - x: -(21 - 3) = -18.
  y = -(-z - -x);
  imprimir_operacion("y = -(-z - -x);", x, y, z);
  cout << "\nEjecutando: x[" << n << "];";
  cout << x[n];  // one past the end: the class ends the program
}

// -------------------------------------------------------------------- intpeq

namespace {

// Unlike the error function of vect, this one returns, and the program goes on with the value that
// asign stores.
void err(const char* s) { cout << '\n' << s; }

void impr_variables(intpeq x, intpeq y, int16_t z) {
  cout << "\nx = " << x << "\ny = " << y << "\nz = " << z;
}

void impr_operacion(const char* s) { cout << "\n*** Ejecutando: " << s; }

}  // namespace

int16_t intpeq::asign(int16_t v) {
  // The mask keeps every bit above the lowest six, so one test catches both ends of the range: 64
  // has bit 6 set, and a negative number has its high bits set.
  if (v & ~0x3F) {
    err("error de rango");
    valor = 0;
    return 0;
  }
  valor = uint8_t(v);
  return v;
}

void prlec5_3() {
  cout << "EJEMPLO DE LA CLASE intpeq";
  cout << "\n*** Declarando: intpeq x = 3, y = 62; int z = 64;";
  intpeq x = 3, y = 62;
  int16_t z = 64;
  impr_variables(x, y, z);
  impr_operacion("y = x + y, x = z;");
  // The comma separates two complete assignments. 3 + 62 = 65 and 64 are both out of range, so
  // each prints the message and both variables end as 0.
  y = x + y, x = z;
  impr_variables(x, y, z);
  impr_operacion("x = y * 2 + z - 4;");
  // The arithmetic is on plain integers and only the result is checked: 0 * 2 + 64 - 4 = 60 fits.
  x = int16_t(y * 2 + z - 4);
  impr_variables(x, y, z);
  impr_operacion("y = x * x;");
  // 60 * 60 = 3600 is out of range, so y is stored as 0.
  y = x * x;
  impr_variables(x, y, z);
  impr_operacion("z = x + 10, x = -1;");
  // z is an ordinary integer and takes 70 unchecked, while -1 is refused and leaves x at 0.
  z = x + 10, x = -1;
  impr_variables(x, y, z);
  getkey();
}

// ------------------------------------------------------------- arbol_binario

void arbol_binario::crear_nodo_arbol(nodo_arbol_binario*& p) {
  p = new (std::nothrow) nodo_arbol_binario;
  if (p == nullptr) memoria_insuficiente();
}

void arbol_binario::liberar_nodo_arbol(nodo_arbol_binario*& p) {
  delete p;
  p = nullptr;
}

// Both subtrees go before the node, since their links are stored in it. The recursion is as deep
// as the tree.
void arbol_binario::liberar(nodo_arbol_binario*& p) {
  if (p == nullptr) return;
  liberar(p->izq);
  liberar(p->der);
  liberar_nodo_arbol(p);
}

// The walk moves a pointer to a link rather than to a node, so an empty tree needs no case of its
// own: the null link found may be raiz itself or a child link. Typing "CAB" puts A to the left of
// C and B to the right of A.
void arbol_binario::insertar(char c) {
  nodo_arbol_binario* nuevo;
  crear_nodo_arbol(nuevo);
  nuevo->dato = c;
  nuevo->izq = nuevo->der = nullptr;
  nodo_arbol_binario** enlace = &raiz;
  while (*enlace != nullptr) enlace = (*enlace)->dato > c ? &(*enlace)->izq : &(*enlace)->der;
  *enlace = nuevo;
}

// Takes the same turns as insertar, so the two comparisons must stay alike. Among duplicates it
// returns the one nearest the root, and it gives null if none matches.
nodo_arbol_binario* arbol_binario::buscar(char c) const {
  nodo_arbol_binario* p = raiz;
  while (p != nullptr && p->dato != c) p = p->dato > c ? p->izq : p->der;
  return p;
}

int16_t arbol_binario::quitar_de_arbol(char c) {
  // The link that points at the node, the root's or its parent's.
  nodo_arbol_binario** enlace = &raiz;
  while (*enlace != nullptr && (*enlace)->dato != c)
    enlace = (*enlace)->dato > c ? &(*enlace)->izq : &(*enlace)->der;
  if (*enlace == nullptr) return 0;
  // The link itself is passed by reference, so the removal can redirect raiz or a parent's child
  // link in the same way.
  suprimir_nodo_de_arbol(*enlace);
  return 1;
}

void arbol_binario::suprimir_nodo_de_arbol(nodo_arbol_binario*& enlace) {
  nodo_arbol_binario* n = enlace;
  // This also covers a leaf: its left link is null, and so the parent's link becomes null.
  if (n->der == nullptr) {
    enlace = n->izq;
  } else if (n->izq == nullptr) {
    enlace = n->der;
  } else {
    // Two children: the largest value of the left subtree takes its place.
    nodo_arbol_binario** enlace_m = &n->izq;
    while ((*enlace_m)->der != nullptr) enlace_m = &(*enlace_m)->der;
    // m has no right child, so its left subtree can fill its place without loss. Removing M from a
    // tree built from "MCTAF" picks F, leaving F at the root with C and T below it.
    nodo_arbol_binario* m = *enlace_m;
    n->dato = m->dato;
    *enlace_m = m->izq;
    // The node of the removed value stays in the tree with a new value; the one to free is m,
    // already unlinked.
    n = m;
  }
  liberar_nodo_arbol(n);
}

// The three walks differ only in when the node prints itself. For "CAB" this one gives CAB, the
// postorder BAC and the inorder ABC.
void arbol_binario::imprimir_en_preorden(const nodo_arbol_binario* p) {
  if (p == nullptr) return;
  cout << p->dato;
  imprimir_en_preorden(p->izq);
  imprimir_en_preorden(p->der);
}

void arbol_binario::imprimir_en_postorden(const nodo_arbol_binario* p) {
  if (p == nullptr) return;
  imprimir_en_postorden(p->izq);
  imprimir_en_postorden(p->der);
  cout << p->dato;
}

void arbol_binario::imprimir_en_inorden(const nodo_arbol_binario* p) {
  if (p == nullptr) return;
  imprimir_en_inorden(p->izq);
  cout << p->dato;
  imprimir_en_inorden(p->der);
}

namespace {

void buscando(const arbol_binario& arbol, char c) {
  // The parentheses are needed because << binds tighter than the conditional operator.
  cout << "Buscando dato '" << c << "':" << (arbol.buscar_en_arbol(c) ? " " : " no ") << "encontrado.";
}

}  // namespace

void prlec5_4() {
  cout << "EJEMPLO DE LA CLASE arbol_binario\n\n";
  arbol_binario arbol;
  cout << "Introduce cadena a introducir en el árbol: ";
  char cadena[256] = "";
  cin >> std::setw(sizeof cadena) >> cadena;
  // An end of file would otherwise leave the stream refusing all later reads.
  cin.clear();
  for (const char* p = cadena; *p != '\0'; ++p) arbol.insertar(*p);
  cout << "\nContenido del árbol en preorden: ";
  arbol.imprimir_arbol_en_preorden();
  cout << "\nContenido del árbol en postorden: ";
  arbol.imprimir_arbol_en_postorden();
  cout << "\nContenido del árbol en inorden: ";
  arbol.imprimir_arbol_en_inorden();
  // If nothing was read this is the terminating zero; the tree is then empty and both searches
  // report that it was not found.
  const char c = cadena[0];
  cout << "\n\n";
  buscando(arbol, c);
  cout << "\nQuitando dato '" << c << "'.";
  // One call removes one node, so the loop repeats until no duplicate of c is left.
  while (arbol.quitar_de_arbol(c)) {
  }
  cout << '\n';
  buscando(arbol, c);
  getkey();
}

// ------------------------------------------------------------ asoc, asociat

namespace {

constexpr int16_t kCapacidadInicial = 16;

// The pairs are left uninitialised; only those below usados may be read.
par* nuevos_pares(int16_t n) {
  par* p = new (std::nothrow) par[n];
  if (p == nullptr) memoria_insuficiente();
  return p;
}

// A capacity of 0 would stay 0 when doubled, hence the minimum of 1. For example, 0 gives 1, 5
// gives 5 and 512 gives 16.
int16_t capacidad_inicial(int16_t n) { return n < 1 ? 1 : n > kCapacidadInicial ? kCapacidadInicial : n; }

// The lookup of both arrays: the count of s, searched from the last word
// added; a new word goes at the end, the array doubled first if full.
int16_t& buscar_par(par*& pares, int16_t& capacidad, int16_t& usados, const char* s) {
  for (int16_t i = int16_t(usados - 1); i >= 0; --i)
    if (strcmp(pares[i].nombre, s) == 0) return pares[i].valor;
  if (usados == capacidad) {
    if (capacidad > INT16_MAX / 2) memoria_insuficiente();  // no 16-bit size can hold twice as many
    par* mas = nuevos_pares(int16_t(capacidad * 2));
    // This copies the name pointers, not the texts, so only the old array is freed afterwards.
    // References to counts handed out earlier are no longer valid once the array has moved.
    for (int16_t i = 0; i < usados; ++i) mas[i] = pares[i];
    delete[] pares;
    pares = mas;
    capacidad = int16_t(capacidad * 2);
  }
  // The table needs its own copy, because contar_palabras reads each word into the same buffer.
  char* copia = new (std::nothrow) char[strlen(s) + 1];
  if (copia == nullptr) memoria_insuficiente();
  strcpy(copia, s);
  pares[usados] = par{copia, 0};
  return pares[usados++].valor;
}

void liberar_pares(par* pares, int16_t usados) {
  // Stops at usados, since the name pointers beyond it were never set.
  for (int16_t i = 0; i < usados; ++i) delete[] pares[i].nombre;
  delete[] pares;
}

// Counts the words of standard input until it ends (Ctrl-Z), each read into
// 255 characters at most.
template <class Tabla>
void contar_palabras(Tabla& tabla) {
  char palabra[256];
  while (cin >> std::setw(sizeof palabra) >> palabra) ++tabla[palabra];
  cin.clear();
}

}  // namespace

// pares is allocated in the body because it is declared before capacidad: in the initialiser list
// it would be set first, from a capacity not yet known.
asoc::asoc(int16_t n) : capacidad(capacidad_inicial(n)), usados(0) { pares = nuevos_pares(capacidad); }

asoc::~asoc() { liberar_pares(pares, usados); }

int16_t& asoc::operator[](const char* s) { return buscar_par(pares, capacidad, usados, s); }

void asoc::imprimir_todo() const {
  for (int16_t i = 0; i < usados; ++i) cout << pares[i].nombre << ": " << pares[i].valor << '\n';
}

asociat::asociat(int16_t n) : capacidad(capacidad_inicial(n)), usados(0) { pares = nuevos_pares(capacidad); }

asociat::~asociat() { liberar_pares(pares, usados); }

int16_t& asociat::operator[](const char* s) { return buscar_par(pares, capacidad, usados, s); }

void prlec5_5() {
  cout << "EJEMPLO DE LA CLASE asoc\n\n";
  asoc tabla(512);
  contar_palabras(tabla);
  tabla.imprimir_todo();
  getkey();
}

void prlec5_6() {
  cout << "EJEMPLO DE LA CLASE iterador_asoc\n\n";
  asociat tabla(512);
  contar_palabras(tabla);
  iterador_asociat siguiente(tabla);
  // The iterator advances on each call, so it is called once before the loop and once per round;
  // null marks the end.
  for (const par* p = siguiente(); p != nullptr; p = siguiente())
    cout << p->nombre << ": " << p->valor << '\n';
  getkey();
}

// --------------------------------------------------------------------- fecha

namespace {

// Days of a 365-day year before each month.
constexpr int16_t kDiasAntesDelMes[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// The field after the next "/" of s, or 0 when there is none (s then
// stays at the end).
int16_t campo_siguiente(const char*& s) {
  const char* barra = strchr(s, '/');
  if (barra == nullptr) {
    s += strlen(s);
    return 0;
  }
  // Moving s lets the next call go on from here. From "5/4/1993" the first call leaves "4/1993"
  // and returns 4, since atol stops at the slash; the second returns 1993.
  s = barra + 1;
  return int16_t(atol(s));
}

}  // namespace

fecha::fecha() {
  date hoy;
  getdate(&hoy);
  dia = hoy.da_day;
  mes = hoy.da_mon;
  anio = hoy.da_year;
  convertir();
}

fecha::fecha(int16_t d, int16_t m, int16_t a) : dia(d), mes(m), anio(a) { convertir(); }

fecha::fecha(const char* s) {
  // s is still at the start here, so the day is read directly; the month and year calls must
  // follow in this order, as each one moves s.
  dia = int16_t(atol(s));
  mes = campo_siguiente(s);
  anio = campo_siguiente(s);
  convertir();
}

void fecha::convertir() {
  // A month outside 1..12 adds no days, which also keeps the table index in bounds.
  const int16_t antes = mes >= 1 && mes <= 12 ? kDiasAntesDelMes[mes] : 0;
  // For 1/4/1993 this is 365 * 93 + 90 + 1 = 34036. It must be run again after any change to the
  // fields, as dias is stored, not computed on demand.
  dias = 365 * (int32_t(anio) - 1900) + antes + dia;
}

void fecha::ver(const char* s) const { cout << s << dia << '/' << mes << '/' << anio; }

// The sum builds a new fecha, whose constructor recomputes dias, so the day number follows the
// changed day.
fecha& fecha::operator+=(int16_t n) { return *this = *this + n; }

void prlec5_7() {
  cout << "EJEMPLO DE LA CLASE fecha";
  cout << "\n\n*** Declarando: fecha f1, f2 (1, 4, 1993), f3 (\"5/4/1993\");";
  fecha f1, f2(1, 4, 1993), f3("5/4/1993");
  f1.ver("\nf1: ");
  f2.ver("\nf2: ");
  f3.ver("\nf3: ");
  cout << "\n\n*** Ejecutando f3 - f2 para calcular diferencia de días.";
  cout << "\nNúmero de días entre ";
  f3.ver("");
  cout << " y ";
  f2.ver("");
  // Both dates convert to their day numbers: 34040 - 34036 = 4.
  cout << ": " << f3 - f2;
  cout << "\n\n*** Ejecutando f2 += 3 para sumarle 3 días a la fecha f2.";
  f2 += 3;
  f2.ver("\nf2: ");
  getkey();
}

const LessonPrograms programas{
    Runner::democpp, 5, {prlec5_1, prlec5_2, prlec5_3, prlec5_4, prlec5_5, prlec5_6, prlec5_7}};

}  // namespace magiro::prl5cpp
