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
};

/// True when standard input and output are a terminal that this display can
/// drive, and the process is its foreground job.
bool terminal_available(const TerminalSettings& settings);
/// The display on the process's terminal, or null when it cannot be had;
/// then `why_not` (if given) tells the reason.
std::unique_ptr<Display> make_terminal_display(const TerminalSettings& settings,
                                               const char** why_not = nullptr);

}  // namespace platform
