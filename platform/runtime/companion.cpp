// A program of the set run by another one in the same display. On a
// terminal the display steps aside while the child has the tty, and takes
// it back after it; whatever the child left unread in the tty's input (the
// title screen's key) is read next.
#include "magiro/companion.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/display.hpp"
#include "core/heap.hpp"
#include "core/machine.hpp"

namespace platform {

std::string program_folder() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return {};
  std::string dir(exe, static_cast<size_t>(n));
  return dir.erase(dir.rfind('/') + 1);
}

std::string shared_files_folder() {
  const std::string bin = program_folder();
  return bin.empty() ? std::string() : bin + "../share/magiro/";
}

namespace {

// Waits for the child with the interrupt and quit keys ignored, as system()
// does: Ctrl-C on the terminal is the child's, and the catalogue goes on.
int wait_for(pid_t pid) {
  struct sigaction ignore{}, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  int status = 0;
  pid_t w;
  do w = ::waitpid(pid, &status, 0);
  while (w < 0 && errno == EINTR);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  if (w < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

int run_companion(const std::string& name, const std::vector<std::string>& args) {
  PlatformAllocations own;
  Machine& m = machine();
  m.present_now();
  const std::string path = program_folder() + name;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(name.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The exec's failure comes back through a pipe that a successful exec
  // closes, so that it is told from a child that ends with status 127.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  Display* d = m.display();
  if (d) d->suspend(m);
  const uint64_t started_us = m.clock.real_us();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    ::execv(path.c_str(), argv.data());
    const int e = errno;
    [[maybe_unused]] ssize_t ignored = ::write(report[1], &e, sizeof e);
    ::_exit(127);
  }
  int saved = errno;
  ::close(report[1]);
  int status = -1;
  if (pid >= 0) {
    int exec_error = 0;
    ssize_t n;
    do n = ::read(report[0], &exec_error, sizeof exec_error);
    while (n < 0 && errno == EINTR);
    status = wait_for(pid);
    if (n == static_cast<ssize_t>(sizeof exec_error)) {
      status = -1;
      saved = exec_error;
    }
  }
  ::close(report[0]);
  m.clock.advance_us(m.clock.real_us() - started_us);
  if (d) d->resume(m);
  m.touch();
  errno = saved;
  return status;
}

}  // namespace platform
