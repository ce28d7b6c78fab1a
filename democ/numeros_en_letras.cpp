// Lesson 7's numbers in Spanish words. The zero and one tests of the scale
// windows look at the digits themselves, never at a computed value, so that
// windows of any width are judged exactly.
#include "numeros_en_letras.hpp"

#include "dos/lesson.hpp"

namespace magiro::numeros_en_letras {

// Holds digit values 0 to 9, not characters. These three variables are shared by the naming
// functions, so one number is named at a time, and preparar_cifras must run before its digits are
// read.
int16_t tabnum[kMaximoDigitos];
int16_t numdigitos;
char nomnum[kLongitudNombre];

namespace {

// Slot 1 is set before each use: UN, UNO or UNA.
const char* tabnom[21] = {
    "",         "",        "DOS ",       "TRES ",       "CUATRO ",    "CINCO ",      "SEIS ",
    "SIETE ",   "OCHO ",   "NUEVE ",     "DIEZ ",       "ONCE ",      "DOCE ",       "TRECE ",
    "CATORCE ", "QUINCE ", "DIECISEIS ", "DIECISIETE ", "DIECIOCHO ", "DIECINUEVE ", "VEINTE "};
// Entries 0 and 1 are never read.
const char* const tabdec[10] = {"",           "",         "VEINTI",   "TREINTA ", "CUARENTA ",
                                "CINCUENTA ", "SESENTA ", "SETENTA ", "OCHENTA ", "NOVENTA "};
// Entry 0 is empty so that a hundreds digit of 0 adds nothing. Entry 1 serves 101 to 199; exactly
// 100 is handled apart as CIEN.
const char* const tabcenmasc[10] = {"",
                                    "CIENTO ",
                                    "DOSCIENTOS ",
                                    "TRESCIENTOS ",
                                    "CUATROCIENTOS ",
                                    "QUINIENTOS ",
                                    "SEISCIENTOS ",
                                    "SETECIENTOS ",
                                    "OCHOCIENTOS ",
                                    "NOVECIENTOS "};
const char* const tabcenfem[10] = {"",
                                   "CIENTO ",
                                   "DOSCIENTAS ",
                                   "TRESCIENTAS ",
                                   "CUATROCIENTAS ",
                                   "QUINIENTAS ",
                                   "SEISCIENTAS ",
                                   "SETECIENTAS ",
                                   "OCHOCIENTAS ",
                                   "NOVECIENTAS "};

// The scale words by window width: 12, 18, 24, 30, 36.
struct Escala {
  // The singular carries its own UN, while the plural follows a count already named.
  const char* singular;
  const char* plural;
};
constexpr Escala kEscalas[] = {{"UN MILLON ", "MILLONES "},
                               {"UN BILLON ", "BILLONES "},
                               {"UN TRILLON ", "TRILLONES "},
                               {"UN CUATRILLON ", "CUATRILLONES "},
                               {"UN QUINTILLON ", "QUINTILLONES "}};
// ancho must be a multiple of 6 from 12 to 36: 12 gives entry 0 and 36 gives entry 4.
const Escala& escala(int16_t ancho) { return kEscalas[ancho / 6 - 2]; }

constexpr char kCero[] = "CERO";
constexpr char kNingunNumero[] = "NO SE HA INTRODUCIDO NINGUN NUMERO";
constexpr char kDemasiadoLargo[] = "NUMERO DEMASIADO LARGO";

// strcat that never runs past nomnum.
void aniadir(const char* palabra) {
  const size_t hay = strlen(nomnum);
  // One byte is kept for the terminator. A word that does not fit is cut to the room left.
  const size_t cabe = sizeof nomnum - 1 - hay;
  const size_t largo = strlen(palabra);
  const size_t n = largo < cabe ? largo : cabe;
  memcpy(nomnum + hay, palabra, n);
  nomnum[hay + n] = 0;
}

bool ceros(int16_t posicion, int16_t cifras) {
  for (int16_t i = 0; i < cifras; ++i)
    if (tabnum[posicion + i] != 0) return false;
  return true;
}

// The two programs differ only in how they write zero and no number at all.
void obtener_nombre(int16_t* posicion, char genero, int16_t grupos, bool palabras_sueltas) {
  if (grupos > 12) {
    // Replaces what was already in nomnum, a sign included, instead of being appended. This test
    // comes first because preparar_cifras has put no digits in tabnum for such a count.
    strcpy(nomnum, kDemasiadoLargo);
    return;
  }
  if (grupos == 0) {
    aniadir(kNingunNumero);
    if (palabras_sueltas) aniadir(" ");
  } else if (grupos == 1) {
    // Zero gets a word only as the whole of a number or piece; zero groups inside a longer number
    // are passed over in silence.
    if (ceros(*posicion, 3)) {
      aniadir(kCero);
      if (palabras_sueltas) aniadir(" ");
      *posicion = int16_t(*posicion + 3);
    } else {
      nombre_de_numero_de_tres_cifras(posicion, genero);
    }
  } else if (grupos == 2) {
    nombre_de_numero_de_seis_cifras(posicion, genero);
  } else {
    // Two groups share one scale step: 3 or 4 groups give a width of 12, 5 or 6 give 18, and 11 or
    // 12 give 36. This is the same length that preparar_cifras pads to.
    const int16_t ancho = int16_t((grupos + 1) / 2 * 6);
    nombre_de_numero_de_x_cifras(posicion, genero, ancho, escala(ancho).singular, escala(ancho).plural);
  }
}

}  // namespace

int16_t preparar_cifras(const char* cifras) {
  numdigitos = 0;
  // Tested before the zeros are skipped, which keeps an empty text (0 groups) apart from "000",
  // whose n is also 0 but which counts as one group.
  if (*cifras == 0) return 0;
  while (*cifras == '0') ++cifras;
  const int16_t n = int16_t(strlen(cifras));
  const int16_t grupos = n == 0 ? 1 : int16_t((n + 2) / 3);
  // Leaves before the digits are written, as tabnum has room for 36.
  if (grupos > 12) return grupos;
  // 3 digits stay 3, 4 become 6, and 7 become 12 with five zeros in front. The naming functions
  // rely on their windows starting at these boundaries.
  const int16_t largo = n <= 3 ? 3 : int16_t((n + 5) / 6 * 6);
  for (int16_t i = 0; i < largo - n; ++i) tabnum[i] = 0;
  // The characters must be digits already; nothing is checked here.
  for (int16_t i = 0; i < n; ++i) tabnum[largo - n + i] = int16_t(cifras[i] - '0');
  numdigitos = largo;
  return grupos;
}

// An int16_t holds any value of up to four digits; the callers here ask for two or three.
int16_t numero(int16_t posicion, int16_t cifras) {
  int16_t valor = 0;
  for (int16_t i = 0; i < cifras; ++i) valor = int16_t(valor * 10 + tabnum[posicion + i]);
  return valor;
}

void nombre_de_numero_de_dos_cifras(int16_t posicion, char genero) {
  // UNO only in the number's last group: more digits after this pair make it UN.
  if (genero == 'F')
    tabnom[1] = "UNA ";
  else
    tabnom[1] = numdigitos - posicion > 2 ? "UN " : "UNO ";
  const int16_t valor = numero(posicion, 2);
  // Up to 20 each value has a word of its own, and 0 adds the empty one.
  if (valor <= 20) {
    aniadir(tabnom[valor]);
    return;
  }
  const int16_t decenas = tabnum[posicion], unidades = tabnum[posicion + 1];
  aniadir(tabdec[decenas]);
  // VEINTI joins its unit directly, as in VEINTIDOS, while 35 is TREINTA Y CINCO. A unit of 0 adds
  // neither Y nor a word.
  if (unidades != 0 && decenas != 2) aniadir("Y ");
  aniadir(tabnom[unidades]);
}

void nombre_de_numero_de_tres_cifras(int16_t* posicion, char genero) {
  const int16_t valor = numero(*posicion, 3);
  // CIEN is for 100 alone; 101 goes on as CIENTO UNO. A group of 000 adds nothing, but the
  // position still moves on by 3.
  if (valor == 100) {
    aniadir("CIEN ");
  } else if (valor != 0) {
    const int16_t centenas = tabnum[*posicion];
    // The hundreds test for 'M' and the pair below tests for 'F', so genero must be exactly one of
    // these capitals.
    aniadir(genero == 'M' ? tabcenmasc[centenas] : tabcenfem[centenas]);
    nombre_de_numero_de_dos_cifras(int16_t(*posicion + 1), genero);
  }
  *posicion = int16_t(*posicion + 3);
}

void nombre_de_numero_de_seis_cifras(int16_t* posicion, char genero) {
  if (ceros(*posicion, 3)) {
    *posicion = int16_t(*posicion + 3);
  } else if (ceros(*posicion, 2) && tabnum[*posicion + 2] == 1) {
    // 1000 is MIL alone.
    *posicion = int16_t(*posicion + 3);
    aniadir("MIL ");
  } else {
    nombre_de_numero_de_tres_cifras(posicion, genero);
    aniadir("MIL ");
  }
  // In each branch above the position has moved on by 3, so this names the lower group: 002001
  // gives DOS MIL UNO.
  nombre_de_numero_de_tres_cifras(posicion, genero);
}

void nombre_de_numero_de_x_cifras(int16_t* posicion, char genero, int16_t ancho, const char* singular,
                                  const char* plural) {
  // A window of zeros adds not even its scale word, so a round billion ends after UN BILLON.
  if (ceros(*posicion, ancho)) {
    *posicion = int16_t(*posicion + ancho);
    return;
  }
  if (ceros(*posicion, 6)) {
    *posicion = int16_t(*posicion + 6);
  } else if (ceros(*posicion, 5) && tabnum[*posicion + 5] == 1) {
    *posicion = int16_t(*posicion + 6);
    aniadir(singular);
  } else {
    // A count of millions, billions... is masculine whatever the gender.
    nombre_de_numero_de_seis_cifras(posicion, 'M');
    aniadir(plural);
  }
  // Each call uses up six digits and the last six have no scale word, which ends the recursion.
  // For 2000005 the window is 000002000005: DOS MILLONES from the first half, CINCO from the
  // second.
  const int16_t resto = int16_t(ancho - 6);
  if (resto == 6)
    nombre_de_numero_de_seis_cifras(posicion, genero);
  else
    nombre_de_numero_de_x_cifras(posicion, genero, resto, escala(resto).singular, escala(resto).plural);
}

void obtener_nombre_de_numero(int16_t* posicion, char genero, int16_t grupos) {
  obtener_nombre(posicion, genero, grupos, false);
}

void obtener_nombre_de_num(int16_t* posicion, char genero, int16_t grupos) {
  obtener_nombre(posicion, genero, grupos, true);
}

// The result points to nomnum itself, so the next number named overwrites it.
const char* nombre_de_numero(const char* cifras, char genero) {
  nomnum[0] = 0;
  int16_t posicion = 0;
  const int16_t grupos = preparar_cifras(cifras);
  obtener_nombre_de_numero(&posicion, genero, grupos);
  return nomnum;
}

bool solo_cifras(const char* texto) {
  for (; *texto; ++texto)
    if (!isdigit(*texto)) return false;
  return true;
}

char* comprobar_num(char* texto) {
  if (*texto == 0) return texto;  // nothing typed: named as no number
  // The blanks that strtod would pass over; blanks alone are no number.
  while (isspace(*texto)) ++texto;
  const char* p = texto;
  if (*p == '+' || *p == '-') ++p;
  // Digits on both sides of the point are counted together, so "5." and ".5" are accepted and "."
  // is not.
  int16_t cifras = 0;
  while (isdigit(*p)) ++p, ++cifras;
  if (*p == '.') {
    ++p;
    while (isdigit(*p)) ++p, ++cifras;
  }
  if (cifras == 0) return nullptr;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    // An exponent letter needs at least one digit after it: "2e" and "2e+" are refused.
    if (!isdigit(*p)) return nullptr;
    while (isdigit(*p)) ++p;
  }
  // Anything left over refuses the text, a trailing blank included. The pointer returned lies
  // inside the caller's text.
  return *p == 0 ? texto : nullptr;
}

