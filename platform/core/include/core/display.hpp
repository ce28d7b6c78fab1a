// The contract between the machine model and a display front end. A front
// end shows the model and feeds it keys; the model calls it only at yield
// points (key reads, kbhit, delay, clock reads, and during long output at a
// bounded rate). docs/backends.md describes each method.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

  /// True when a child program started by system() can have the host's
  /// terminal while the display steps aside (suspend, then resume); else the
  /// child's output is written on the program's screen.
  virtual bool lends_terminal() const { return false; }
  virtual void suspend(Machine&) {}
  virtual void resume(Machine&) {}

  /// A program of the set is started as a child in this display
  /// (run_companion), between suspend and resume: `env` receives the
  /// settings ("NAME=value") with which the child's display goes on where
  /// this one stands, and `report_fd` is where the child's display writes
  /// back where it stopped. Nothing by default.
  virtual void lend_to_child(Machine&, std::vector<std::string>& /*env*/, int /*report_fd*/) {}
  /// The child has ended with `status` and written `report`. A display may
  /// end the run here (a headless one whose script the child used up).
  virtual void child_ended(Machine&, int /*status*/, const std::string& /*report*/) {}

  /// The bell: a key was refused (a full input line). Audible on a
  /// terminal, a flash in a window; nothing by default.
  virtual void bell() {}

  /// Program end: show the last frame and restore the host. Called once.
  virtual void shutdown(Machine& m) = 0;

  /// From a fatal signal handler: restore the host using only
  /// async-signal-safe calls. Must not allocate or take locks.
  virtual void emergency_restore() {}
};

}  // namespace platform
