// Lesson 6's string library on character arrays (cadenas.hpp). Lengths and
// positions are counted in host integers, so that a string longer than a
// 16-bit int can hold (35 characters and 32767 blanks in front) is still
// handled whole; results are 16-bit ints as the course's.
#include "cadenas.hpp"

#include "dos/lesson.hpp"

namespace magiro::cadenas {
namespace {

// The count leaves out the terminator, so a buffer for the string needs largo + 1 bytes.
size_t largo(const char cadena[]) {
  size_t n = 0;
  while (cadena[n] != '\0') ++n;
  return n;
}

// Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41). The range test comes first because the same
// step would turn '{' (0x7B) into '[' (0x5B).
char mayuscula(char c) { return c >= 'a' && c <= 'z' ? char(c & ~0x20) : c; }

bool iguales(char a, char b, int16_t ignorar_caso) {
  return ignorar_caso ? mayuscula(a) == mayuscula(b) : a == b;
}

// Where cadena1 and cadena2 stop being equal from the start.
size_t parte_igual(const char cadena1[], const char cadena2[], int16_t ignorar_caso) {
  // Stops at the first difference or at the first terminator: "casa" and "caso" give 3, and so do
  // "sol" and "solar". Callers must look at both characters at that index to know which case they
  // have.
  size_t i = 0;
  while (cadena1[i] != '\0' && cadena2[i] != '\0' && iguales(cadena1[i], cadena2[i], ignorar_caso)) ++i;
  return i;
}

// Whether subcadena matches cadena from its start; '?' matches any one
// character when `patron`. The end of cadena is a difference.
bool coincide_en(const char subcadena[], const char cadena[], bool patron) {
  // Without this test the loop would not run and an empty subcadena would match at every position.
  if (subcadena[0] == '\0') return false;
  for (size_t j = 0; subcadena[j] != '\0'; ++j) {
    // Tested before the comparison, so '?' never stands for the terminator and j never passes the
    // end of cadena.
    if (cadena[j] == '\0') return false;
    if (subcadena[j] != cadena[j] && !(patron && subcadena[j] == '?')) return false;
  }
  return true;
}

// Not-found value for positions inside this file; como_indice turns it into the -1 that callers
// get.
constexpr size_t kNoEsta = SIZE_MAX;

// desde must not be above the length, since cadena[desde] is read at once. When it equals the
// length, that read meets the terminator and the result is kNoEsta.
size_t buscar_desde(const char subcadena[], const char cadena[], size_t desde, bool patron) {
  for (size_t s = desde; cadena[s] != '\0'; ++s)
    if (coincide_en(subcadena, cadena + s, patron)) return s;
  return kNoEsta;
}

// Positions are cut to 16 bits: 32768 comes out as -32768.
int16_t como_indice(size_t s) { return s == kNoEsta ? int16_t(-1) : int16_t(s); }

// Inserts into a work buffer; gives the combined string (to be freed), or
// null when there is no buffer.
char* combinada(const char cadena_fuente[], const char cadena_destino[], int16_t indice_de_comienzo,
                size_t& total) {
  const size_t lf = largo(cadena_fuente), ld = largo(cadena_destino);
  // The sign is tested before the conversion: -1 as a size_t would be huge, and min would then
  // turn an insertion at the front into one at the end.
  const size_t k = indice_de_comienzo < 0 ? 0 : std::min(size_t(indice_de_comienzo), ld);
  total = lf + ld;
  auto* trabajo = static_cast<char*>(calloc(total + 1, 1));
  if (trabajo == nullptr) return nullptr;
  memcpy(trabajo, cadena_destino, k);
  memcpy(trabajo + k, cadena_fuente, lf);
  // Inserting "XY" into "abcd" at 2 copies "ab", then "XY", then "cd"; the + 1 brings the
  // destination's terminator along.
  memcpy(trabajo + k + lf, cadena_destino + k, ld - k + 1);
  return trabajo;
}

}  // namespace

int16_t longitud_de_cadena(const char cadena[]) { return int16_t(largo(cadena)); }

// The destination may not begin inside the source after its first character: the copy would
// overwrite the terminator before reading it and never stop.
void copiar_cadena(const char cadena_fuente[], char cadena_destino[]) {
  size_t i = 0;
  for (; cadena_fuente[i] != '\0'; ++i) cadena_destino[i] = cadena_fuente[i];
  cadena_destino[i] = '\0';
}

int16_t copiar_cadena_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                            int16_t numero_maximo_de_caracteres) {
  if (numero_maximo_de_caracteres <= 0) return 1;
  // One place is kept for the terminator: a maximum of 5 lets 4 characters through.
  const size_t tope = size_t(numero_maximo_de_caracteres - 1);
  size_t i = 0;
  for (; cadena_fuente[i] != '\0' && i < tope; ++i) cadena_destino[i] = cadena_fuente[i];
  cadena_destino[i] = '\0';
  // The source character where the loop stopped tells whether anything was left: with a maximum of
  // 5, "abcd" gives 0 and "abcde" gives 1.
  return cadena_fuente[i] != '\0' ? 1 : 0;
}

