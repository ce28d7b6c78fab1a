// The contract between the machine model and a display front end. A front
// end shows frames and hands keys over: it sees what it shows as a read-only
// Frame and gives keys to a KeySink, and never sees the machine itself. The
// model calls it only at yield points (key reads, kbhit, delay, clock reads,
// and during long output at a bounded rate). docs/backends.md describes each
// method.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen.hpp"

namespace platform {

/// What a display shows: a read-only view of the model's screen, valid for
/// the call it is handed to (the program does not run meanwhile).
struct Frame {
  const TextScreen* text = nullptr;  // always there, in graphics mode too
  VideoMode mode = VideoMode::Text;
  const Framebuffer* fb = nullptr;  // the picture, when mode is Graphics
  /// Attribute bit 7 blinks (true) or selects a bright background (false).
  bool blink_enabled = true;
  /// Changes with every change of what the frame shows, so that a display
  /// can tell frames apart without comparing them.
  uint64_t serial = 0;
};

/// The model's side of the keyboard, as a display is handed it: where the
/// keys typed go, the program's clock they are timed by, and the machine's
/// answer to Ctrl-C.
class KeySink {
 public:
  /// A key typed: a code 0..255, or extended_key(scan).
  virtual void push_key(int key) = 0;
  /// True once the program's keyboard buffer holds a code.
  virtual bool has_key() const = 0;
  /// True while keys must stay in the host for the program that runs next
  /// (the title screen ends on a key that it leaves unread): take none.
  virtual bool keys_stay_in_host() const = 0;
  /// Microseconds of program time since the start (virtual in a scripted run).
  virtual uint64_t now_us() const = 0;
  /// Lets `us` microseconds of virtual time pass at once (a script's pause
  /// before a key that the program waits for); nothing on a real clock.
  virtual void pass_time(uint64_t us) = 0;
  /// Ctrl-C typed: true when it went to a command that the program runs,
  /// which it interrupts while the program goes on; false when there is none.
  virtual bool interrupt_command() = 0;
  /// True while a command that the program runs (system) is running: its
  /// running time passes on the clock, but the program is not waiting.
  virtual bool command_running() const = 0;
  /// Ctrl-C with no command to take it: the program ends as by SIGINT, after
  /// the machine's usual end (the last frame, the display's shutdown).
  [[noreturn]] virtual void end_by_interrupt() = 0;
  /// Takes every code waiting in the program's keyboard buffer, in order:
  /// for a display that hands them on (to a child program of the set, or
  /// back to its parent at the end).
  virtual std::vector<uint8_t> take_keys() = 0;

 protected:
  ~KeySink() = default;
};

class Display {
 public:
  virtual ~Display() = default;

  /// Human-readable name ("headless", "terminal", "window").
  virtual const char* name() const = 0;

  /// Installed as the run's display, before the program runs: a display
  /// that goes on from its parent's run (a child of a program of the set)
  /// takes over the keys and the time it was handed. Nothing by default.
  virtual void attach(KeySink& /*keys*/) {}

  /// Show `frame`: its text cells, cursor and blink, or its picture.
  virtual void present(const Frame& frame) = 0;

  /// Hand the keys typed so far to `keys`. With `block`, wait until
  /// keys.has_key() (a scripted display may end the run instead). `frame`
  /// is what the screen shows meanwhile, for a redraw or a screenshot.
  virtual void pump(const Frame& frame, KeySink& keys, bool block) = 0;

  /// Let `ms` milliseconds of real time pass, handing keys over meanwhile.
  /// (On a virtual clock the machine lets the time pass and pumps once.)
  virtual void sleep(const Frame& frame, KeySink& keys, uint32_t ms);

  /// Tells whether a key is waiting without taking it from the host: on a
  /// terminal it stays in the tty's input for the program that runs next.
  /// Asked while keys.keys_stay_in_host(). The default pumps.
  virtual bool input_waiting(const Frame& frame, KeySink& keys);

  /// True when pump(false) is cheap enough to call on every kbhit.
  virtual bool cheap_poll() const { return false; }

  /// True when the keyboard is a terminal's: a command started by system()
  /// then gets a pseudo-terminal fed with the keys typed, else its input is
  /// empty; either way its output is written on the program's screen.
  virtual bool lends_terminal() const { return false; }
  virtual void suspend(const Frame&) {}
  virtual void resume(const Frame&) {}

  /// A program of the set is started as a child in this display
  /// (run_companion), between suspend and resume: `env` receives the
  /// settings ("NAME=value") with which the child's display goes on where
  /// this one stands (the keys it takes from `keys` among them), and
  /// `report_fd` is where the child's display writes back where it stopped.
  /// Nothing by default.
  virtual void lend_to_child(KeySink& /*keys*/, std::vector<std::string>& /*env*/, int /*report_fd*/) {}
  /// The child has ended with `status` and written `report`; the keys it
  /// left unread go to `keys`. A display may end the run here (a headless
  /// one whose script the child used up).
  virtual void child_ended(KeySink& /*keys*/, int /*status*/, const std::string& /*report*/) {}

  /// The bell: a key was refused (a full input line). Audible on a
  /// terminal, a flash in a window; nothing by default.
  virtual void bell() {}

  /// Program end: show the last frame and restore the host. Called once.
  /// `keys` holds what the program left unread and the clock at its end,
  /// for a display that reports them to a parent program.
  virtual void shutdown(const Frame& frame, KeySink& keys) = 0;

  /// After shutdown: the exit status that the run ends with instead of the
  /// program's when the display could not do its part (a dump that could
  /// not be written); 0 when it did.
  virtual int failed_status() const { return 0; }

  /// From a fatal signal handler: restore the host using only
  /// async-signal-safe calls. Must not allocate or take locks.
  virtual void emergency_restore() {}
};

}  // namespace platform
