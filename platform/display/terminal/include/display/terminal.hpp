// The terminal display (docs/terminal.md).
#pragma once

#include <memory>
#include <string>

#include "core/display.hpp"

namespace platform {

/// Its settings, as the program's assembly point reads them from the
/// environment; empty means not set.
struct TerminalSettings {
  bool term_set = false;  // TERM is in the environment
  std::string term;       // TERM
  std::string colorterm;  // COLORTERM
  std::string colors;     // MAGIRO_TERMINAL_COLORS: 16, 256 or truecolor
  std::string blocks;     // MAGIRO_TERMINAL_BLOCKS: half, quadrant or sextant
  std::string esc_ms;     // MAGIRO_TERMINAL_ESC_MS
  std::string graphics;   // MAGIRO_TERMINAL_GRAPHICS: auto, kitty, sixel or blocks
  std::string reply_ms;   // MAGIRO_TERMINAL_REPLY_MS: how long replies are awaited
  bool tmux = false;      // TMUX is in the environment: inside tmux
};

/// The display on the process's terminal, or null when it cannot be had;
/// then `why_not` (if given) tells the reason.
std::unique_ptr<Display> make_terminal_display(const TerminalSettings& settings,
                                               const char** why_not = nullptr);

struct TextScreen;

/// An asciicast (version 2) recording of the text screen, drawn with this
/// display's own renderer (24-bit colours, code page 437 as Unicode, the
/// cursor) on an 80x25 terminal, so that it replays what the display shows.
class CastWriter {
 public:
  ~CastWriter();
  /// Creates the file; null, with `error` saying why, when it cannot be.
  static std::unique_ptr<CastWriter> create(const std::string& path, std::string& error);
  /// The screen at `us` microseconds of the program's clock; the first
  /// frame is time 0 of the recording.
  void frame(const TextScreen& screen, uint64_t us);
  /// Closes the file; false when part of it could not be written.
  bool close();

 private:
  struct Impl;
  explicit CastWriter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
