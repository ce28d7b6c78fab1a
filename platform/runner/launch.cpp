// The launch rule of the programs MAGIRO.EXE starts for display, and the
// start of the two runners.
#include "magiro/launch.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/machine.hpp"
#include "dos/conio.hpp"
#include "magiro/lesson_table.hpp"
#include "runtime/start.hpp"

namespace platform {

void refuse_launch() { std::fputs("\nEste programa es ejecutado por el programa MAGIRO.EXE\n", stderr); }

bool check_launch_mark(int argc, char** argv, int expected_argc) {
  if (argc != expected_argc || argv[1][0] != '!') {
    refuse_launch();
    return false;
  }
  return true;
}

int16_t launch_number(const char* arg) {
  // atol of the old 32-bit library: blanks, a sign, digits up to the first
  // other character, wrapping at 32 bits; then the low 16 bits.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(arg);
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10u + static_cast<uint32_t>(*p++ - '0');
  if (negative) v = 0u - v;
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

void refuse_arguments() { std::fputs("\nArgumentos incorrectos.\n", stderr); }

void prepare_screen() {
  start_program();
  dos::textmode(dos::C80);
  dos::textattr(7);
  dos::clrscr();
}

void leave_keys_in_host() { machine().keys_stay_in_host = true; }

int ejecutar_programa(int argc, char** argv, magiro::Runner runner, int16_t lecciones,
                      const int16_t* programas, void (*antes)(int16_t, int16_t)) {
  // A table that the registrations do not fill exactly is a fault of the
  // build, not of the user.
  if (const char* fault = magiro::check_registrations(runner, lecciones, programas); *fault)
    fatal_error(fault);

  if (!check_launch_mark(argc, argv, 4)) return 0;
  const int16_t leccion = launch_number(argv[2]);
  const int16_t programa = launch_number(argv[3]);
  // The lesson is checked first, so the program is compared only with the
  // count of a lesson that exists.
  if (leccion < 1 || leccion > lecciones || programa < 1 || programa > programas[leccion - 1]) {
    refuse_arguments();
    return 0;
  }
  prepare_screen();
  if (antes) antes(leccion, programa);
  magiro::find_program(runner, leccion, programa)();
  return 0;
}

}  // namespace platform
