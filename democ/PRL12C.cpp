// Lesson 12: an evaluator of arithmetic expressions by recursive descent in
// long double, a mouse that looks for the way out of a random maze with two
// explicit stacks, and a timer of the programs that the user runs.
//
// The evaluator's errors end the run after their message; the evaluation
// itself gives the error back (evaluar), so that it can be tested. Math
// library errors reach it through the math-error hook, and the exceptions of
// its own arithmetic through SIGFPE, at the points where the old coprocessor
// would have stopped the program.
#include "PRL12C.hpp"

#include <iterator>

#include "dos/lesson.hpp"

namespace magiro::prl12c {

// The math functions that report their errors to matherr.
using dos::math::acos;
using dos::math::asin;
using dos::math::atan;
using dos::math::ceil;
using dos::math::cos;
using dos::math::cosh;
using dos::math::exp;
using dos::math::fabs;
using dos::math::floor;
using dos::math::fmod;
using dos::math::hypot;
using dos::math::log;
using dos::math::log10;
using dos::math::pow;
using dos::math::sin;
using dos::math::sinh;
using dos::math::sqrt;
using dos::math::tan;
using dos::math::tanh;

namespace {

// ================================================================ evaluator

constexpr size_t kLargoLinea = 256;

enum tipo_token : uint8_t {
  kAditivo,         // "+" "-"
  kMultiplicativo,  // "*" "/" and the remainder "\" (also written "//")
  kPotencia,        // "^" "**"
  kPostfijo,        // "!" "%"
  kNumero,
  kAbrir,
  kCerrar,
  kConstante,
  kFuncion,
  kComa,
  kFin,
};

struct token {
  char texto[kLargoLinea];  // a token is never longer than the line
  tipo_token tipo;
  long_double valor;  // a constant's value, or a function's code byte
};

const char* pt;
token tok;

constexpr const char* tabnombreconst[] = {"E", "PI"};
// The double-precision values of e and pi.
const long_double tabvalorconst[] = {2.718281828459045, 3.141592653589793};

// Each code byte: the position in the low six bits, the number of
// arguments in the two high ones.
constexpr uint8_t kUno = 64, kDos = 128;
constexpr const char* tabnombrefunc[] = {
    "abs",    "arccos",   "arcsen",  "arctg", "cos",  "sen",    "cosh", "senh",     "tg",
    "tgh",    "ln",       "log10",   "log",   "exp",  "cuad",   "rc",   "pot",      "pot10",
    "max",    "min",      "hipot",   "sign",  "sec",  "cosec",  "fact", "gradarad", "cotg",
    "arcsec", "arccosec", "arccotg", "cotgh", "sech", "cosech", "resto"};
constexpr uint8_t tabvalorfunc[] = {
    kUno + 0,  kUno + 1,  kUno + 2,  kUno + 3,  kUno + 4,  kUno + 5,  kUno + 6,  kUno + 7,  kUno + 8,
    kUno + 9,  kUno + 10, kUno + 11, kDos + 12, kUno + 13, kUno + 14, kUno + 15, kDos + 16, kUno + 17,
    kDos + 18, kDos + 19, kDos + 20, kUno + 21, kUno + 22, kUno + 23, kUno + 24, kUno + 25, kUno + 26,
    kUno + 27, kUno + 28, kUno + 29, kUno + 30, kUno + 31, kUno + 32, kDos + 33};
static_assert(std::size(tabnombrefunc) == 34 && std::size(tabvalorfunc) == 34);

constexpr const char* kMensajes[] = {
    "Error de sintaxis",
    "No hay expresión",
    "Carácter no válido",
    "Paréntesis no emparejados",
    "Nùmero no correcto (video inverso en final de número)",
    "Uso incorrecto de operador",
    "Identificador desconocido",
    "Después del nombre de función debe ir '('",
    "Función debe tener más parámetros",
    "Demasiados parámetros en función",
    "Función sin ')'",
    "Error en el código fuente del programa",
    "Carácter ',' no válido",
    "Todas las funciones necesitan parámetros",
    "Memoria insuficiente",
    "No hay expresión entre los paréntesis",
    "Error de dominio o rango en función",
    "División por cero",
    "Se ha producido overflow o underflow",
    "Error de dominio o rango en factorial",
};

// An error found deep in the recursion goes straight back to evaluar.
struct fallo_de_evaluacion {
  int16_t numero;
};
[[noreturn]] void fallar(int16_t numero) { throw fallo_de_evaluacion{numero}; }

void error_overflow(int) { fallar(18); }

int matherr(math_exception*) { fallar(16); }

// A value handed to a double-precision function: beyond the double range it
// is an overflow, as the coprocessor's store would have stopped it.
double en_double(long_double v) {
  volatile double d = static_cast<double>(v);
  check_fp_exceptions();
  return d;
}

// What ends a number or a name.
bool es_separador(char c) { return c == 0 || isspace(c) || strchr("+-*/%^(),!\\", c) != nullptr; }

bool mismo_nombre(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (tolower(*a) != tolower(*b)) return false;
  return *a == *b;
}

void buscar_identificador() {
  for (size_t k = 0; k < std::size(tabnombrefunc); ++k)
    if (mismo_nombre(tok.texto, tabnombrefunc[k])) {
      tok.tipo = kFuncion;
      tok.valor = tabvalorfunc[k];
      return;
    }
  for (size_t k = 0; k < std::size(tabnombreconst); ++k)
    if (mismo_nombre(tok.texto, tabnombreconst[k])) {
      tok.tipo = kConstante;
      tok.valor = tabvalorconst[k];
      return;
    }
  fallar(6);
}

void obtener_token() {
  while (isspace(*pt)) ++pt;
  tok.texto[0] = *pt;
  tok.texto[1] = 0;
  switch (*pt) {
    case 0:
      tok.tipo = kFin;
      return;
    case '+':
    case '-':
      ++pt;
      tok.tipo = kAditivo;
      return;
    case '^':
      ++pt;
      tok.tipo = kPotencia;
      return;
    case '*':
      ++pt;
      if (*pt == '*') {
        ++pt;
        tok.tipo = kPotencia;
      } else {
        tok.tipo = kMultiplicativo;
      }
      return;
    case '\\':
      ++pt;
      tok.tipo = kMultiplicativo;
      return;
    case '/':
      ++pt;
      tok.tipo = kMultiplicativo;
      if (*pt == '/') {
        ++pt;
        tok.texto[0] = '\\';
      }
      return;
    case '!':
    case '%':
      ++pt;
      tok.tipo = kPostfijo;
      return;
    case '(':
      ++pt;
      tok.tipo = kAbrir;
      return;
    case ')':
      ++pt;
      tok.tipo = kCerrar;
      return;
    case ',':
      ++pt;
      tok.tipo = kComa;
      return;
    default:
      break;
  }
  size_t n = 0;
  if (isdigit(*pt)) {
    while (!es_separador(*pt)) tok.texto[n++] = *pt++;
    tok.texto[n] = 0;
    tok.tipo = kNumero;
  } else if (isalpha(*pt)) {
    while (isalpha(*pt) || isdigit(*pt)) tok.texto[n++] = *pt++;
    tok.texto[n] = 0;
    if (!es_separador(*pt)) fallar(0);
    buscar_identificador();
  } else {
    fallar(2);
  }
}

// A number in the decimal syntax of C only: digits, a point and digits, an
// exponent of digits (a sign would have ended the token). Hexadecimal forms
// and the like, which the host's conversion would also take, are not numbers.
long_double convertir_numero(const char* texto) {
  const char* p = texto;
  while (isdigit(*p)) ++p;
  if (*p == '.')
    for (++p; isdigit(*p); ++p) {
    }
  if (*p == 'e' || *p == 'E') {
    const char* exponente = ++p;
    while (isdigit(*p)) ++p;
    if (p == exponente) fallar(4);
  }
  if (*p) fallar(4);
  // The text is a whole number of that syntax, so strtod takes all of it.
  const double d = strtod(texto, nullptr);
  if (d == HUGE_VAL) fallar(18);  // "1e400": beyond the double range
  return d;
}

void calcular_operandos(char operador, long_double* a, const long_double* b) {
  switch (operador) {
    case '+':
      *a = *a + *b;
      break;
    case '-':
      *a = *a - *b;
      break;
    case '*':
      *a = *a * *b;
      break;
    case '/':
      if (*b == 0) fallar(17);
      *a = *a / *b;
      break;
    case '\\':
      *a = fmod(en_double(*a), en_double(*b));
      break;
    case '^':
      *a = pow(en_double(*a), en_double(*b));
      break;
    default:
      fallar(11);
  }
  check_fp_exceptions();
}

void factorial(long_double* valor) {
  const double d = en_double(*valor);
  if (*valor < 0 || ceil(d) != floor(d)) fallar(19);
  if (*valor == 0) {
    *valor = 1;
    return;
  }
  // Each product is checked: past the long double range the loop stops at
  // once, even where the factor no longer goes down (above 2^64, k - 1 == k).
  for (long_double k = *valor - 1; k >= 2; k = k - 1) {
    *valor = *valor * k;
    check_fp_exceptions();
  }
}

void calcular_funcion(int16_t posicion, long_double x[2]) {
  const long_double a = x[0], b = x[1];
  long_double& r = x[0];
  // clang-format off
  switch (posicion) {
    case 0: r = fabs(en_double(a)); break;
    case 1: r = acos(en_double(a)); break;
    case 2: r = asin(en_double(a)); break;
    case 3: r = atan(en_double(a)); break;
    case 4: r = cos(en_double(a)); break;
    case 5: r = sin(en_double(a)); break;
    case 6: r = cosh(en_double(a)); break;
    case 7: r = sinh(en_double(a)); break;
    case 8: r = tan(en_double(a)); break;
    case 9: r = tanh(en_double(a)); break;
    case 10: r = log(en_double(a)); break;
    case 11: r = log10(en_double(a)); break;
    case 12: r = long_double(log10(en_double(a))) / log10(en_double(b)); break;
    case 13: r = exp(en_double(a)); break;
    case 14: r = a * a; break;
    case 15: r = sqrt(en_double(a)); break;
    case 16: r = pow(en_double(a), en_double(b)); break;
    // Truncated in floating point: no integer conversion to overflow.
    case 17: r = pow(10.0, std::trunc(en_double(a))); break;
    case 18: r = b > a ? b : a; break;
    case 19: r = b < a ? b : a; break;
    case 20: r = hypot(en_double(a), en_double(b)); break;
    case 21: r = a > 0 ? 1 : a < 0 ? -1 : 0; break;
    case 22: r = 1 / long_double(cos(en_double(a))); break;
    case 23: r = 1 / long_double(sin(en_double(a))); break;
    case 24: factorial(&r); break;
    case 25: r = a * 0.017453292519943295L; break;
    case 26: r = 1 / long_double(tan(en_double(a))); break;
    case 27: r = acos(en_double(1 / a)); break;
    case 28: r = asin(en_double(1 / a)); break;
    case 29: r = atan(en_double(1 / a)); break;
    case 30: r = 1 / long_double(tanh(en_double(a))); break;
    case 31: r = 1 / long_double(cosh(en_double(a))); break;
    case 32: r = 1 / long_double(sinh(en_double(a))); break;
    case 33: r = fmod(en_double(a), en_double(b)); break;
    default: fallar(11);
  }
  // clang-format on
  check_fp_exceptions();
}

void expresion(long_double* valor);

// The call of a function: its own arguments, apart from those of any call
// around it.
void llamar_funcion(long_double* valor) {
  const uint8_t codigo = uint8_t(tok.valor);
  const int16_t posicion = codigo & 0x3F;
  const int16_t argumentos = codigo >> 6;
  obtener_token();
  if (tok.tipo != kAbrir) fallar(7);
  obtener_token();
  if (tok.tipo == kCerrar) fallar(13);
  long_double x[2] = {0, 0};
  expresion(&x[0]);
  for (int16_t k = 1; k < argumentos; ++k) {
    if (tok.tipo != kComa) fallar(8);
    obtener_token();
    expresion(&x[k]);
  }
  if (tok.tipo == kComa) fallar(9);
  if (tok.tipo != kCerrar) fallar(10);
  calcular_funcion(posicion, x);
  *valor = x[0];
}

void elemento(long_double* valor) {
  switch (tok.tipo) {
    case kAditivo:
    case kMultiplicativo:
    case kPotencia:
    case kPostfijo:
      fallar(5);
    case kCerrar:
      fallar(3);
    case kFin:
      fallar(0);
    case kNumero:
      *valor = convertir_numero(tok.texto);
      break;
    case kConstante:
      *valor = tok.valor;
      break;
    case kAbrir:
      obtener_token();
      if (tok.tipo == kCerrar) fallar(15);
      expresion(valor);
      if (tok.tipo != kCerrar) fallar(3);
      break;
    case kFuncion:
      llamar_funcion(valor);
      break;
    default:
      fallar(11);
  }
  obtener_token();
  // An operand right after an operand.
  if (tok.tipo == kNumero || tok.tipo == kAbrir || tok.tipo == kConstante || tok.tipo == kFuncion) fallar(0);
}

void factorpot(long_double* valor) {
  elemento(valor);
  while (tok.tipo == kPostfijo) {
    if (tok.texto[0] == '!') {
      factorial(valor);
    } else {
      *valor = *valor / 100;
      check_fp_exceptions();
    }
    obtener_token();
  }
  switch (tok.tipo) {
    case kAditivo:
    case kMultiplicativo:
    case kPotencia:
    case kCerrar:
    case kComa:
    case kFin:
      return;
    default:
      fallar(0);
  }
}

void factor(long_double* valor) {
  factorpot(valor);
  if (tok.tipo == kPotencia) {
    obtener_token();
    long_double exponente;
    factor(&exponente);
    calcular_operandos('^', valor, &exponente);
  }
}

void termino(long_double* valor) {
  factor(valor);
  while (tok.tipo == kMultiplicativo) {
    const char operador = tok.texto[0];
    obtener_token();
    long_double otro;
    factor(&otro);
    calcular_operandos(operador, valor, &otro);
  }
}

void expresion(long_double* valor) {
  char signo = '+';
  if (tok.tipo == kAditivo) {
    signo = tok.texto[0];
    obtener_token();
  }
  termino(valor);
  if (signo == '-') *valor = -*valor;
  while (tok.tipo == kAditivo) {
    const char operador = tok.texto[0];
    obtener_token();
    long_double otro;
    termino(&otro);
    calcular_operandos(operador, valor, &otro);
  }
}

void evaluar_expresion(const char* texto, long_double* resultado) {
  signal(SIGFPE, error_overflow);
  set_matherr(matherr);
  _clear87();
  pt = texto;
  *resultado = 0;
  obtener_token();
  if (tok.tipo == kFin) fallar(1);
  expresion(resultado);
  if (tok.tipo == kCerrar) fallar(3);
  if (tok.tipo == kComa) fallar(12);
}

[[noreturn]] void error(int16_t numero) {
  cprintf("** ERROR: %s", mensaje_de_error(numero));
  getkey();
  exit(1);
}

// ================================================================ maze

// Milliseconds after each move; kept from one maze to the next. The arrows
// change it within 0 and kMsMaximo: three digits keep the status line off
// the screen's last cell, and a move never waits long.
int16_t ms = 100;
constexpr int16_t kMsMaximo = 999;

struct nodo_pila {
  int16_t x, y;
  nodo_pila* siguiente;
};
using pila = nodo_pila*;

void crear_nodo_pila(nodo_pila** nodo) {
  *nodo = static_cast<nodo_pila*>(malloc(sizeof(nodo_pila)));
  if (*nodo) return;
  gotoxy(1, 25);
  cprintf("%-79s", "\nERROR: Memoria insuficiente.");
  _setcursortype(_NORMALCURSOR);
  exit(1);
}

void inicializar_pila(pila* p) { *p = nullptr; }

bool pila_vacia(pila p) { return p == nullptr; }

void apilar(pila* p, int16_t x, int16_t y) {
  nodo_pila* nodo;
  crear_nodo_pila(&nodo);
  nodo->x = x;
  nodo->y = y;
  nodo->siguiente = *p;
  *p = nodo;
}

void desapilar(pila* p, int16_t* x, int16_t* y) {
  nodo_pila* nodo = *p;
  *x = nodo->x;
  *y = nodo->y;
  *p = nodo->siguiente;
  free(nodo);
}

void liberar_pila(pila* p) {
  while (*p) {
    nodo_pila* siguiente = (*p)->siguiente;
    free(*p);
    *p = siguiente;
  }
}

constexpr uint8_t kBloque = 219;

void escribir_estado(int16_t x, int16_t y) {
  textcolor(WHITE);
  gotoxy(1, 25);
  cprintf("Posición: (%02d,%02d); Milisegundos entre movimientos (cambiar: %c%c): %03d; ESC salir", x, y, 27,
          26, ms);
}

void escribir_laberinto(tipo_laberinto laberinto, int16_t x, int16_t y) {
  clrscr();
  for (int16_t fila = 1; fila <= 24; ++fila) {
    gotoxy(1, fila);
    for (int16_t columna = 1; columna <= 80; ++columna) {
      const tipo_posicion celda = laberinto[fila][columna];
      const bool borde = fila == 1 || fila == 24 || columna == 1 || columna == 80;
      textcolor(celda == kSalida ? YELLOW : borde ? LIGHTCYAN : celda == kMuro ? BLUE : YELLOW);
      putch(kBloque);
    }
  }
  escribir_estado(x, y);
}

void hacer_movimiento(int16_t x, int16_t y, int16_t color) {
  while (kbhit()) {
    const int tecla = getkey();
    if (tecla == kEsc) {
      _setcursortype(_NORMALCURSOR);
      exit(0);
    }
    if (tecla == kKeyLeft && ms > 0) --ms;
    if (tecla == kKeyRight && ms < kMsMaximo) ++ms;
  }
  gotoxy(x, y);
  textcolor(color);
  putch(kBloque);
  escribir_estado(x, y);
  // At 0 there is no wait at all: the screen is shown at its own pace.
  if (ms > 0) delay(uint16_t(ms));
}

bool transitable(const tipo_laberinto laberinto, int16_t x, int16_t y) {
  return laberinto[y][x] == kLibre || laberinto[y][x] == kSalida;
}

void procesar_posiciones_adyacentes(tipo_laberinto laberinto, int16_t* x, int16_t* y, pila* posiciones,
                                    pila* camino) {
  for (;;) {
    hacer_movimiento(*x, *y, LIGHTRED);
    // Above, below, left, right: the last one pushed is tried first.
    const int16_t vx[] = {*x, *x, int16_t(*x - 1), int16_t(*x + 1)};
    const int16_t vy[] = {int16_t(*y - 1), int16_t(*y + 1), *y, *y};
    bool alguna = false;
    for (int16_t k = 0; k < 4; ++k)
      if (transitable(laberinto, vx[k], vy[k])) {
        apilar(posiciones, vx[k], vy[k]);
        alguna = true;
      }
    if (alguna || pila_vacia(*camino)) return;
    desapilar(camino, x, y);
    hacer_movimiento(*x, *y, RED);
  }
}

// ================================================================ timer

void escribir_tiempo(uint16_t segundos) {
  const int16_t horas = int16_t(segundos / 3600 % 24);
  const int16_t minutos = int16_t(segundos / 60 % 60);
  const int16_t resto = int16_t(segundos % 60);
  if (horas != 0) printf("%d hor%s ", horas, horas == 1 ? "a" : "as");
  if (horas != 0 || minutos != 0) printf("%d minut%s ", minutos, minutos == 1 ? "o" : "os");
  printf("%d segund%s", resto, resto == 1 ? "o" : "os");
}

}  // namespace

// ---------------------------------------------------------------- evaluator

int16_t evaluar(const char* texto, long_double* resultado) {
  char linea[kLargoLinea];
  strncpy(linea, texto, kLargoLinea - 1);
  linea[kLargoLinea - 1] = 0;
  const auto hook = set_matherr(nullptr);
  const auto handler = signal(SIGFPE, SIG_DFL);
  int16_t numero = kSinError;
  try {
    evaluar_expresion(linea, resultado);
  } catch (const fallo_de_evaluacion& f) {
    numero = f.numero;
  }
  set_matherr(hook);
  signal(SIGFPE, handler);
  _clear87();
  return numero;
}

const char* mensaje_de_error(int16_t numero) {
  return numero >= 0 && numero < int16_t(std::size(kMensajes)) ? kMensajes[numero] : kMensajes[11];
}

void prlec12_1() {
  char linea[kLargoLinea];
  printf("\nIntroduce expresión: ");
  if (!gets(linea)) linea[0] = 0;  // end of file: no expression
  long_double resultado;
  const int16_t numero = evaluar(linea, &resultado);
  if (numero != kSinError) error(numero);
  printf("Resultado: %Lg", resultado);
  getkey();
}

// ---------------------------------------------------------------- maze

void formar_laberinto_aleatorio(tipo_laberinto laberinto, int16_t* x, int16_t* y) {
  for (int16_t fila = 1; fila <= 24; ++fila) laberinto[fila][1] = laberinto[fila][80] = kMuro;
  for (int16_t columna = 1; columna <= 80; ++columna) laberinto[1][columna] = laberinto[24][columna] = kMuro;
  for (int16_t fila = 2; fila <= 23; ++fila)
    for (int16_t columna = 2; columna <= 79; ++columna) laberinto[fila][columna] = tipo_posicion(random(2));
  laberinto[random(22) + 2][80] = kSalida;
  laberinto[random(22) + 2][1] = kSalida;
  laberinto[24][random(78) + 2] = kSalida;
  laberinto[1][random(78) + 2] = kSalida;
  do {
    *x = int16_t(random(78) + 2);
    *y = int16_t(random(22) + 2);
  } while (laberinto[*y][*x] != kLibre);
}

bool buscar_salida(tipo_laberinto laberinto, int16_t* x, int16_t* y) {
  pila posiciones, camino;
  inicializar_pila(&posiciones);
  inicializar_pila(&camino);
  bool libre = false, atrapado = false;
  hacer_movimiento(*x, *y, RED);
  do {
    laberinto[*y][*x] = kVisitada;
    apilar(&camino, *x, *y);
    procesar_posiciones_adyacentes(laberinto, x, y, &posiciones, &camino);
    if (pila_vacia(posiciones)) {
      atrapado = true;
    } else {
      do desapilar(&posiciones, x, y);
      while (laberinto[*y][*x] == kVisitada && !pila_vacia(posiciones));
      hacer_movimiento(*x, *y, RED);
      libre = laberinto[*y][*x] == kSalida;
    }
  } while (!libre && !atrapado);
  liberar_pila(&posiciones);
  liberar_pila(&camino);
  gotoxy(1, 25);
  textcolor(WHITE + BLINK);
  cprintf("%-79s", libre ? "ESTOY LIBRE" : "ESTOY ATRAPADO");
  return libre;
}

void prlec12_2() {
  tipo_laberinto laberinto;
  int16_t x, y;
  _setcursortype(_NOCURSOR);
  randomize();
  do {
    formar_laberinto_aleatorio(laberinto, &x, &y);
    escribir_laberinto(laberinto, x, y);
    buscar_salida(laberinto, &x, &y);
  } while (getkey() != kEsc);
  _setcursortype(_NORMALCURSOR);
}

// ---------------------------------------------------------------- timer

void ejecutar(const char* orden) {
  const time_t antes = time(nullptr);
  const int16_t resultado = int16_t(system(orden));
  const time_t despues = time(nullptr);
  if (resultado == -1) {
    printf("\nError al intentar ejecutar el programa \"%s\".", orden);
    return;
  }
  // Whole seconds, counted in 16 bits as the old program did.
  const uint16_t segundos = uint16_t(int64_t(difftime(despues, antes)));
  printf("\nTiempo empleado en la ejecución del programa \"%s\":\n", orden);
  escribir_tiempo(segundos);
}

void prlec12_3() {
  char orden[kLargoLinea] = "";
  printf("\nIntroduce nombre de programa a ejecutar: ");
  do
    if (!gets(orden)) orden[0] = 0;  // end of file counts as an empty line
  while (orden[0] == 0);
  ejecutar(orden);
  getkey();
}

const LessonPrograms programas{Runner::democ, 12, {prlec12_1, prlec12_2, prlec12_3}};

}  // namespace magiro::prl12c
