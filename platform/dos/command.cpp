// The command interpreter: system() runs a command line through the host's
// shell, and the command's output and errors are written on the program's
// screen through the console as they come, as DOS wrote them at the cursor,
// while the display stays alive: it is redrawn, and Ctrl-C typed in it
// reaches the command, not the program. On a display whose keyboard is a
// terminal's (lends_terminal) the command has a terminal of its own, a
// pseudo-terminal of the screen's 80x25, and the keys typed meanwhile are
// its input; elsewhere its input is empty (/dev/null).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "child_output.hpp"
#include "console/console.hpp"
#include "core/cp437.hpp"
#include "core/display.hpp"
#include "core/host_file.hpp"
#include "core/machine.hpp"
#include "dos/dos.hpp"
#include "dos/stdio.hpp"

extern char** environ;

namespace dos {

namespace {

// How long the runner waits for output before it looks at the display again.
constexpr int kDisplayIntervalMs = 15;
// What a pipe holds at most (Linux's default).
constexpr size_t kPipeWorth = 65536;

// What the child is started with, made before the fork: after it, until
// the exec, only calls that are safe there.
struct ChildStart {
  std::string command;
  std::string terminal;  // the pseudo-terminal's name; empty: `output` and /dev/null
  int output = -1;
  std::vector<std::string> env_text;
  std::vector<char*> env;

  ChildStart(const std::string& c, const std::string& term, int out)
      : command(c), terminal(term), output(out) {
    // On a terminal of its own the command is told that it understands no
    // escape sequences: what it writes lands on the program's screen as text.
    for (char** e = environ; *e; ++e)
      if (terminal.empty() || std::strncmp(*e, "TERM=", 5) != 0) env_text.emplace_back(*e);
    if (!terminal.empty()) env_text.emplace_back("TERM=dumb");
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
  }
};

pid_t start_child(ChildStart& c) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (c.terminal.empty()) {
    // Its own process group, so that an interrupt reaches the shell and
    // what it runs.
    ::setpgid(0, 0);
    const int none = ::open("/dev/null", O_RDONLY);
    if (none >= 0) ::dup2(none, 0);
    ::dup2(c.output, 1);
    ::dup2(c.output, 2);
  } else {
    // A session of its own, whose controlling terminal is the first it opens.
    ::setsid();
    const int slave = ::open(c.terminal.c_str(), O_RDWR);
    if (slave < 0) ::_exit(127);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
    if (slave > 2) ::close(slave);
  }
  // It goes when the program goes.
  ::prctl(PR_SET_PDEATHSIG, SIGHUP);
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), c.command.data(), nullptr};
  ::execve("/bin/sh", argv, c.env.data());
  ::_exit(127);
}

void show(const char* data, size_t n, std::string& pending) {
  const std::string text = platform::child_output_to_cp437(std::string_view(data, n), pending);
  platform::console_write(text.data(), text.size());
}

