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
#include <string>
#include <vector>

#include "core/display.hpp"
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
  struct sigaction ignore {
  }, old_int{}, old_quit{};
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

// Reads what comes through `fd` until its end.
std::string read_all(int fd) {
  std::string out;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return out;
    out.append(buf, static_cast<size_t>(n));
  }
}

// The environment of the child: this program's, with the display's
// settings for the child in place of any of the same name.
std::vector<std::string> child_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& x : extra) replaced |= x.compare(0, name.size(), name) == 0;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

int run_companion(const std::string& name, const std::vector<std::string>& args) {
  Machine& m = machine();
  m.present_now();
  const std::string path = program_folder() + name;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(name.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // The exec's failure comes back through a pipe that a successful exec
  // closes, so that it is told from a child that ends with status 127; the
  // child's display says where it stopped through another.
  int exec_pipe[2], report_pipe[2];
  if (::pipe2(exec_pipe, O_CLOEXEC) != 0) return -1;
  if (::pipe2(report_pipe, O_CLOEXEC) != 0) {
    const int e = errno;
    ::close(exec_pipe[0]);
    ::close(exec_pipe[1]);
    errno = e;
    return -1;
  }
  std::vector<std::string> extra;
  m.suspend_display();
  m.lend_display_to_child(extra, report_pipe[1]);
  const std::vector<std::string> env = child_environment(extra);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(exec_pipe[0]);
    ::close(report_pipe[0]);
    ::fcntl(report_pipe[1], F_SETFD, 0);  // the one descriptor the child keeps
    ::execve(path.c_str(), argv.data(), envp.data());
    const int e = errno;
    [[maybe_unused]] ssize_t ignored = ::write(exec_pipe[1], &e, sizeof e);
    ::_exit(127);
  }
  int saved = errno;
  ::close(exec_pipe[1]);
  ::close(report_pipe[1]);
  int status = -1;
  std::string report;
  if (pid >= 0) {
    int exec_error = 0;
    ssize_t n;
    do n = ::read(exec_pipe[0], &exec_error, sizeof exec_error);
    while (n < 0 && errno == EINTR);
    report = read_all(report_pipe[0]);
    status = wait_for(pid);
    if (n == static_cast<ssize_t>(sizeof exec_error)) {
      status = -1;
      saved = exec_error;
    }
  }
  ::close(exec_pipe[0]);
  ::close(report_pipe[0]);
  m.display_child_ended(status, report);
  m.resume_display();
  m.show_again();
  errno = saved;
  return status;
}

}  // namespace platform
