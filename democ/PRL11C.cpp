// Lesson 11: facilities of the system. A non-local jump back to a saved
// point, a listing of the files that match a mask, and calls to DOS and to
// the BIOS through software interrupts that show and change the shape of the
// text cursor.
#include "dos/lesson.hpp"

namespace magiro::prl11c {
namespace {

// The value that the jump takes back to the saved point: setjmp gives it
// there, and the run ends with it as its status.
constexpr int16_t kValorDelSalto = 1;

[[noreturn]] void func(jmp_buf punto) { longjmp(punto, kValorDelSalto); }

// The longest line the console takes, so that no mask is ever cut.
constexpr size_t kLargoMascara = 256;

// The registers, the DOS version and the chosen cursor lines of prlec11_3.
REGS regs;
uint16_t version_dos;
int16_t ch1, ch2;

void posicionar(int16_t columna, int16_t fila) {
  regs.h.ah = 2;
  regs.h.bh = 0;
  regs.h.dh = uint8_t(fila);
  regs.h.dl = uint8_t(columna);
  int86(0x10, &regs, &regs);
}

void borrar_ventana(int16_t izquierda, int16_t arriba, int16_t derecha, int16_t abajo) {
  regs.h.ah = 6;
  regs.h.al = 0;
  regs.h.bh = 7;
  regs.h.cl = uint8_t(izquierda);
  regs.h.ch = uint8_t(arriba);
  regs.h.dl = uint8_t(derecha);
  regs.h.dh = uint8_t(abajo);
  int86(0x10, &regs, &regs);
}

void borrar_pantalla() {
  borrar_ventana(0, 0, 80, 25);
  posicionar(0, 0);
}

void leer_version_dos() { version_dos = uint16_t(bdos(0x30, 0, 0)); }

void escribir_version_dos() {
  printf("\nVersión corriente del DOS: %d.%d\n", version_dos & 0xFF, version_dos >> 8);
}

uint8_t leer_caracter() {
  regs.h.ah = 0;
  int86(0x16, &regs, &regs);
  return regs.h.al;
}

void escribir_caracter(uint8_t c) {
  regs.h.ah = 9;
  regs.h.al = c;
  regs.h.bh = 0;
  regs.h.bl = 7;
  regs.x.cx = 1;
  int86(0x10, &regs, &regs);
}

void leer_posicion_del_cursor() {
  regs.h.ah = 3;
  regs.h.bh = 0;
  int86(0x10, &regs, &regs);
}

void escribir_posicion_del_cursor() {
  printf("\nlínea de comienzo del cursor: %d", regs.h.ch);
  printf("\nlínea de final de cursor: %d", regs.h.cl);
}

// Keys other than the digits 0 to 7 are ignored; the digit is echoed where
// the cursor stands.
int16_t leer_linea_del_cursor() {
  uint8_t c;
  do c = leer_caracter();
  while (c < '0' || c > '7');
  escribir_caracter(c);
  return int16_t(c - 48);
}

void preguntar_posicion_del_cursor() {
  printf("\n\n\nIntroduzca línea de comienzo del cursor [0-7]: ");
  ch1 = leer_linea_del_cursor();
  printf("\nIntroduzca línea de final del cursor [0-7]: ");
  ch2 = leer_linea_del_cursor();
}

void fijar_posicion_del_cursor() {
  regs.h.ah = 1;
  regs.h.ch = uint8_t(ch1);
  regs.h.cl = uint8_t(ch2);
  int86(0x10, &regs, &regs);
}

}  // namespace

void prlec11_1() {
  jmp_buf punto;
  printf("1 ");
  if (setjmp(punto) != 0) {  // back from func, with kValorDelSalto
    printf("3 ");
    getkey();
    exit(kValorDelSalto);
  }
  printf("2 ");
  func(punto);
}

void prlec11_2() {
  char mascara[kLargoMascara];
  ffblk fichero;
  clrscr();
  printf("Introduce máscara de ficheros a listar: ");
  if (!gets(mascara)) mascara[0] = 0;  // end of file: no mask, nothing found
  for (int16_t hecho = int16_t(findfirst(mascara, &fichero, 0)); hecho == 0;
       hecho = int16_t(findnext(&fichero)))
    printf("\n%-13s %9lu", fichero.ff_name, fichero.ff_fsize);
  printf("\n");
  getkey();
}

void prlec11_3() {
  borrar_pantalla();
  leer_version_dos();
  escribir_version_dos();
  do {
    leer_posicion_del_cursor();
    escribir_posicion_del_cursor();
    preguntar_posicion_del_cursor();
    fijar_posicion_del_cursor();
    printf("\n\nPulsa ESC para salir o cualquier otra tecla para continuar");
  } while (leer_caracter() != kEsc);
}

const LessonPrograms programas{Runner::democ, 11, {prlec11_1, prlec11_2, prlec11_3}};

}  // namespace magiro::prl11c