// The bytes a terminal sends for the keys waiting in the program's buffer:
// the code page's letters in UTF-8, the cursor keys as VT sequences, Enter
// as CR, Backspace as DEL; Ctrl-Z, DOS's end of input, as the terminal's
// (Ctrl-D). Other extended keys mean nothing to a command.
std::string typed_bytes(platform::KeyQueue& keys) {
  std::string out;
  while (!keys.empty()) {
    const uint8_t c = keys.pop();
    if (c == 0) {
      if (keys.empty()) break;
      switch (keys.pop()) {
        case 72:
          out += "\x1b[A";
          break;
        case 80:
          out += "\x1b[B";
          break;
        case 77:
          out += "\x1b[C";
          break;
        case 75:
          out += "\x1b[D";
          break;
        case 71:
          out += "\x1b[H";
          break;
        case 79:
          out += "\x1b[F";
          break;
        case 82:
          out += "\x1b[2~";
          break;
        case 83:
          out += "\x1b[3~";
          break;
        case 73:
          out += "\x1b[5~";
          break;
        case 81:
          out += "\x1b[6~";
          break;
        default:
          break;
      }
    } else if (c == '\r') {
      out += '\r';
    } else if (c == 8) {
      out += '\x7f';
    } else if (c == 26) {
      out += '\x04';
    } else if (c >= 128) {
      out += platform::cp437_to_utf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A pseudo-terminal of the program's screen size: its name, its master side
// in `master` and a descriptor of its slave side in `slave` (-1 on
// failure). The slave is held open until the command has ended, so that
// the master does not read as hung up before the command has opened it.
// Output comes as the command writes it (its line ends are made CR LF for
// the console, as a pipe's are); input is edited and echoed by the
// terminal's own line discipline, UTF-8 aware.
std::string open_pseudo_terminal(int& master, int& slave) {
  slave = -1;
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return {};
  char name[128];
  if (::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::ptsname_r(master, name, sizeof name) == 0)
    slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    ::close(master);
    master = -1;
    return {};
  }
  const winsize ws{static_cast<unsigned short>(platform::kRows), static_cast<unsigned short>(platform::kCols),
                   0, 0};
  ::ioctl(master, TIOCSWINSZ, &ws);
  termios t;
  if (::tcgetattr(slave, &t) == 0) {
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_iflag |= IUTF8;
    ::tcsetattr(slave, TCSANOW, &t);
  }
  return name;
}

// Ctrl-C and Ctrl-\ typed on the program's own terminal while the command
// runs interrupt the command, as they would on its terminal.
volatile sig_atomic_t g_command_terminal = -1;

void pass_on_to_command(int sig) {
  const int fd = g_command_terminal;
  if (fd < 0) return;
  const char c = sig == SIGINT ? '\x03' : '\x1c';
  const int saved = errno;
  (void)!::write(fd, &c, 1);
  errno = saved;
}

class InterruptsToCommand {
 public:
  explicit InterruptsToCommand(int terminal) {
    g_command_terminal = terminal;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = pass_on_to_command;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, &old_int_);
    ::sigaction(SIGQUIT, &sa, &old_quit_);
  }
  ~InterruptsToCommand() {
    ::sigaction(SIGINT, &old_int_, nullptr);
    ::sigaction(SIGQUIT, &old_quit_, nullptr);
    g_command_terminal = -1;
  }
  InterruptsToCommand(const InterruptsToCommand&) = delete;
  InterruptsToCommand& operator=(const InterruptsToCommand&) = delete;

 private:
  struct sigaction old_int_, old_quit_;
};

// Runs the command with its output on the screen. With a pseudo-terminal
// (`typed_to` its master, which is also where the output comes from) the
// keys typed meanwhile go to the command; otherwise the output comes
// through a pipe and the command has no input.
int relay(platform::Machine& m, pid_t pid, int from_child, int typed_to) {
  m.child_group = pid;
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
          reading = false;  // a pseudo-terminal says EIO once nobody holds it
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
    // A command that has gone loses what it did not take.
    if (typed_to >= 0 && !ended) (void)platform::write_all(typed_to, typed_bytes(m.keys));
  }
  m.child_group = 0;
  return status;
}

int run_with_pipe(platform::Machine& m, const std::string& command) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return -1;
  ChildStart start(command, {}, pipe_ends[1]);
  const pid_t pid = start_child(start);
  ::close(pipe_ends[1]);
  if (pid < 0) {
    ::close(pipe_ends[0]);
    return -1;
  }
  ::setpgid(pid, pid);  // on both sides: whichever runs first
  const int status = relay(m, pid, pipe_ends[0], -1);
  ::close(pipe_ends[0]);
  return status;
}

int run_on_pseudo_terminal(platform::Machine& m, const std::string& command) {
  int master, slave;
  const std::string name = open_pseudo_terminal(master, slave);
  if (master < 0) return -1;
  ChildStart start(command, name, -1);
  const pid_t pid = start_child(start);
  int status = -1;
  if (pid >= 0) {
    const InterruptsToCommand interrupts(master);
    status = relay(m, pid, master, master);
  }
  ::close(slave);
  ::close(master);
  return status;
}

}  // namespace

int system(const char* command) {
  platform::Machine& m = platform::machine();
  m.present_now();
  if (!command) return 1;  // a command interpreter is there
  // The program's text is code page 437; the host's shell reads UTF-8.
  const std::string host_command = host_path(command);
  platform::Display* d = m.display();
  if (!d) return std::system(host_command.c_str());
  const int status =
      d->lends_terminal() ? run_on_pseudo_terminal(m, host_command) : run_with_pipe(m, host_command);
  m.show_again();
  return status;
}

}  // namespace dos
