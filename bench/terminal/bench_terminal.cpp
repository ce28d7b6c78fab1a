// Console throughput with and without the terminal display, ESC latency
// during the loop, and the cost of presenting graphics pages in the
// terminal against the cost of drawing them. The driver runs each case as a
// child process (one machine per process): headless, or the terminal display
// on a pseudo-terminal whose other end this driver drains.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"
#include "dos/graphics.hpp"
#include "dos/stdio.hpp"
#include "magiro/launch.hpp"
#include "renderer.hpp"

namespace magiro::bench_terminal {

namespace {

constexpr int32_t kIterations = 1000000;
constexpr int kPages = 100;

uint64_t now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

void report(const char* line) {
  const char* fd = std::getenv("BENCH_RESULT_FD");
  if (fd) (void)!::write(std::atoi(fd), line, std::strlen(line));
}

// The loop of the knight's tour: a counter line, a carriage return, kbhit.
int child_loop() {
  platform::prepare_screen();
  uint64_t esc_seen = 0;
  report("start\n");  // the driver types ESC a little after this
  const uint64_t t0 = now_us();
  for (int32_t i = 0; i < kIterations; ++i) {
    dos::printf("Intentos: %ld\r", i);
    if (dos::kbhit() && dos::getch() == 27 && !esc_seen) esc_seen = now_us();
  }
  const uint64_t t1 = now_us();
  char line[160];
  std::snprintf(line, sizeof line, "loop %llu %llu %llu\n", (unsigned long long)t0, (unsigned long long)t1,
                (unsigned long long)esc_seen);
  report(line);
  return 0;
}

// A typical page, drawn with the graphics library as the title screen
// draws one: a spiral of 600 segments, a bar with the title in triplex, a
// line in the bitmap font.
void draw_page(int k) {
  using namespace dos;
  cleardevice();
  setcolor(1 + k % 15);
  moveto(320, 240);
  for (int i = 1; i <= 600; ++i) {
    double a = i * (97.3 + k) * 0.017453292519943295, r = i * 0.9;
    lineto(static_cast<int>(320 + r * std::sin(a)), static_cast<int>(240 + r * std::cos(a)));
  }
  setfillstyle(SOLID_FILL, 1 + (k + 3) % 15);
  bar(50, 200, 590, 280);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  setcolor(15);
  outtextxy(320, 235, "MAGIRO DE C/C++");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(320, 479, "Pulsa cualquier tecla");
}

// A few more lines on the page, as a program that draws step by step.
void draw_lines(unsigned seed, int count) {
  unsigned r = seed * 2654435761u + 7;
  for (int i = 0; i < count; ++i) {
    r = r * 1103515245u + 12345u;
    int x = static_cast<int>((r >> 8) % 640);
    r = r * 1103515245u + 12345u;
    int y = static_cast<int>((r >> 8) % 480);
    dos::setcolor(static_cast<int>(1 + (seed + i) % 15));
    dos::line(320, 240, x, y);
  }
}

int child_graphics() {
  platform::prepare_screen();
  platform::Machine& m = platform::machine();
  int gd = dos::DETECT, gm = 0;
  dos::initgraph(&gd, &gm, "");
  if (dos::graphresult() != dos::grOk) return 1;
  // The same frames through a renderer of our own that sends nothing: what
  // presenting costs before the bytes go to the terminal.
  const char* b = std::getenv("MAGIRO_TERMINAL_BLOCKS");
  platform::term::RenderOptions o{platform::term::ColorDepth::TrueColor,
                                  std::strcmp(b, "half") == 0      ? platform::term::BlockMode::Half
                                  : std::strcmp(b, "sextant") == 0 ? platform::term::BlockMode::Sextant
                                                                   : platform::term::BlockMode::Quadrant};
  platform::term::Renderer encoder(o);
  std::string bytes;
  uint64_t draw = 0, present = 0, encode = 0, sent = 0;
  for (int p = 0; p < kPages; ++p) {
    uint64_t t0 = now_us();
    draw_page(p);
    uint64_t t1 = now_us();
    m.present_now();
    uint64_t t2 = now_us();
    bytes.clear();
    encoder.render(m.frame(), bytes);
    encode += now_us() - t2;
    sent += bytes.size();
    present += t2 - t1;
    draw += t1 - t0;
  }
  // Step by step: five more lines on the page, then a frame.
  uint64_t step_draw = 0, step_present = 0;
  for (int p = 0; p < kPages; ++p) {
    uint64_t t0 = now_us();
    draw_lines(static_cast<unsigned>(p), 5);
    uint64_t t1 = now_us();
    m.present_now();
    step_present += now_us() - t1;
    step_draw += t1 - t0;
  }
  dos::closegraph();
  char line[200];
  std::snprintf(line, sizeof line, "graphics %llu %llu %llu %llu %llu %llu\n", (unsigned long long)draw,
                (unsigned long long)present, (unsigned long long)encode, (unsigned long long)sent,
                (unsigned long long)step_draw, (unsigned long long)step_present);
  report(line);
  return 0;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double esc_ms = -1;  // -1: ESC not sent during the loop
  double draw_us = 0, present_us = 0, encode_us = 0, bytes = 0, step_draw_us = 0, step_present_us = 0;
};

// Runs this program as `mode` with the given display; on a pty, drains its
// output and types ESC into it `esc_after_ms` after its loop starts.
Run spawn(const char* self, const char* mode, bool on_pty, const char* blocks = nullptr,
          int esc_after_ms = -1) {
  int result[2];
  if (::pipe(result) != 0) return {};
  int master = -1;
  pid_t pid;
  if (on_pty) {
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    pid = ::forkpty(&master, nullptr, nullptr, &ws);
  } else {
    pid = ::fork();
  }
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(result[0]);
    std::string fd = std::to_string(result[1]);
    ::setenv("BENCH_RESULT_FD", fd.c_str(), 1);
    ::setenv("MAGIRO_DISPLAY", on_pty ? "terminal" : "headless", 1);
    ::setenv("MAGIRO_DUMP", "/dev/null", 1);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("COLORTERM", "truecolor", 1);
    if (blocks) ::setenv("MAGIRO_TERMINAL_BLOCKS", blocks, 1);
    if (!on_pty) {
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0), ::dup2(null, 1);
    }
    ::execl(self, self, mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(result[1]);
  uint64_t started = 0;  // when the child said its loop starts
  uint64_t esc_sent = 0;
  std::string got;
  char buf[65536];
  for (bool open = true; open;) {
    pollfd p[2] = {{result[0], POLLIN, 0}, {master, POLLIN, 0}};
    int r = ::poll(p, on_pty ? 2 : 1, 5);
    if (!started && got.find("start\n") != std::string::npos) started = now_us();
    if (on_pty && esc_after_ms >= 0 && started && !esc_sent &&
        now_us() - started >= static_cast<uint64_t>(esc_after_ms) * 1000) {
      esc_sent = now_us();
      (void)!::write(master, "\x1b", 1);
    }
    if (r <= 0) continue;
    if (on_pty && (p[1].revents & (POLLIN | POLLHUP))) {
      if (::read(master, buf, sizeof buf) <= 0) p[1].fd = -1;
    }
    if (p[0].revents & (POLLIN | POLLHUP)) {
      ssize_t n = ::read(result[0], buf, sizeof buf);
      if (n <= 0)
        open = false;
      else
        got.append(buf, static_cast<size_t>(n));
    }
  }
  // Drain what the child still writes until it exits.
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (on_pty && ::read(master, buf, sizeof buf) < 0) break;
    if (!on_pty) ::usleep(1000);
  }
  ::waitpid(pid, &status, 0);
  ::close(result[0]);
  if (master >= 0) ::close(master);

