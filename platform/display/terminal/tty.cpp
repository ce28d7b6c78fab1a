// Signal handlers can only use async-signal-safe calls, so the state they
// need (saved modes, the bytes to write) lives in one static block prepared
// in advance; the restore bytes are double-buffered so that a signal that
// lands while they are being updated still finds a whole string.
#include "tty.hpp"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "writer.hpp"

namespace platform::term {
namespace {

constexpr size_t kRestoreMax = 192;

struct HostState {
  termios saved{};
  termios raw{};
  volatile sig_atomic_t active = 0;
  volatile sig_atomic_t installed = 0;
  char restore[2][kRestoreMax] = {};
  volatile sig_atomic_t restore_len[2] = {0, 0};
  volatile sig_atomic_t which = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
};
HostState g_host;  // shared with the signal handlers

void write_raw(const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(STDOUT_FILENO, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void restore_now() {
  if (!g_host.active) return;
  g_host.active = 0;
  int i = g_host.which;
  write_raw(g_host.restore[i], static_cast<size_t>(g_host.restore_len[i]));
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_host.saved);
}

void set_handler(int sig, void (*fn)(int), int flags) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = fn;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  ::sigaction(sig, &sa, nullptr);
}

void on_winch(int) { g_host.resized = 1; }

void on_cont(int) {
  if (g_host.active) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_host.raw);
  g_host.continued = 1;
}

// A stop from outside (Ctrl-Z itself reaches the program as a key): hand
// the terminal back while stopped, take it again when continued.
void on_tstp(int) {
  const int saved_errno = errno;
  const bool was_active = g_host.active;
  // The writer first: nothing of a frame may land after the restore.
  hold_frame_writes();
  restore_now();
  set_handler(SIGTSTP, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);
  // Continued.
  set_handler(SIGTSTP, on_tstp, SA_RESTART);
  if (was_active) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_host.raw);
    g_host.active = 1;
  }
  g_host.continued = 1;  // the next frame draws everything, over what the writer dropped
  release_frame_writes();
  errno = saved_errno;
}

void install_handlers() {
  set_handler(SIGWINCH, on_winch, SA_RESTART);
  set_handler(SIGCONT, on_cont, SA_RESTART);
  struct sigaction old;
  ::sigaction(SIGTSTP, nullptr, &old);
  if (old.sa_handler != SIG_IGN) set_handler(SIGTSTP, on_tstp, SA_RESTART);
}

}  // namespace

const char* Tty::unavailable_reason(const std::string& term, bool term_set) {
  if (!term_set) return "TERM no está definida";
  if (term.empty()) return "TERM está vacía";
  if (term == "dumb") return "TERM=dumb no entiende secuencias de escape";
  if (!::isatty(STDOUT_FILENO)) return "la salida no es una terminal";
  if (!::isatty(STDIN_FILENO)) return "la entrada no es una terminal";
  // A background job would be stopped at its first change of modes.
  if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) return "el programa no está en primer plano";
  return nullptr;
}

bool Tty::enter() {
  if (g_host.active) return true;
  termios saved;
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return false;
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  raw.c_cc[VMIN] = 0;  // reads return at once with what is there
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;  // Ctrl-Z is end of file for the programs
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  g_host.saved = saved;
  g_host.raw = raw;
  if (!g_host.installed) {
    install_handlers();
    g_host.installed = 1;
  }
  // TCSANOW: keys already typed stay readable.
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
  g_host.active = 1;
  g_host.resized = 0;
  return true;
}

void Tty::leave(std::string_view bytes) {
  if (!g_host.active) return;
  write_all(bytes);
  g_host.active = 0;
  // TCSADRAIN, never TCSAFLUSH: type-ahead belongs to whoever reads next.
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &g_host.saved);
}

bool Tty::active() const { return g_host.active; }

void Tty::set_restore_bytes(std::string_view bytes) {
  int next = 1 - g_host.which;
  size_t n = bytes.size() < kRestoreMax ? bytes.size() : kRestoreMax;
  std::memcpy(g_host.restore[next], bytes.data(), n);
  g_host.restore_len[next] = static_cast<sig_atomic_t>(n);
  g_host.which = next;
}

void Tty::restore_from_signal() {
  stop_frame_writes();
  restore_now();
}

void Tty::size(int& cols, int& rows) const {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
    return;
  }
  cols = 80;
  rows = 25;
}

bool Tty::cell_pixels(int& width, int& height) const {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  // Some terminals count their border in: a whole cell is what fits.
  width = ws.ws_xpixel / ws.ws_col;
  height = ws.ws_ypixel / ws.ws_row;
  return width > 0 && height > 0;
}

bool Tty::take_resized() {
  if (!g_host.resized) return false;
  g_host.resized = 0;
  return true;
}

bool Tty::take_continued() {
  if (!g_host.continued) return false;
  g_host.continued = 0;
  return true;
}

void Tty::write_all(std::string_view bytes) { write_raw(bytes.data(), bytes.size()); }

int Tty::read_some(uint8_t* buf, size_t n) {
  ssize_t r = ::read(STDIN_FILENO, buf, n);
  return r > 0 ? static_cast<int>(r) : 0;
}

int Tty::wait_input(int timeout_ms) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  int r = ::poll(&p, 1, timeout_ms);
  if (r <= 0) return 0;
  if (p.revents & POLLIN) return 1;
  return -1;  // POLLHUP, POLLERR or POLLNVAL without data
}

bool Tty::input_pending() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

}  // namespace platform::term
