// Font tables compiled into the program (generated at build time from the
// Debian font packages by fonts/gen_fonts.py).
#pragma once

#include <cstdint>

namespace platform::gfx {

/// The 8x8 bitmap font, code page 437; bit 7 of a row is its leftmost pixel.
extern const uint8_t kFont8x8[256][8];

/// Marks a pen lift in a stroked glyph's point list (in place of x).
constexpr int8_t kPenUp = -128;

/// One stroked glyph: its advance runs from `left` to `right` (font units,
/// x to the right, y down, baseline at the font's `baseline`).
struct StrokeGlyph {
  int8_t left, right;
  uint32_t first;  // index of its first (x, y) pair in the font's points
  uint32_t count;  // pairs, pen lifts included
  bool present;
};

struct StrokeFont {
  const StrokeGlyph* glyphs;  // 256, by code page 437 code
  const int8_t* points;       // (x, y) pairs
  int cap_top;                // y of the capitals' top
  int baseline;               // y of the baseline
  int descender;              // lowest y of the descenders
};

/// Triplex, small, sans serif and gothic, in the order of their font numbers.
extern const StrokeFont kStrokeFonts[4];

}  // namespace platform::gfx
