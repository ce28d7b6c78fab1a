// A program for the terminal end-to-end test: it draws a recognisable
// screen, echoes the codes of the keys it reads, can show a graphics frame,
// and ends by return, by exit or by a crash (a signal, a stack overflow, a
// fault in the writer thread), as the test asks.
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/machine.hpp"
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::term_probe {

namespace {

// A runaway recursion: a real stack overflow, not a signal sent.
volatile int g_depth_limit = 1 << 30;
int recurse(int n) {
  volatile char frame[512];
  frame[n % 512] = static_cast<char>(n);
  if (n >= g_depth_limit) return frame[0];
  return recurse(n + 1) + frame[n % 512];
}

// A fault in the terminal's writer thread, found by its name.
void crash_the_writer() {
  DIR* tasks = opendir("/proc/self/task");
  while (dirent* e = tasks ? readdir(tasks) : nullptr) {
    char comm[64] = {};
    const std::string path = std::string("/proc/self/task/") + e->d_name + "/comm";
    if (FILE* f = std::fopen(path.c_str(), "r")) {
      if (!std::fgets(comm, sizeof comm, f)) comm[0] = 0;
      std::fclose(f);
    }
    if (std::strncmp(comm, "magiro-writer", 13) == 0)
      ::syscall(SYS_tgkill, ::getpid(), std::atoi(e->d_name), SIGSEGV);
  }
  if (tasks) closedir(tasks);
}

// Fills the framebuffer as a graphics library would: four coloured bands.
void show_graphics() {
  platform::Machine& m = platform::machine();
  platform::Framebuffer& fb = m.change_fb();
  fb.width = 640;
  fb.height = 480;
  fb.palette = platform::kDosPalette;
  fb.pixels.assign(640 * 480, 0);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) fb.pixels[y * 640 + x] = static_cast<uint8_t>(1 + x / 160);
  m.set_mode(platform::VideoMode::Graphics);
  getch();
  m.set_mode(platform::VideoMode::Text);
  clrscr();
}

}  // namespace

int run(int argc, char** argv) {
  std::string how = argc > 1 ? argv[1] : "return";
  platform::prepare_screen();
  if (how == "keep") {
    // Ends on a key that stays unread, for whoever reads next.
    platform::leave_keys_in_host();
    dos::printf("Esperando una tecla");
    while (!kbhit()) delay(10);
    return 0;
  }
  textattr(0x1E);
  cputs("┌─ Terminal ─┐");
  textattr(0x07);
  dos::printf("\r\n\nAcentos: áéíóú ñÑ ¿¡ ≤≥\n");
  dos::printf("Teclas (q termina):");
  for (;;) {
    int c = getch();
    if (c == 'q') break;
    if (c == 'g') {
      show_graphics();
      dos::printf("Texto de nuevo\n");
      continue;
    }
    if (c == 0)
      dos::printf(" 0+%d", getch());
    else
      dos::printf(" %d", c);
  }
  dos::printf("\nFin.\n");
  if (how == "exit") dos::exit(3);
  if (how == "crash") std::raise(SIGSEGV);
  if (how == "overflow") return recurse(0);
  if (how == "writer-crash") {
    crash_the_writer();
    sleep(3);  // the handler ends the program long before
    std::fputs("the writer's fault was not handled\n", stderr);
  }
  return 0;
}

}  // namespace magiro::term_probe

int main(int argc, char** argv) { return magiro::term_probe::run(argc, argv); }
