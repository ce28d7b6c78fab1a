// C++ lesson 4: an integer set filled at random and walked with an
// iterator, a list of characters, a timer that paces two sentences letter
// by letter, and a direct writer of text screen cells.
#include "PRL4CPP.hpp"

#include <new>

#include "dos/lesson.hpp"
#include "preguntar.hpp"

namespace magiro::prl4cpp {
namespace {

// Ends the process by exit, so no destructor of a caller's locals runs. Since it never returns,
// the checks in conj_int need no else branch: what follows a check runs only when it passed.
[[noreturn]] void error(const char* mensaje) {
  cerr << "\nconjunto: " << mensaje << '\n';
  getkey();
  exit(1);
}

[[noreturn]] void memoria_insuficiente() {
  cerr << "\nERROR: Memoria insuficiente.";
  getkey();
  exit(1);
}

void inicializar_generador_de_numeros() { srand(uint16_t(time(nullptr))); }

// Gives 1 to n: for n = 6 the remainders 0 to 5 become 1 to 6. n must not be 0, which would divide
// by zero.
int16_t randint(int16_t n) { return int16_t(rand() % n + 1); }

}  // namespace

// ------------------------------------------------------------------ conj_int

conj_int::conj_int(int16_t m, int16_t n) {
  // n must be at least m because prlec4_1 draws m different values from 1 to n; with m = 5 and n =
  // 3 its loop would never end.
  if (m < 1 || n < m) error("tamaño de conj_int ilegal");
  num_elementos = 0;
  max_elementos = m;
  elementos = new (std::nothrow) int16_t[m];
  if (elementos == nullptr) error("memoria insuficiente");
}

conj_int::~conj_int() { delete[] elementos; }

// Does not look for duplicates; the caller asks miembro first. Inserting 4 into 2 5 9 puts it
// last, swaps it with 9 and then 5, and stops at 2. The ascending order this keeps is what
// miembro's search relies on.
void conj_int::insertar(int16_t t) {
  if (++num_elementos > max_elementos) error("demasiados elementos");
  int16_t i = int16_t(num_elementos - 1);
  elementos[i] = t;
  // Down to its place by swaps with the greater ones before it.
  while (i > 0 && elementos[i - 1] > elementos[i]) {
    const int16_t x = elementos[i];
    elementos[i] = elementos[i - 1];
    elementos[i - 1] = x;
    --i;
  }
}

int16_t conj_int::miembro(int16_t t) const {
  // Binary search over both ends included. An empty set gives superior = -1, so the loop is
  // skipped and the answer is 0.
  int16_t inferior = 0, superior = int16_t(num_elementos - 1);
  while (inferior <= superior) {
    const int16_t medio = int16_t((inferior + superior) / 2);
    if (t < elementos[medio])
      superior = int16_t(medio - 1);
    else if (t > elementos[medio])
      inferior = int16_t(medio + 1);
    else
      return 1;
  }
  return 0;
}

void imprimir_en_orden(conj_int& s) {
  int16_t i;
  s.iterar(i);
  while (s.ok(i)) cout << s.siguiente(i) << ' ';
}

// --------------------------------------------------------------------- lista

void lista::aniadir(char c) {
  nodo_lista_char* nuevo = new (std::nothrow) nodo_lista_char;
  if (nuevo == nullptr) memoria_insuficiente();
  nuevo->c = c;
  // The new node goes in front, so the list holds the characters in reverse: "abc" prints as c ->
  // b -> a -> NULL. The link must be set before primero moves, or the old nodes would be lost.
  nuevo->sig = primero;
  primero = nuevo;
}

void lista::quitar() {
  if (primero == nullptr) return;
  nodo_lista_char* viejo = primero;
  primero = primero->sig;
  delete viejo;
}

void lista::liberar() {
  while (primero != nullptr) quitar();
}

void lista::imprimir_lista() const {
  for (const nodo_lista_char* p = primero; p != nullptr; p = p->sig) cout << p->c << " -> ";
  cout << "NULL\n";
}

// --------------------------------------------------------------------- timer

void timer::esperar(int16_t n) {
  const int32_t hasta = clock() + n;
  while (clock() < hasta) {
  }
}

// Counts the n ticks from the end of the previous sincronizar, not from this call, so work done in
// between is part of the interval. When that time has already passed it returns at once, and the
// next interval starts from now without making up the delay.
void timer::sincronizar(int16_t n) {
  while (clock() < inicio + n) {
  }
  inicio = clock();
}

// Whole ticks plus one, so 0.0 becomes 1 tick. The outer cast selects the overload that takes
// ticks.
void timer::sincronizar(double segundos) { sincronizar(int16_t(int32_t(segundos * kTicksPerSecond) + 1)); }

// --------------------------------------------------------------------- video

video::video() {
  int16_t controlador, modo;
  detectgraph(&controlador, &modo);
  pantalla = MK_FP(controlador == HERCMONO ? kMonoTextSegment : kColourTextSegment, 0);
  atributo = 7;
}

void video::_escr(int16_t x, int16_t y, int16_t c, uint8_t atrib) {
  // A row is 80 cells of two bytes, character then attribute. Column 80 of row 25 lies at 24 * 160
  // + 79 * 2 = 3998. Nothing is checked here; escr does that.
  far_ptr p = pantalla + int16_t((y - 1) * 160 + (x - 1) * 2);
  *p++ = uint8_t(c);
  *p = atrib;
}

void video::escr(int16_t x, int16_t y, int16_t c, uint16_t atrib) {
  if (x >= 1 && x <= 80 && y >= 1 && y <= 25) _escr(x, y, c, uint8_t(atrib));
}

// ------------------------------------------------------------------ programs

void prlec4_1() {
  cout << "EJEMPLO DE LA CLASE conj_int\n\n";
  const int16_t m = preguntar("Introduce el número de miembros del conjunto: ");
  const int16_t n = preguntar("Introduce el valor máximo de los miembros del conjunto: ");
  // Illegal values end the program here, before randint can divide by n.
  conj_int s(m, n);
  inicializar_generador_de_numeros();
  // i advances only on a value not yet in the set, so repeated draws are simply tried again.
  for (int16_t i = 0; i < m;) {
    const int16_t r = randint(n);
    if (!s.miembro(r)) {
      s.insertar(r);
      ++i;
    }
  }
  cout << "Elementos en el conjunto de enteros: ";
  imprimir_en_orden(s);
  getkey();
}

void prlec4_2() {
  lista l;
  cout << "EJEMPLO DE LA CLASE lista\n\n";
  cout << "Introduce cadena a introducir en la lista de caracteres: ";
  char cadena[256] = "";
  cin >> std::setw(sizeof cadena) >> cadena;
  // Clears the state left by a failed read, which would make later reads fail too.
  cin.clear();
  for (const char* p = cadena; *p != '\0'; ++p) l.aniadir(*p);
  cout << "Contenido de la lista: ";
  l.imprimir_lista();
  getkey();
}

void prlec4_3() {
  static const char primera[] = "Esta es la primera frase.";
  static const char segunda[] = "Esta es la segunda frase.";
  constexpr int16_t kCuartoDeSegundo = 4;  // ticks
  timer t;
  clrscr();
  cout << "\nEjemplo de la clase timer. En la primera frase, cada letra se escribirá un\n"
          "cuarto de segundo después de que se haya terminado de escribir la anterior.\n"
          "En la segunda frase, cada letra se escribirá un cuarto de segundo después\n"
          "de que se haya empezado a escribir la anterior.\n\n";
  // Each letter must reach the screen as it is written, or the pace is lost.
  t.sincronizar(0.0);
  for (const char* p = primera; *p != '\0'; ++p) {
    cout << *p << std::flush;
    t.esperar(kCuartoDeSegundo);
  }
  cout << '\n';
  // Restarts the interval; otherwise the time spent on the first sentence would count for the
  // second, and its first wait would return at once.
  t.sincronizar(0.0);
  for (const char* p = segunda; *p != '\0'; ++p) {
    cout << *p << std::flush;
    t.sincronizar(kCuartoDeSegundo);
  }
  cout << "\n\nPulsa cualquier tecla para salir de programa.";
  getkey();
}

void prlec4_4() {
  video v;
  for (int16_t x = 1; x <= 80; ++x)
    for (int16_t y = 1; y <= 25; ++y) v._escr(x, y, x <= 40 ? 177 : 178, y <= 12 ? 0x07 : 0x70);
  // Must follow the fill above, which also covers row 25 and would overwrite it.
  for (int16_t x = 1; x <= 80; ++x) v._escr(x, 25, 176, x <= 40 ? 0x07 : 0x70);
  v.escr(81, 26, '*');  // off the screen: nothing is written
  getkey();
}

const LessonPrograms programas{Runner::democpp, 4, {prlec4_1, prlec4_2, prlec4_3, prlec4_4}};

}  // namespace magiro::prl4cpp
