// The process's own terminal: raw mode in and out, its size, reads and
// writes, and the restore that runs on every way out of the program
// (normal end, exit, Ctrl-C, SIGTERM, SIGHUP and crashes). Input is never
// flushed, so keys typed for the next program stay in the terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::term {

class Tty {
 public:
  /// Null when standard input and output are a terminal that understands
  /// escape codes (`term` is TERM) and this process is its foreground job;
  /// otherwise why not, in words for the user.
  static const char* unavailable_reason(const std::string& term, bool term_set);

  /// Saves the terminal's modes and switches to raw mode (no echo, no line
  /// editing, Ctrl-C still interrupts, Ctrl-Z and Ctrl-S/Q reach the program);
  /// installs the signal handlers the first time. False if the modes cannot be set.
  bool enter();
  /// Writes `bytes` and gives the terminal its saved modes back.
  void leave(std::string_view bytes);
  bool active() const;

  /// What the signal handlers write before restoring the modes (truncated
  /// to a fixed buffer: they may not allocate).
  void set_restore_bytes(std::string_view bytes);
  /// The restore of the signal handlers, for a caller that is itself one.
  static void restore_from_signal();

  /// Columns and rows (80x25 when the terminal cannot tell).
  void size(int& cols, int& rows) const;
  /// A character cell's size in pixels, when the terminal tells it (the
  /// pixel fields of its window size); false otherwise.
  bool cell_pixels(int& width, int& height) const;
  /// True once after the terminal was resized.
  static bool take_resized();
  /// True once after the program was stopped and continued (modes reapplied).
  static bool take_continued();

  /// Writes everything, retrying after interruptions.
  void write_all(std::string_view bytes);
  /// One read of what is there, without waiting; 0 when nothing.
  int read_some(uint8_t* buf, size_t n);
  /// Waits up to `timeout_ms` (-1: forever) for input; 1 input, 0 timeout or
  /// signal, -1 the terminal is gone.
  int wait_input(int timeout_ms);
  /// Input is waiting (looked at, not read).
  bool input_pending();
};

}  // namespace platform::term
