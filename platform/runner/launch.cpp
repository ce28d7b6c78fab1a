// The launch rule of the programs MAGIRO.EXE starts for display.
#include "runner/launch.hpp"

#include <cstdio>
#include <cstdlib>

#include "console/console.hpp"
#include "dos/conio.hpp"
#include "dos/stdio.hpp"
#include "runner/lesson_table.hpp"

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
  start_console();
  dos::textmode(dos::C80);
  dos::textattr(7);
  dos::clrscr();
}

bool accept_lesson_command_line(int argc, char** argv, int16_t lessons,
                                const std::function<int16_t(int16_t)>& program_count, int16_t& lesson,
                                int16_t& program) {
  if (!check_launch_mark(argc, argv, 4)) return false;
  lesson = launch_number(argv[2]);
  program = launch_number(argv[3]);
  // The lesson is checked first, so the program is compared only with the
  // count of a lesson that exists.
  if (lesson < 1 || lesson > lessons || program < 1 || program > program_count(lesson)) {
    refuse_arguments();
    return false;
  }
  prepare_screen();
  return true;
}

void programa_pendiente(int leccion, int programa) {
  dos::printf("El programa %d de la lección %d todavía no está construido en esta versión.\n", programa,
              leccion);
  dos::printf("\nPulsa una tecla para volver.");
  dos::getch();
}

}  // namespace platform
