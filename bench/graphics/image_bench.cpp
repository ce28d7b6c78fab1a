// Graphics as pictures for terminals that show images: a new 640x480 page
// at scale 1 and five lines added to it, encoded and written to a
// pseudo-terminal that the benchmark drains, as sixel and as kitty images
// (raw RGB and PNG), each against the time to draw it. First, the encoders
// alone on the page, ours against libsixel's (when built with it) for sixel.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/machine.hpp"
#include "dos/graphics.hpp"
#include "graphics/adapter.hpp"
#include "image_screen.hpp"
#include "kitty.hpp"
#include "page.hpp"
#include "sixel.hpp"

#ifdef MAGIRO_HAVE_LIBSIXEL
#include <sixel/sixel.h>
#endif

using namespace platform::term;
using namespace dos;
using Clock = std::chrono::steady_clock;

namespace {

// The best of the rounds' averages, in seconds per call: with 5 rounds of 20 reps, f runs 100
// times, each round's time is divided by 20 and the smallest of the five is kept. A round slowed
// by other work on the machine therefore doesn't count. The index given to f starts again at 0 in
// each round.
template <typename F>
double best(int rounds, int reps, F f) {
  double b = 1e30;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < reps; ++i) f(i);
    b = std::min(b, std::chrono::duration<double>(Clock::now() - t0).count() / reps);
  }
  return b;
}

