// The graphics hot paths in one run, as ratios and rates: a full-screen bar
// against memset of the same bytes, floodfill of a large irregular region,
// and short random lines. The machine has no display while these run, so
// only the drawing is measured. Last, a typical page (a spiral of the title
// screen with its texts) is drawn and, when the terminal display can run
// (a tty), presented, to compare the two costs.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "core/display.hpp"
#include "core/machine.hpp"
#include "display/terminal.hpp"
#include "dos/graphics.hpp"
#include "graphics/adapter.hpp"
#include "page.hpp"
#include "runtime/settings.hpp"

using namespace dos;
using Clock = std::chrono::steady_clock;

namespace {

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Best of `rounds` timings of `reps` calls of f, in seconds per call.
template <typename F>
double best(int rounds, int reps, F f) {
  double b = 1e30;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < reps; ++i) f(i);
    b = std::min(b, seconds_since(t0) / reps);
  }
  return b;
}

// Walls of the border colour: a maze of random short strokes and rings that
// leaves one large irregular region connected to the seed.
void draw_maze(std::mt19937& rng) {
  setcolor(15);
  std::uniform_int_distribution<int> x(0, 639), y(0, 479), len(-30, 30);
  for (int i = 0; i < 1500; ++i) {
    int a = x(rng), b = y(rng);
    line(a, b, a + len(rng), b + len(rng));
  }
  for (int i = 0; i < 60; ++i) circle(x(rng), y(rng), 4 + x(rng) % 20);
}

// The terminal display's settings as a program reads them; graphics with
// block characters unless asked otherwise (this is the blocks' figure: the
// pictures have image_bench).
platform::TerminalSettings terminal_settings() {
  platform::TerminalSettings t =
      platform::read_settings([](const char* name) -> const char* { return std::getenv(name); }).terminal;
  if (t.graphics.empty()) t.graphics = "blocks";
  return t;
}

}  // namespace

int main() {
  platform::gfx::install_hardware(platform::gfx::Hardware{});
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "");
  if (graphresult() != grOk) return 1;
  const auto& fb = platform::machine().fb();
  const size_t bytes = fb.pixels.size();

  // 1. bar over the whole screen against memset of the same bytes.
  std::vector<uint8_t> plain(bytes);
  volatile uint8_t sink = 0;
  double t_memset = best(7, 200, [&](int i) {
    std::memset(plain.data(), i & 15, bytes);
    sink = sink + plain[i % bytes];
  });
  setfillstyle(SOLID_FILL, 9);
  double t_bar = best(7, 200, [&](int i) {
    setfillstyle(SOLID_FILL, i & 15);
    bar(0, 0, 639, 479);
  });
  std::printf("bar 640x480:      %8.1f us   memset %8.1f us   ratio %.2f (goal <= 2)\n", t_bar * 1e6,
              t_memset * 1e6, t_bar / t_memset);

  // 2. floodfill of a large irregular region.
  std::mt19937 rng(42);
  cleardevice();
  draw_maze(rng);
  std::vector<uint8_t> maze = fb.pixels;
  setfillstyle(SOLID_FILL, 4);
  floodfill(320, 240, 15);
  size_t region = 0;
  for (uint8_t p : fb.pixels) region += p == 4;
  double t_fill = best(7, 20, [&](int i) {
    platform::machine().change_fb().pixels = maze;  // restored outside the fill itself: cost measured below
    setfillstyle(SOLID_FILL, 1 + i % 14);
    floodfill(320, 240, 15);
  });
  double t_copy = best(7, 20, [&](int) { platform::machine().change_fb().pixels = maze; });
  t_fill -= t_copy;
  std::printf("floodfill:        %8zu pixels in %.1f us   %.0f Mpixel/s (goal >= 50)\n", region, t_fill * 1e6,
              region / t_fill / 1e6);

  // 3. short random lines (up to 16 pixels in each axis), all on the screen.
  std::vector<int> pts(4 * 65536);
  std::uniform_int_distribution<int> x(16, 623), y(16, 463), d(-16, 16);
  for (size_t i = 0; i < pts.size(); i += 4) {
    pts[i] = x(rng), pts[i + 1] = y(rng);
    pts[i + 2] = pts[i] + d(rng), pts[i + 3] = pts[i + 1] + d(rng);
  }
  cleardevice();
  double t_line = best(7, 1 << 20, [&](int i) {
    const int* p = &pts[(i & 65535) * 4];
    setcolor(i & 15);
    line(p[0], p[1], p[2], p[3]);
  });
  std::printf("random lines:     %8.1f ns a line   %.1f M lines/s (goal >= 10)\n", t_line * 1e9,
              1e-6 / t_line);

  // 4. a typical page: drawing it, and presenting it on the terminal.
  double t_page = best(5, 20, [&](int i) { typical_page(i); });
  std::printf("typical page:     %8.1f us to draw\n", t_page * 1e6);
  auto& m = platform::machine();
  if (auto term = platform::make_terminal_display(terminal_settings())) {
    m.set_display(std::move(term));
    double t_present = best(5, 20,
                            [&](int i) {
                              typical_page(i);
                              m.present_now();
                            }) -
                       t_page;
    m.shutdown();
    std::printf("terminal present: %8.1f us a changed frame   present/draw %.2f (goal <= 1)\n",
                t_present * 1e6, t_present / t_page);
  } else {
    std::printf("terminal present: not measured (no terminal display in this build, or not on a tty)\n");
  }

  closegraph();
  return sink == 255 ? 0 : 0;
}
