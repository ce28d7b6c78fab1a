// Output-heavy work for the display benchmark: scrolling standard output,
// coloured console writes, and a page of pixels written one at a time, as
// the lesson programs do. Writes its own running time (microseconds) to the
// file named by its argument, so that start-up of the display is not counted.
#include <chrono>
#include <fstream>

#include "dos/graphics.hpp"
#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::output_bench {

namespace {

// The pixel page: every pixel of the screen put one at a time.
void pixel_page(int passes) {
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, "");
  for (int p = 0; p < passes; ++p)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) putpixel(x, y, ((x ^ y) + p) & 15);
  closegraph();
}

}  // namespace

int run(int argc, char** argv) {
  if (argc != 2) return 2;
  platform::prepare_screen();
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < 600000; ++i)
    dos::printf("Línea %ld: el caballo salta a la casilla %ld\n", i, i * 7 % 64);
  for (long i = 0; i < 200000; ++i) {
    textattr(static_cast<int>(i % 15 + 1));
    cprintf("%6ld ", i);
  }
  pixel_page(10);
  auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
  std::ofstream(argv[1]) << us << "\n";
  return 0;
}

}  // namespace magiro::output_bench

int main(int argc, char** argv) { return magiro::output_bench::run(argc, argv); }