// The text must have passed comprobar_num, so it has at most one exponent letter. "-2.5e3" gives
// MENOS DOS COMA CINCO POR DIEZ ELEVADO A TRES.
void obtener_num(char* texto, char genero) {
  nomnum[0] = 0;
  char* e = strchr(texto, 'e');
  if (!e) e = strchr(texto, 'E');
  if (!e) {
    obtener_num_sin_exp(texto, genero);
    return;
  }
  *e = 0;
  obtener_num_sin_exp(texto, genero);
  aniadir("POR DIEZ ELEVADO A ");
  // e + 1 still starts the exponent, since only the letter was overwritten. An accepted exponent
  // has no point and is named as one whole piece.
  obtener_num_sin_exp(e + 1, genero);
}

void obtener_num_sin_exp(char* texto, char genero) {
  char* punto = strchr(texto, '.');
  if (!punto) {
    obtener_parte_entera_num(texto, genero);
    return;
  }
  *punto = 0;
  // Each piece fills tabnum and numdigitos afresh, while nomnum keeps growing; the order of these
  // calls is the order of the words.
  obtener_parte_entera_num(texto, genero);
  aniadir("COMA ");
  obtener_parte_entera_num(punto + 1, genero);
}

void obtener_parte_entera_num(char* texto, char genero) {
  if (*texto == '+') {
    aniadir("MAS ");
    ++texto;
  } else if (*texto == '-') {
    aniadir("MENOS ");
    ++texto;
  }
  int16_t posicion = 0;
  // The sign has been stepped over by now, because preparar_cifras would take it for a digit.
  const int16_t grupos = preparar_cifras(texto);
  obtener_nombre_de_num(&posicion, genero, grupos);
}

}  // namespace magiro::numeros_en_letras
