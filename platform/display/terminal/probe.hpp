// What the terminal can show, asked at start: the kitty graphics protocol's
// own query, the size of a character cell in pixels (XTWINOPS) and, last,
// the primary device attributes, which every VT-style terminal answers and
// which list 4 when it shows sixel images. Terminals answer in order, so the
// device attributes end the replies. Pure: the parser is a function over the
// bytes received since the queries; the display does the I/O and the timing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::term {

/// The image id of the kitty query (never the picture's own).
constexpr uint32_t kKittyQueryId = 0x4D47;  // "MG"

/// The query bytes: the kitty query when `kitty`, the XTWINOPS cell and text
/// area size reports when `cell_size`, then the device attributes.
std::string probe_queries(bool kitty, bool cell_size);

/// What the replies said.
struct TerminalReplies {
  bool answered = false;       // the device attributes came: no reply follows them
  bool sixel = false;          // they list 4
  bool kitty = false;          // the kitty query was answered OK
  int cell_w = 0, cell_h = 0;  // CSI 6 ; height ; width t
  int text_w = 0, text_h = 0;  // CSI 4 ; height ; width t
  bool operator==(const TerminalReplies&) const = default;
};

struct ReplyScan {
  TerminalReplies replies;
  /// Every byte that is not part of a whole reply, in order: keys typed
  /// meanwhile, and anything that only looks like a reply (cut, malformed)
  /// or is one we did not ask for, for the key decoder to sort out.
  std::string keys;
};

/// Splits `received` into the replies and the rest.
ReplyScan scan_replies(std::string_view received);

}  // namespace platform::term