// The terminator is copied by the loop condition itself, so no write is needed after it.
void copiar_cadena_rapido(const char cadena_fuente[], char cadena_destino[]) {
  size_t i = 0;
  while ((cadena_destino[i] = cadena_fuente[i]) != '\0') ++i;
}

int16_t copiar_cadena_rapido_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                                   int16_t numero_maximo_de_caracteres) {
  // Without room for the terminator the loop below would have no bound.
  if (numero_maximo_de_caracteres <= 0) return 1;
  const size_t ultimo = size_t(numero_maximo_de_caracteres - 1);
  // The end of the source is tested before the end of the room, so a string that fits exactly
  // gives 0. With a maximum of 5, "abcdef" puts 'e' in slot 4, which the terminator then replaces.
  for (size_t i = 0;; ++i) {
    if ((cadena_destino[i] = cadena_fuente[i]) == '\0') return 0;
    if (i == ultimo) {
      cadena_destino[i] = '\0';
      return 1;
    }
  }
}

// Writing starts on the destination's terminator. The two must be separate strings: appended to
// itself, a string would lose the terminator that ends the copy.
void aniadir_cadena(const char cadena_fuente[], char cadena_destino[]) {
  copiar_cadena_rapido(cadena_fuente, cadena_destino + largo(cadena_destino));
}

int16_t insertar_cadena_con_chequeo_de_indice(const char cadena_fuente[], char cadena_destino[],
                                              int16_t indice_de_comienzo,
                                              int16_t numero_maximo_de_caracteres) {
  // The terminator would go before the array.
  if (numero_maximo_de_caracteres < 0) return 1;
  size_t total;
  char* trabajo = combinada(cadena_fuente, cadena_destino, indice_de_comienzo, total);
  if (trabajo == nullptr) return -1;
  // The maximum leaves out the terminator here, unlike in the copying functions: 5 can write 6
  // bytes.
  const size_t maximo = size_t(numero_maximo_de_caracteres);
  int16_t resultado = 0;
  // The cut falls on the end of the combined string, not on the inserted part: "XYZ" into "abcd"
  // at 1 with a maximum of 5 gives "aXYZb".
  if (total > maximo) {
    memcpy(cadena_destino, trabajo, maximo);
    cadena_destino[maximo] = '\0';
    resultado = 1;
  } else {
    memcpy(cadena_destino, trabajo, total + 1);
  }
  free(trabajo);
  return resultado;
}

// Both strings are read into the work buffer before the destination is written, so they may
// overlap. The destination needs room for both lengths and a terminator; it is unchanged when -1
// is returned.
int16_t insertar_cadena(const char cadena_fuente[], char cadena_destino[], int16_t indice_de_comienzo) {
  size_t total;
  char* trabajo = combinada(cadena_fuente, cadena_destino, indice_de_comienzo, total);
  if (trabajo == nullptr) return -1;
  memcpy(cadena_destino, trabajo, total + 1);
  free(trabajo);
  return 0;
}

void cadena_a_mayuscula(char cadena[]) {
  for (size_t i = 0; cadena[i] != '\0'; ++i) cadena[i] = mayuscula(cadena[i]);
}

void cadena_a_minuscula(char cadena[]) {
  // Setting bit 0x20 is right for letters only; it would turn '@' (0x40) into a grave accent
  // (0x60), hence the range test.
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] >= 'A' && cadena[i] <= 'Z') cadena[i] = char(cadena[i] | 0x20);
}

void invertir_cadena_rapido(char cadena[]) {
  const size_t n = largo(cadena);
  // For an empty string n - 1 would wrap to the largest size_t and the loop would run far outside
  // the array.
  if (n < 2) return;
  // The indices close in from both ends; with an odd length the middle character stays where it
  // is.
  for (size_t i = 0, j = n - 1; i < j; ++i, --j) {
    const char c = cadena[i];
    cadena[i] = cadena[j];
    cadena[j] = c;
  }
}

int16_t invertir_cadena(char cadena[]) {
  const size_t n = largo(cadena);
  auto* trabajo = static_cast<char*>(calloc(n, 1));
  if (trabajo == nullptr) return -1;
  for (size_t i = 0; i < n; ++i) trabajo[i] = cadena[n - 1 - i];
  // Just the n characters are written back; the string's own terminator is still in its place.
  memcpy(cadena, trabajo, n);
  free(trabajo);
  return 0;
}

