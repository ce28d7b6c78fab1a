// What a Linux host adds to a run: the terminal and the window displays
// (the window a module opened only when chosen), recordings, and the
// handling of fatal signals, which gives the terminal back.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/machine.hpp"
#include "display/record.hpp"
#include "host.hpp"
#include "magiro/companion.hpp"
#include "picture/snapshot.hpp"

// Defined only by programs that live outside the folder of the set.
extern "C" const char* magiro_build_module_dir() __attribute__((weak));

namespace platform {

namespace {

// ------------------------------------------------------------ the window

// Where the window module is, from the program's own place: installed, in
// <bin>/../lib/magiro/; in the build folder, beside the program. A test or
// benchmark program built in a folder of its own links a definition of
// magiro_build_module_dir, the one way to the build folder: a program
// without it (every installed one) never looks there.
std::string module_path() {
  const std::string dir = program_folder();
  std::string first;
  if (!dir.empty()) {
    first = dir + "../lib/magiro/" + window::kModuleName;
    if (::access(first.c_str(), R_OK) == 0) return first;
    const std::string beside = dir + window::kModuleName;
    if (::access(beside.c_str(), R_OK) == 0) return beside;
  }
  if (magiro_build_module_dir) return std::string(magiro_build_module_dir()) + "/" + window::kModuleName;
  return first;  // not there: dlopen says so
}

// What the window module is lent (display/window.hpp): it links nothing of
// the program's.
const window::WindowHost kWindowHost{
    &write_png,
    [] { return machine().clock.real_us(); },
};

std::unique_ptr<Display> open_window(const Settings& s, bool asked) {
  // Without a desktop session SDL could take over a text console; stay out
  // of the way unless a video driver is asked for explicitly.
  if (!s.desktop && !s.video_driver_asked) return nullptr;
  void* module = ::dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    if (asked) std::fprintf(stderr, "window: %s\n", ::dlerror());
    return nullptr;
  }
  // Never closed: the display lives until the process ends.
  auto open = reinterpret_cast<window::OpenWindow>(::dlsym(module, window::kOpenSymbol));
  if (!open) return nullptr;
  return std::unique_ptr<Display>(open(&kWindowHost, &s.window, asked));
}

DisplayChoice headless(const Settings& s) { return {make_headless_display(s.headless), true}; }

}  // namespace

// The display asked for by MAGIRO_DISPLAY, else the window on a desktop
// session, the terminal on a tty, the headless display otherwise. When the
// one asked for, or the terminal as the default, cannot serve, the user is
// told which display is used instead, and why.
DisplayChoice choose_display(const Settings& s) {
  const std::string& name = s.display;
  if (name == "headless") return headless(s);
  std::string refused;  // what could not serve, for the message
  if (name == "window") {
    if (auto d = open_window(s, true)) return {std::move(d)};
    refused = "MAGIRO_DISPLAY=window no está disponible aquí";
  } else if (!name.empty() && name != "terminal") {
    std::fprintf(stderr, "MAGIRO_DISPLAY=%s no es window, terminal ni headless.\n", name.c_str());
  }
  if (s.desktop && name != "window" && name != "terminal") {
    if (auto d = open_window(s, false)) return {std::move(d)};
  }
  const char* why_not = nullptr;
  std::unique_ptr<Display> d = make_terminal_display(s.terminal, &why_not);
  if (!d) {
    if (!refused.empty()) refused += "; ";
    refused += std::string(name == "terminal" ? "MAGIRO_DISPLAY=terminal" : "la pantalla terminal") +
               " no puede servir (" + why_not + ")";
    if (name == "terminal" && s.desktop) d = open_window(s, false);
  }
  const char* used = d ? d->name() : "headless";
  if (!refused.empty()) std::fprintf(stderr, "%s: se usa la pantalla %s.\n", refused.c_str(), used);
  return d ? DisplayChoice{std::move(d)} : headless(s);
}

std::unique_ptr<Recorder> open_recorder(const std::string& file, std::string& error) {
  return make_recorder(file, error);
}

// ------------------------------------------------------------ signals

namespace {

// The display of the run, for the handlers (a plain pointer: they may not
// touch anything that locks or allocates).
Display* volatile g_display = nullptr;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

void on_fatal(int sig) {
  if (Display* d = g_display) d->emergency_restore();
  // Die of the same signal, so the parent sees the right status.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
}

}  // namespace

void install_fatal_handlers() {
  // Their own stack: a runaway recursion overflows the program's, and the
  // handler must still run to give the terminal back.
  static char* alt = new char[1 << 16];
  stack_t ss{};
  ss.ss_sp = alt;
  ss.ss_size = 1 << 16;
  ::sigaltstack(&ss, nullptr);
  for (int sig : kFatalSignals) {
    struct sigaction old;
    ::sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // e.g. SIGHUP under nohup stays ignored
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_fatal;
    sa.sa_flags = SA_NODEFER | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}

void restore_on_fatal_signal(Display* display) { g_display = display; }

}  // namespace platform
