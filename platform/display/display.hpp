// The contract between the machine model and a display front end. A front
// end shows the model and feeds it keys; the model calls it only at yield
// points (key reads, kbhit, delay, clock reads, and during long output at a
// bounded rate). docs/backends.md describes each method.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class Machine;

class Display {
 public:
  virtual ~Display() = default;

  /// Human-readable name ("headless", "terminal", "window").
  virtual const char* name() const = 0;

  /// Show the current state of `m` (text cells or framebuffer, cursor).
  virtual void present(const Machine& m) = 0;

  /// Move available input into m.keys. With `block`, wait until at least one
  /// code is in m.keys (a headless display may end the run instead).
  virtual void pump(Machine& m, bool block) = 0;

  /// Let `ms` milliseconds of program time pass, collecting input meanwhile.
  virtual void sleep(Machine& m, uint32_t ms);

  /// Tells whether a key is waiting without taking it from the host: on a
  /// terminal it stays in the tty's input for the program that runs next.
  /// Used while m.keys_stay_in_host is set. The default pumps into m.keys.
  virtual bool input_waiting(Machine& m);

  /// True when pump(false) is cheap enough to call on every kbhit.
  virtual bool cheap_poll() const { return false; }

  /// Run a command line for the program (system()); returns its status as
  /// system() does. The default steps aside and lets the child use the host.
  virtual int run_command(Machine& m, const char* command);

  /// Give the host back before a child runs / take it again afterwards.
  virtual void suspend(Machine&) {}
  virtual void resume(Machine&) {}

  /// Program end: show the last frame and restore the host. Called once.
  virtual void shutdown(Machine& m) = 0;

  /// From a fatal signal handler: restore the host using only
  /// async-signal-safe calls. Must not allocate or take locks.
  virtual void emergency_restore() {}
};

/// Choose and create the display named by MAGIRO_DISPLAY, or the default
/// (window on a desktop session, terminal on a tty, else headless).
std::unique_ptr<Display> make_display();

/// Front-end factories (each lives in its own folder).
std::unique_ptr<Display> make_headless_display();
std::unique_ptr<Display> make_terminal_display();   // null when not possible
std::unique_ptr<Display> make_window_display();     // null when not possible

}  // namespace platform