// A write to a terminal may take just part of the data, so this goes on from `at` until all of it
// is sent. An error or a zero return drops the rest silently.
void write_all(int fd, const std::string& s) {
  size_t at = 0;
  while (at < s.size()) {
    const ssize_t n = ::write(fd, s.data() + at, s.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

// Five lines of a spiral's next turn: 20 to 60 pixels each.
void five_lines(std::mt19937& rng) {
  // The margins keep both ends on the screen: x stays within 60 - 40 = 20 and 580 + 40 = 620, y
  // within 20 and 460.
  std::uniform_int_distribution<int> x(60, 580), y(60, 420), d(-40, 40);
  for (int i = 0; i < 5; ++i) {
    const int x0 = x(rng), y0 = y(rng);
    dos::setcolor(1 + i);
    dos::line(x0, y0, x0 + d(rng), y0 + d(rng));
  }
}

#ifdef MAGIRO_HAVE_LIBSIXEL
// libsixel hands over its output in pieces; `priv` is the string given to sixel_output_new. Pieces
// are only appended, so the caller must clear the string before each picture.
int append_sixel(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return 0;
}
#endif

}  // namespace

int main() {
  platform::gfx::install_hardware(platform::gfx::Hardware{});
  int gd = DETECT, gm = 0;
  initgraph(&gd, &gm, "");
  if (graphresult() != grOk) return 1;
  const platform::Framebuffer& fb = platform::machine().fb();
  // Holds a pointer to the machine's pixels, not a copy, so the encoders see whatever is drawn
  // later.
  const IndexedView view{fb.pixels.data(), static_cast<size_t>(fb.width), fb.width, fb.height};

  typical_page(0);
  const double t_page = best(5, 20, [](int i) { typical_page(i); });
  // The timing above ended on page 19; page 0 is drawn again so that the encoders all work on the
  // same picture.
  typical_page(0);
  std::string out;
  // Room for 4 MiB up front; clear() keeps it, so the string's growth stays out of the timings up
  // to that size.
  out.reserve(1 << 22);

  std::printf("encoding a new page (640x480, 16 colours), best of 5 rounds:\n");
  SixelEncoder sixel;
  const double t_sixel = best(5, 20, [&](int) {
    out.clear();
    sixel.encode(view, fb.palette, out);
  });
  std::printf("  sixel, ours:       %7.3f ms  %8zu bytes\n", t_sixel * 1e3, out.size());
#ifdef MAGIRO_HAVE_LIBSIXEL
  {
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    sixel_output_new(&output, append_sixel, &out, nullptr);
    sixel_dither_new(&dither, 16, nullptr);
    unsigned char palette[48];
    for (int c = 0; c < 16; ++c) {
      // A palette entry is 0xRRGGBB and the cast keeps the low byte: 0x0000AA gives 0, 0, 170.
      palette[c * 3] = static_cast<unsigned char>(fb.palette[c] >> 16);
      palette[c * 3 + 1] = static_cast<unsigned char>(fb.palette[c] >> 8);
      palette[c * 3 + 2] = static_cast<unsigned char>(fb.palette[c]);
    }
    sixel_dither_set_palette(dither, palette);
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    std::vector<unsigned char> pixels(fb.pixels.begin(), fb.pixels.end());
    const double t_lib = best(5, 20, [&](int) {
      out.clear();
      sixel_encode(pixels.data(), fb.width, fb.height, 8, dither, output);
    });
    std::printf("  sixel, libsixel:   %7.3f ms  %8zu bytes  (libsixel/ours %.1f)\n", t_lib * 1e3, out.size(),
                t_lib / t_sixel);
    sixel_dither_unref(dither);
    sixel_output_unref(output);
  }
#else
  std::printf("  sixel, libsixel:   not built (libsixel-dev missing)\n");
#endif
  for (KittyFormat f : {KittyFormat::Rgb, KittyFormat::Png}) {
    KittyEncoder kitty(f);
    const double t = best(5, 20, [&](int) {
      out.clear();
      kitty.show(view, fb.palette, 1, out);
    });
    std::printf("  kitty, %s:     %7.3f ms  %8zu bytes\n", f == KittyFormat::Rgb ? "raw RGB" : "PNG    ",
                t * 1e3, out.size());
  }

  // A terminal of 80x31 cells of 8x16 pixels: 640x480 at scale 1 (a sixel
  // picture keeps off the last row), drained by a thread of its own.
  int master = -1, slave = -1;
  // Rows, columns, then pixels: 80 x 8 = 640 and 31 x 16 = 496, of which the picture's 480 fill 30
  // rows.
  winsize ws{31, 80, 640, 496};
  if (::openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    std::perror("openpty");
    return 1;
  }
  std::atomic<bool> stop{false};
  // Without a reader the pseudo-terminal's buffer would fill and write_all would block.
  std::thread drain([&] {
    std::vector<char> buf(1 << 16);
    while (!stop.load())
      if (::read(master, buf.data(), buf.size()) <= 0) break;
  });

  std::mt19937 rng(7);
  // Timed alone so that the drawing can be subtracted from t_five below.
  const double t_lines = best(5, 200, [&](int) { five_lines(rng); });
  std::printf("\npresenting on a pseudo-terminal (encoding and writing), best of 5 rounds:\n");
  std::printf("  drawing: a new page %.3f ms, five lines %.4f ms\n", t_page * 1e3, t_lines * 1e3);
  struct Way {
    const char* name;
    ImageProtocol protocol;
    KittyFormat format;
  };
  for (const Way& w : {Way{"sixel        ", ImageProtocol::Sixel, KittyFormat::Rgb},
                       Way{"kitty raw RGB", ImageProtocol::Kitty, KittyFormat::Rgb},
                       Way{"kitty PNG    ", ImageProtocol::Kitty, KittyFormat::Png}}) {
    ImageScreen screen(w.protocol, w.format);
    screen.set_geometry(80, 31, 8, 16);
    const double t_new = best(5, 20,
                              [&](int i) {
                                typical_page(i);
                                // Makes render treat the page as new rather than as a change to
                                // the last one.
                                screen.invalidate();
                                out.clear();
                                screen.render(fb, out);
                                write_all(slave, out);
                              }) -
                         t_page;
    // An untimed frame first, so that the first timed render differs from the screen's last
    // picture by five lines, not by a page.
    typical_page(0);
    out.clear();
    screen.render(fb, out);
    write_all(slave, out);
    size_t bytes = 0;
    const double t_five = best(5, 200,
                               [&](int) {
                                 five_lines(rng);
                                 out.clear();
                                 screen.render(fb, out);
                                 // The size of the last frame alone, not an average.
                                 bytes = out.size();
                                 write_all(slave, out);
                               }) -
                          t_lines;
    std::printf(
        "  %s  new page %7.3f ms (%.2f x drawing; goal <= 2 ms)   five lines %6.3f ms, %6zu bytes "
        "(goal <= 0.3 ms)\n",
        w.name, t_new * 1e3, t_new / t_page, t_five * 1e3, bytes);
  }
  // The order matters: the drain may be blocked in read, where it can't see the flag, and closing
  // the slave ends that read. The master stays open until the thread that reads it has been
  // joined.
  stop.store(true);
  ::close(slave);
  drain.join();
  ::close(master);
  closegraph();
  return 0;
}
