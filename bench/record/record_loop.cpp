// The console loop of the knight's tour for the recording benchmark: a
// counter line and a carriage return, then kbhit, three million times. Writes
// its own running time (microseconds) to the file named by its argument.
#include <chrono>
#include <fstream>

#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::record_loop {

int run(const char* result) {
  platform::prepare_screen();
  const auto start = std::chrono::steady_clock::now();
  for (int32_t i = 0; i < 3000000; ++i) {
    printf("Intentos: %ld\r", i);
    if (kbhit()) getkey();
  }
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(result) << us << "\n";
  return 0;
}

}  // namespace magiro::record_loop

int main(int argc, char** argv) { return argc == 2 ? magiro::record_loop::run(argv[1]) : 2; }