void intercambiar_cadenas_rapido(char cadena1[], char cadena2[]) {
  size_t i = 0;
  for (; cadena1[i] != '\0' && cadena2[i] != '\0'; ++i) {
    const char c = cadena1[i];
    cadena1[i] = cadena2[i];
    cadena2[i] = c;
  }
  // The rest of the longer one moves across; both end where they should.
  char* larga = cadena1[i] != '\0' ? cadena1 : cadena2;
  // With "sol" and "lunar" the loop leaves "lun" and "solar". The rest "ar" goes to the shorter
  // one, giving "lunar", and the longer one is cut at 3, giving "sol".
  char* corta = larga == cadena1 ? cadena2 : cadena1;
  // Equal lengths: the loop has already exchanged everything.
  if (larga[i] == '\0') return;
  size_t j = i;
  for (; larga[j] != '\0'; ++j) corta[j] = larga[j];
  corta[j] = '\0';
  larga[i] = '\0';
}

int16_t intercambiar_cadenas(char cadena1[], char cadena2[], int16_t tamanio1, int16_t tamanio2) {
  const int32_t l1 = int32_t(largo(cadena1)), l2 = int32_t(largo(cadena2));
  // A length equal to the other array's size is refused too, because the terminator needs a byte.
  // Both tests come before the exchange, so a refusal changes neither string.
  if (l1 >= tamanio2 || l2 >= tamanio1) return 1;
  intercambiar_cadenas_rapido(cadena1, cadena2);
  return 0;
}

int16_t rellenar_cadena_rapido(char cadena[], int16_t numero_de_blancos) {
  // A negative count would make the work buffer smaller than the string.
  if (numero_de_blancos < 0) return 1;
  const size_t n = largo(cadena), blancos = size_t(numero_de_blancos);
  auto* trabajo = static_cast<char*>(calloc(n + blancos + 1, 1));
  if (trabajo == nullptr) return -1;
  memset(trabajo, ' ', blancos);
  // The string is moved through the buffer because its new place overlaps the old one; n + 1 takes
  // the terminator with it.
  memcpy(trabajo + blancos, cadena, n + 1);
  memcpy(cadena, trabajo, n + blancos + 1);
  free(trabajo);
  return 0;
}

int16_t rellenar_cadena(char cadena[], int16_t numero_de_blancos, int16_t numero_maximo_de_caracteres) {
  if (numero_de_blancos < 0) return 1;
  // The sum is made in 32 bits: 30000 + 10000 would be negative in 16 and pass the test. A string
  // of 7 with 3 blanks needs a maximum of at least 11.
  if (int32_t(largo(cadena)) + numero_de_blancos >= numero_maximo_de_caracteres) return 1;
  return rellenar_cadena_rapido(cadena, numero_de_blancos);
}

int16_t contar_caracter_en_cadena(const char cadena[], char caracter) {
  // Counted unsigned, so passing 32767 is no signed overflow; 40000 matches are returned as
  // -25536.
  uint16_t veces = 0;
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] == caracter) ++veces;
  return int16_t(veces);
}

int16_t quitar_caracter_de_cadena(char cadena[], char caracter1) {
  const size_t n = largo(cadena);
  auto* trabajo = static_cast<char*>(calloc(n + 1, 1));
  if (trabajo == nullptr) return -1;
  size_t j = 0;
  for (size_t i = 0; i < n; ++i)
    if (cadena[i] != caracter1) trabajo[j++] = cadena[i];
  trabajo[j] = '\0';
  // j is the new length, never above n, so the result fits where the string was: "banana" without
  // 'a' copies "bnn" and its terminator.
  memcpy(cadena, trabajo, j + 1);
  free(trabajo);
  return 0;
}

int16_t indice_de_caracter_en_cadena(const char cadena[], char caracter1) {
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] == caracter1) return int16_t(i);
  return -1;
}

// Scans forward to the end and keeps the latest match, so it needs no length beforehand.
int16_t indice_de_caracter_mas_a_la_derecha_en_cadena(const char cadena[], char caracter1) {
  int16_t ultimo = -1;
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] == caracter1) ultimo = int16_t(i);
  return ultimo;
}

// With '\0' as caracter_destino the string ends at its first match, though the loop goes on to the
// old terminator.
void reemplazar_caracter_en_cadena(char cadena[], char caracter_fuente, char caracter_destino) {
  if (caracter_fuente == caracter_destino) return;
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] == caracter_fuente) cadena[i] = caracter_destino;
}

