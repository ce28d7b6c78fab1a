// The command interpreter: system() runs a command line through the host's
// shell. A display that lends the terminal steps aside while the command
// runs; otherwise the command has no input (/dev/null), its output and
// errors are written on the program's screen as they come, and the display
// stays alive meanwhile: it is redrawn, and Ctrl-C typed in it reaches the
// command, not the program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "child_output.hpp"
#include "console/console.hpp"
#include "core/display.hpp"
#include "core/heap.hpp"
#include "core/machine.hpp"
#include "dos/dos.hpp"
#include "dos/stdio.hpp"

namespace dos {

namespace {

// How long the runner waits for output before it looks at the display again.
constexpr int kDisplayIntervalMs = 15;
// What a pipe holds at most (Linux's default).
constexpr size_t kPipeWorth = 65536;

pid_t start_child(const std::string& command, int output) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // In the child, only calls that are safe after fork until exec. Its own
  // process group, so that an interrupt reaches the shell and what it runs;
  // and it goes when the program goes.
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
  const int none = ::open("/dev/null", O_RDONLY);
  if (none >= 0) ::dup2(none, 0);
  ::dup2(output, 1);
  ::dup2(output, 2);
  ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

void show(const char* data, size_t n, std::string& pending) {
  const std::string text = platform::child_output_to_cp437(std::string_view(data, n), pending);
  platform::console_write(text.data(), text.size());
}

int run_on_screen(platform::Machine& m, const std::string& command) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return -1;
  const pid_t pid = start_child(command, pipe_ends[1]);
  ::close(pipe_ends[1]);
  if (pid < 0) {
    ::close(pipe_ends[0]);
    return -1;
  }
  ::setpgid(pid, pid);  // on both sides: whichever runs first
  m.child_group = pid;
  const int from_child = pipe_ends[0];
  std::string pending;
  char buf[4096];
  bool reading = true, ended = false;
  int status = -1;
  size_t after_end = 0;  // bytes read since the shell ended
  // Under a virtual clock the command's running time passes for the program
  // as it goes: a pause of the key script before a Ctrl-C, and a program
  // that times the command, see it.
  uint64_t clock_us = m.clock.real_us();
  while (!ended || reading) {
    if (reading) {
      // Once the shell has ended, only what is already waiting is read (at
      // most a pipe's worth): a process that it left in the background may
      // keep the pipe open, and even full, for long.
      pollfd p{from_child, POLLIN, 0};
      const int ready = ::poll(&p, 1, ended ? 0 : kDisplayIntervalMs);
      if (ready > 0) {
        const ssize_t n = ::read(from_child, buf, sizeof buf);
        if (n > 0) {
          show(buf, static_cast<size_t>(n), pending);
          if (ended && (after_end += static_cast<size_t>(n)) >= kPipeWorth) reading = false;
        } else if (n == 0 || errno != EINTR) {
          reading = false;
        }
      } else if (ready == 0 && ended) {
        reading = false;
      }
    } else if (!ended) {
      ::poll(nullptr, 0, kDisplayIntervalMs);  // output closed, the shell still runs
    }
    if (!ended) {
      const pid_t w = ::waitpid(pid, &status, WNOHANG);
      if (w == pid || (w < 0 && errno != EINTR)) ended = true;
    }
    const uint64_t now_us = m.clock.real_us();
    m.clock.advance_us(now_us - clock_us);
    clock_us = now_us;
    m.present_bounded();
    m.poll_input();
  }
  ::close(from_child);
  m.child_group = 0;
  return status;
}

}  // namespace

int system(const char* command) {
  platform::PlatformAllocations own;
  platform::Machine& m = platform::machine();
  m.present_now();
  if (!command) return 1;  // a command interpreter is there
  // The program's text is code page 437; the host's shell reads UTF-8.
  const std::string host_command = host_path(command);
  platform::Display* d = m.display();
  if (d && !d->lends_terminal()) {
    const int status = run_on_screen(m, host_command);
    m.show_again();
    return status;
  }
  const uint64_t started_us = m.clock.real_us();
  m.suspend_display();
  const int status = std::system(host_command.c_str());
  m.resume_display();
  // Under a virtual clock the command's running time passes for the program
  // too, so that a program timing it tells the truth.
  m.clock.advance_us(m.clock.real_us() - started_us);
  m.show_again();
  return status;
}

}  // namespace dos
