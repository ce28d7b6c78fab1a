// The picture of the 80x25 text screen drawn with the 8x16 code page 437
// font: one renderer shared by the window and by the PNG screenshots of the
// headless display, so both show the same pixels.
#pragma once

#include <cstdint>

#include "core/screen.hpp"
#include "picture/snapshot.hpp"

namespace platform {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kTextPixelsWide = kCols * kGlyphWidth;   // 640
constexpr int kTextPixelsHigh = kRows * kGlyphHeight;  // 400

/// Which half of each blink cycle is on show.
struct BlinkPhase {
  bool text_on = true;    // characters with attribute bit 7 are visible
  bool cursor_on = true;  // the cursor is drawn
};

/// Blink phase of the VGA at `ms` milliseconds: the cursor changes every 8
/// frames of 70 Hz and blinking text every 16.
BlinkPhase blink_phase_at(uint64_t ms);
/// Milliseconds (at least 1) from `ms` to the next change of the text blink
/// (`text`) or of the cursor (`cursor`); -1 when neither is asked for.
int ms_to_next_blink(uint64_t ms, bool text, bool cursor);

/// Scan lines [first, last] of the 16-line cell covered by the cursor, or
/// first > last when the shape shows nothing.
struct CursorRows {
  int first = 0;
  int last = -1;
};
CursorRows cursor_rows(const CursorShape& shape);

/// Foreground and background colours (0xRRGGBB) of a cell in a blink phase.
struct CellColors {
  Rgb fg;
  Rgb bg;
};
CellColors cell_colors(uint8_t attr, bool blink_enabled, bool text_on);

/// Draws cell (col, row) into an 0x00RRGGBB picture of at least 640x400
/// pixels whose rows are `pitch` pixels apart; the cursor, when it stands
/// there and is on, is drawn over it.
void draw_text_cell(const TextScreen& t, int col, int row, bool blink_enabled, BlinkPhase phase,
                    uint32_t* pixels, int pitch);

/// Draws the whole screen, as draw_text_cell for every cell.
void render_text(const TextScreen& t, bool blink_enabled, BlinkPhase phase, uint32_t* pixels, int pitch);

/// The whole screen as an RGB picture of 640x400.
RgbImage render_text_image(const TextScreen& t, bool blink_enabled, BlinkPhase phase = {});

}  // namespace platform
