// Lesson 4: a multi-way selection on a grade, four loops that read integers
// until a count or a terminating value, and a hexadecimal memory display.
//
// The memory display shows the module's own data space as a small-model DOS
// program had it: 64 KB addressed by a 16-bit offset, holding the module's
// texts and then its table of grade words (16-bit offsets of the words), the
// rest zero. So the texts live in one list here and the programs name them.
#include <array>
#include <iterator>
#include <vector>

#include "dos/lesson.hpp"

namespace magiro::prl4c {
namespace {

namespace texto {
// Holds the module's texts once and uses them in two ways: the programs pass them to printf, and
// the memory display lays the same strings out as bytes. Programs 1 to 5 read integers and keep
// their results in locals, so nothing carries over from one to another. Program 6 builds a 64 KB
// image from the text list and the grade table, then dumps 256 bytes of it from an address the
// user gives. Editing or reordering a text therefore also changes the bytes and offsets that the
// dump shows.
constexpr char calificacion[] = "Introduce una calificación (0-10): ";
constexpr char equivale[] = "\nLa notación numérica %d equivale a la alfabética ";
constexpr char muy_deficiente[] = "MUY DEFICIENTE.";
constexpr char insuficiente[] = "INSUFICIENTE.";
constexpr char suficiente[] = "SUFICIENTE.";
constexpr char bien[] = "BIEN.";
constexpr char notable[] = "NOTABLE.";
constexpr char sobresaliente[] = "SOBRESALIENTE.";
constexpr char incorrecta[] = "NOTA INCORRECTA.";
constexpr char pulsa_return[] = "\n\nPulsa la tecla RETURN para finalizar.";
constexpr char cuantos[] = "\nIntroduce el número de valores a leer: ";
constexpr char introduce_valores[] = "\nIntroduce los %d valores: ";
constexpr char positivos[] = "\nNúmero de valores positivos introducidos: %d.";
constexpr char negativos[] = "\nNúmero de valores negativos introducidos: %d.";
constexpr char nulos[] = "\nNúmero de valores nulos introducidos: %d.";
constexpr char pulsa_tecla[] = "\n\nPulsa cualquier tecla para finalizar.";
constexpr char serie[] = "\nIntroduce una serie de valores terminados en 0: ";
constexpr char ningun_valor[] = "\nNo se ha introducido ningún valor.";
constexpr char mayor_menor[] = "\nMayor valor introducido: %d.\nMenor valor introducido: %d.";
constexpr char introduce_numeros[] = "\nIntroduce %d números: ";
constexpr char inverso[] = "\nNúmeros leídos en orden inverso:";
constexpr char numero[] = " %d";
constexpr char para_terminar[] = "\nPara terminar de introducir notas, escribir nota negativa.\n\n";
constexpr char introduce_nota[] = "Introduce nota %d: ";
constexpr char ninguna_nota[] = "\n\nNo se ha introducido ninguna nota.";
constexpr char media[] = "\n\nMedia de las notas introducidas: %g";
constexpr char pulsa_tecla_tras_media[] = "\n\n\nPulsa cualquier tecla para finalizar.";
constexpr char visualizar[] = "VISUALIZAR MEMORIA.\n\nDirección de comienzo (en hex): ";
constexpr char cabecera_primera[] = "\n%p: ";
constexpr char byte[] = "%02x ";
constexpr char salto[] = "\n";
constexpr char cabecera[] = "%p: ";
}  // namespace texto

// In the order the data space holds them.
// clang-format off
constexpr const char* kTextos[] = {
    texto::calificacion, texto::equivale, texto::muy_deficiente, texto::insuficiente,
    texto::suficiente, texto::bien, texto::notable, texto::sobresaliente,
    texto::incorrecta, texto::pulsa_return, texto::cuantos, texto::introduce_valores,
    texto::positivos, texto::negativos, texto::nulos, texto::pulsa_tecla, texto::serie,
    texto::ningun_valor, texto::mayor_menor, texto::introduce_numeros, texto::inverso,
    texto::numero, texto::para_terminar, texto::introduce_nota, texto::ninguna_nota,
    texto::media, texto::pulsa_tecla_tras_media, texto::visualizar,
    texto::cabecera_primera, texto::byte, texto::salto, texto::cabecera,
};
// clang-format on

constexpr int16_t kNotaMaxima = 10;
// Indexed directly by the grade: 0 to 2, 3 and 4, 5, 6, 7 and 8, then 9 and 10 share a word. The
// entries must be the same pointers as in kTextos, since the image finds each word's offset by
// comparing addresses, not characters.
constexpr const char* kPalabraDeNota[kNotaMaxima + 1] = {
    texto::muy_deficiente, texto::muy_deficiente, texto::muy_deficiente, texto::insuficiente,
    texto::insuficiente,   texto::suficiente,     texto::bien,           texto::notable,
    texto::notable,        texto::sobresaliente,  texto::sobresaliente,
};

// One byte for each value of a 16-bit offset, so indexing with a uint16_t cannot leave the vector.
constexpr size_t kTamanoMemoria = 65536;

// Copies the texts one after another from offset 0, noting where each starts, then appends the 11
// grade words as two-byte offsets, 22 bytes in total. The texts must come first because the table
// needs their offsets.
std::vector<uint8_t> imagen_de_datos() {
  std::vector<uint8_t> memoria(kTamanoMemoria, 0);
  std::array<uint16_t, std::size(kTextos)> direccion{};
  size_t libre = 0;
  for (size_t k = 0; k < std::size(kTextos); ++k) {
    direccion[k] = uint16_t(libre);
    // The terminating zero is copied too, so "BIEN." takes 6 bytes and the next text starts right
    // after it.
    const size_t largo = strlen(kTextos[k]) + 1;
    memcpy(&memoria[libre], kTextos[k], largo);
    libre += largo;
  }
  // Near pointers: two bytes, low byte first.
  for (const char* palabra : kPalabraDeNota) {
    size_t k = 0;
    while (kTextos[k] != palabra) ++k;
    memoria[libre++] = uint8_t(direccion[k] & 0xFF);
    memoria[libre++] = uint8_t(direccion[k] >> 8);
  }
  return memoria;
}

}  // namespace

void prlec4_1() {
  printf(texto::calificacion);
  const int16_t nota = read_int();
  printf(texto::equivale, nota);
  // The range is checked before the table is indexed, so a grade such as 11 or -1 gets the error
  // text. The chosen word is itself the format string and so must contain no percent sign.
  printf(nota >= 0 && nota <= kNotaMaxima ? kPalabraDeNota[nota] : texto::incorrecta);
  printf(texto::pulsa_return);
  getchar();
  getchar();
}

void prlec4_2() {
  printf(texto::cuantos);
  const int16_t n = read_int();
  printf(texto::introduce_valores, n);
  int16_t positivos = 0, negativos = 0;
  for (int16_t i = 1; i <= n; ++i) {
    const int16_t valor = read_int();
    if (valor > 0) ++positivos;
    if (valor < 0) ++negativos;
  }
  printf(texto::positivos, positivos);
  printf(texto::negativos, negativos);
  // Zeros are not counted in the loop but derived: 5 values with 2 positive and 1 negative leave
  // 2.
  printf(texto::nulos, int16_t(n - positivos - negativos));
  printf(texto::pulsa_tecla);
  getkey();
}

void prlec4_3() {
  printf(texto::serie);
  int16_t valor = read_int();
  if (valor == 0) {
    printf(texto::ningun_valor);
  } else {
    // Both extremes start from the first value and not from 0, so a series of one sign comes out
    // right: -5, -2, 0 gives -2 as the greatest and -5 as the least. The closing 0 ends the loop
    // before it is compared.
    int16_t mayor = valor, menor = valor;
    while (valor != 0) {
      if (valor > mayor) mayor = valor;
      if (valor < menor) menor = valor;
      valor = read_int();
    }
    printf(texto::mayor_menor, mayor, menor);
  }
  printf(texto::pulsa_tecla);
  getkey();
}

void prlec4_4() {
  constexpr int16_t kCuantos = 10;
  int16_t v[kCuantos];
  printf(texto::introduce_numeros, kCuantos);
  for (int16_t i = 0; i < kCuantos; ++i) v[i] = read_int();
  printf(texto::inverso);
  // The index must be signed, because the loop ends when it reaches -1.
  for (int16_t i = kCuantos - 1; i >= 0; --i) printf(texto::numero, v[i]);
  printf(texto::pulsa_tecla);
  getkey();
}

void prlec4_5() {
  printf(texto::para_terminar);
  printf(texto::introduce_nota, 1);
  int16_t nota = read_int();
  int16_t cuantas = 0, suma = 0;
  // A grade of 0 is counted; a negative one ends the loop without entering the sum or the count.
  while (nota >= 0) {
    ++cuantas;
    suma = int16_t(suma + nota);
    printf(texto::introduce_nota, int16_t(cuantas + 1));
    nota = read_int();
  }
  // Keeps the mean from dividing by zero when the first answer is already negative.
  if (cuantas == 0)
    printf(texto::ninguna_nota);
  else
    printf(texto::media, double(suma) / cuantas);
  printf(texto::pulsa_tecla_tras_media);
  getkey();
}

void prlec4_6() {
  const std::vector<uint8_t> memoria = imagen_de_datos();
  printf(texto::visualizar);
  uint16_t direccion = read_address();
  printf(texto::cabecera_primera, direccion);
  for (int16_t i = 1; i <= 256; ++i) {
    printf(texto::byte, memoria[direccion]);
    // Being 16 bits wide, the address wraps from FFFF to 0000, so a dump started near the top
    // continues at the beginning of the image.
    ++direccion;
    if (i % 16 == 0) {
      printf(texto::salto);
      // Each finished row prints the heading of the next one, and the first heading is printed
      // before the loop. After byte 256 it is left out, or a heading without bytes would follow
      // the 16 rows.
      if (i != 256) printf(texto::cabecera, direccion);
    }
  }
  getkey();
}

const LessonPrograms programas{
    Runner::democ, 4, {prlec4_1, prlec4_2, prlec4_3, prlec4_4, prlec4_5, prlec4_6}};

}  // namespace magiro::prl4c
