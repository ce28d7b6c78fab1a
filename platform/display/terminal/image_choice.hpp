// How graphics mode is shown: as a kitty image, as sixel images, or with
// block characters. Chosen at start from MAGIRO_TERMINAL_GRAPHICS (auto,
// kitty, sixel, blocks), the environment (tmux and screen pass no images
// through; the Linux console shows none) and the terminal's replies to the
// queries of probe.hpp. The queries are sent at start and nothing waits for
// them then: the replies are read with the keys, and only the first
// graphics frame waits for them, at most until a short deadline. Pure: the
// display writes the queries, reads the bytes and keeps the time.
#pragma once

#include <cstdint>
#include <string>

#include "display/terminal.hpp"
#include "probe.hpp"

namespace platform::term {

enum class Graphics { Blocks, Sixel, Kitty };

/// How long the first graphics frame waits, at most, for a terminal's
/// replies, counted from the queries; MAGIRO_TERMINAL_REPLY_MS sets another
/// time (1 to 10000 ms) for a terminal far away, over a slow network.
constexpr uint64_t kProbeTimeoutUs = 200000;

/// The time MAGIRO_TERMINAL_REPLY_MS asks for, in microseconds.
uint64_t probe_timeout_from(const std::string& reply_ms);

class ImageChoice {
 public:
  /// Decides what can be decided from the settings; returns the queries to
  /// send now (empty when the choice is made already). `cell_w`/`cell_h` is
  /// the cell size the tty tells (0 when it does not).
  std::string begin(const TerminalSettings& settings, int cols, int rows, int cell_w, int cell_h,
                    uint64_t now_us);

  /// True until the replies are complete or their time is up.
  bool probing() const { return probing_; }
  uint64_t deadline_us() const { return deadline_us_; }

  /// Bytes read from the terminal. While probing they are kept; once the
  /// replies are complete, every byte that is not a reply is appended to
  /// `keys`, in order. Afterwards bytes go straight to `keys`.
  void input(const uint8_t* data, size_t n, uint64_t now_us, std::string& keys);
  /// The time is up: what came is all there is.
  void expire(uint64_t now_us, std::string& keys);

  /// The choice (Blocks while probing).
  Graphics graphics() const { return probing_ ? Graphics::Blocks : graphics_; }
  /// A cell's size in pixels, as far as known.
  int cell_w() const { return cell_w_; }
  int cell_h() const { return cell_h_; }
  const TerminalReplies& replies() const { return replies_; }

 private:
  void finish(std::string& keys);

  enum class Wanted { Auto, Kitty, Sixel, Blocks } wanted_ = Wanted::Auto;
  bool probing_ = false;
  uint64_t deadline_us_ = 0;
  std::string received_;
  TerminalReplies replies_;
  Graphics graphics_ = Graphics::Blocks;
  int cols_ = 80, rows_ = 25;
  int cell_w_ = 0, cell_h_ = 0;
};

}  // namespace platform::term