int16_t llenar_cadena(char cadena[], int16_t caracter, int16_t contador,
                      int16_t numero_maximo_de_caracteres) {
  // A negative count would put the terminator before the array.
  if (contador < 0 || int32_t(contador) + 1 > numero_maximo_de_caracteres) return 1;
  // Only the low byte of caracter is used. A contador of 0 writes no character and leaves an empty
  // string.
  memset(cadena, char(caracter), size_t(contador));
  cadena[contador] = '\0';
  return 0;
}

int16_t primer_caracter_no_blanco_en_cadena(const char cadena[]) {
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] != ' ' && cadena[i] != '\t') return int16_t(i);
  return -1;
}

// For "  a b " this gives 4 and the function above gives 2; an empty or wholly blank string gives
// -1 in both.
int16_t ultimo_caracter_no_blanco_en_cadena(const char cadena[]) {
  int16_t ultimo = -1;
  for (size_t i = 0; cadena[i] != '\0'; ++i)
    if (cadena[i] != ' ' && cadena[i] != '\t') ultimo = int16_t(i);
  return ultimo;
}

int16_t cadenas_iguales(const char cadena1[], const char cadena2[], int16_t ignorar_caso) {
  const size_t i = parte_igual(cadena1, cadena2, ignorar_caso);
  return cadena1[i] == '\0' && cadena2[i] == '\0' ? 1 : 0;
}

int16_t primera_diferencia_de_cadenas(const char cadena1[], const char cadena2[], int16_t ignorar_caso) {
  const size_t i = parte_igual(cadena1, cadena2, ignorar_caso);
  // When one string begins the other, the index is the shorter length: "sol" and "solar" give 3.
  return cadena1[i] == '\0' && cadena2[i] == '\0' ? int16_t(-1) : int16_t(i);
}

int16_t comparar_cadenas(const char cadena1[], const char cadena2[], int16_t ignorar_caso) {
  const size_t i = parte_igual(cadena1, cadena2, ignorar_caso);
  if (cadena1[i] != '\0' && cadena2[i] != '\0') {
    // parte_igual gives just a position, so case is converted again here; it can change the order,
    // as 'a' is above '_' but 'A' is below it.
    const char a = ignorar_caso ? mayuscula(cadena1[i]) : cadena1[i];
    const char b = ignorar_caso ? mayuscula(cadena2[i]) : cadena2[i];
    // The two characters cannot be equal here, or parte_igual would have gone on.
    return a > b ? 1 : 2;
  }
  if (cadena1[i] == '\0' && cadena2[i] == '\0') return 0;
  // The string that ends first is the lesser: "sol" against "solar" gives 2.
  return cadena1[i] != '\0' ? 1 : 2;
}

int16_t indice_subcadena_en_cadena(const char subcadena[], const char cadena[]) {
  return como_indice(buscar_desde(subcadena, cadena, 0, false));
}

int16_t contador_de_subcadenas_en_cadena(const char subcadena[], const char cadena[]) {
  uint16_t veces = 0;
  // Moves on by one character even after a match, so overlapping ones count: "aa" is in "aaaa" 3
  // times.
  for (size_t s = 0; cadena[s] != '\0'; ++s)
    if (coincide_en(subcadena, cadena + s, false)) ++veces;
  return int16_t(veces);
}

int16_t quitar_subcadena_de_cadena(const char subcadena[], char cadena[]) {
  const size_t s = buscar_desde(subcadena, cadena, 0, false);
  if (s == kNoEsta) return -1;
  char* hueco = cadena + s;
  // At least 1, since an empty subcadena is never found. Each character is therefore read ahead of
  // where it is written, and the tail closes the gap in place: "casado" without "sa" becomes
  // "cado". Later occurrences stay.
  const size_t quitar = largo(subcadena);
  size_t i = 0;
  while ((hueco[i] = hueco[i + quitar]) != '\0') ++i;
  return 0;
}

int16_t indice_proxima_ocurrencia_de_subcadena_en_cadena(const char subcadena[], const char cadena[],
                                                         int16_t indice) {
  const size_t desde = indice < 0 ? 0 : size_t(indice);
  // buscar_desde would otherwise start reading beyond the terminator.
  if (desde > largo(cadena)) return -1;
  return como_indice(buscar_desde(subcadena, cadena, desde, false));
}

int16_t indice_patron_en_cadena(const char subcadena[], const char cadena[]) {
  // "c?sa" is found in "la casa" at 3. There is no way to ask for a literal '?' here.
  return como_indice(buscar_desde(subcadena, cadena, 0, true));
}

}  // namespace magiro::cadenas