  Run run;
  unsigned long long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  const size_t at = got.find("loop ");
  const size_t gat = got.find("graphics ");
  if (at != std::string::npos && std::sscanf(got.c_str() + at, "loop %llu %llu %llu", &a, &b, &c) == 3) {
    run.ok = true;
    run.seconds = (b - a) / 1e6;
    if (esc_sent && esc_sent >= a && esc_sent < b && c >= esc_sent) run.esc_ms = (c - esc_sent) / 1000.0;
  } else if (gat != std::string::npos &&
             std::sscanf(got.c_str() + gat, "graphics %llu %llu %llu %llu %llu %llu", &a, &b, &c, &d, &e,
                         &f) == 6) {
    run.step_draw_us = static_cast<double>(e) / kPages;
    run.step_present_us = static_cast<double>(f) / kPages;
    run.ok = true;
    run.draw_us = static_cast<double>(a) / kPages;
    run.present_us = static_cast<double>(b) / kPages;
    run.encode_us = static_cast<double>(c) / kPages;
    run.bytes = static_cast<double>(d) / kPages;
  }
  return run;
}

}  // namespace

int run(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "loop") == 0) return child_loop();
  if (argc > 1 && std::strcmp(argv[1], "graphics") == 0) return child_graphics();

  // Alternate the two displays and keep the best of each, so that a noisy
  // moment of the machine does not decide the ratio.
  double best_headless = 1e9, best_terminal = 1e9, worst_esc = -1;
  bool esc_measured = true;
  for (int round = 0; round < 3; ++round) {
    Run h = spawn(argv[0], "loop", false);
    Run t = spawn(argv[0], "loop", true, nullptr, 30);
    if (!h.ok || !t.ok) {
      std::fprintf(stderr, "a benchmark child failed\n");
      return 1;
    }
    best_headless = std::min(best_headless, h.seconds);
    best_terminal = std::min(best_terminal, t.seconds);
    if (t.esc_ms < 0) esc_measured = false;
    worst_esc = std::max(worst_esc, t.esc_ms);
  }
  const double rh = kIterations / best_headless, rt = kIterations / best_terminal;
  std::printf("console loop, %d iterations of printf + \\r + kbhit\n", kIterations);
  std::printf("  headless:              %10.0f iterations/s  (target >= 2000000)\n", rh);
  std::printf("  terminal on a pty:     %10.0f iterations/s\n", rt);
  std::printf("  terminal / headless:   %10.2f              (target >= 0.80)\n", rt / rh);
  if (esc_measured)
    std::printf("  ESC seen after:        %10.1f ms (worst of 3, target <= 50)\n", worst_esc);
  else
    std::printf("  ESC latency: not measured (the loop ended before ESC was typed)\n");

  std::printf(
      "graphics, 640x480, 24-bit colour, per frame: a new page (spiral, bar, texts), then five more lines\n");
  for (const char* blocks : {"half", "quadrant", "sextant"}) {
    Run g = spawn(argv[0], "graphics", true, blocks);
    if (!g.ok) {
      std::fprintf(stderr, "the graphics child failed\n");
      return 1;
    }
    std::printf(
        "  %-8s new page: drawing %5.1f us, presenting %6.1f us (ratio %5.2f), of it building the %5.0f bytes"
        " %5.1f us (ratio %4.2f)\n",
        blocks, g.draw_us, g.present_us, g.present_us / g.draw_us, g.bytes, g.encode_us,
        g.encode_us / g.draw_us);
    std::printf("  %-8s 5 lines:  drawing %5.1f us, presenting %6.1f us (ratio %5.2f)\n", blocks,
                g.step_draw_us, g.step_present_us, g.step_present_us / g.step_draw_us);
  }
  return 0;
}

}  // namespace magiro::bench_terminal

int main(int argc, char** argv) { return magiro::bench_terminal::run(argc, argv); }
