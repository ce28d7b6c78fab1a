// Runs one of DEMOC's lesson programs on the display the environment
// chooses, with keys typed ahead, and writes how long it ran and how many
// changes it made to the screen (about one per drawing call), whichever way
// it ends: returning, calling exit, or the headless key script running out.
//
//   lesson_graphics_bench RESULT_FILE LESSON PROGRAM [KEY...]
//
// A KEY is a character, or enter, esc, left or right. RESULT_FILE.start is
// created when the program starts, for a driver that types into it later.
// The result is: microseconds, screen changes, and the host's clock (seconds)
// at the start, so that a headless run can be given the same random seed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "core/machine.hpp"
#include "magiro/launch.hpp"
#include "magiro/lessons.hpp"

namespace {

std::chrono::steady_clock::time_point g_start;
std::string g_result;
long long g_start_epoch = 0;

void report() {
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - g_start)
          .count();
  if (FILE* f = std::fopen(g_result.c_str(), "w")) {
    std::fprintf(f, "%lld %llu %lld\n", static_cast<long long>(us),
                 static_cast<unsigned long long>(platform::machine().serial()), g_start_epoch);
    std::fclose(f);
  }
}

int key_code(const char* name) {
  if (!std::strcmp(name, "enter")) return 13;
  if (!std::strcmp(name, "esc")) return 27;
  if (!std::strcmp(name, "left")) return platform::extended_key(75);
  if (!std::strcmp(name, "right")) return platform::extended_key(77);
  return static_cast<unsigned char>(name[0]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s RESULT_FILE LESSON PROGRAM [KEY...]\n", argv[0]);
    return 2;
  }
  const magiro::Entry entry =
      magiro::find_program(magiro::Runner::democ, std::atoi(argv[2]), std::atoi(argv[3]));
  if (!entry) return 2;
  g_result = argv[1];
  platform::prepare_screen();
  for (int i = 4; i < argc; ++i) platform::machine().keys.push_key(key_code(argv[i]));
  // Registered after the display's own handler, so it runs before it.
  std::atexit(report);
  if (FILE* f = std::fopen((g_result + ".start").c_str(), "w")) std::fclose(f);
  g_start_epoch = static_cast<long long>(std::time(nullptr));
  g_start = std::chrono::steady_clock::now();
  entry();
  return 0;
}
