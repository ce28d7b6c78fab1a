// Text screen to pixels. Colours come from the DOS palette; the cursor takes
// the foreground colour of the cell it stands on, as the video adapter did.
#include "picture/text_render.hpp"

#include <algorithm>
#include <vector>

#include "picture/font8x16.hpp"

namespace platform {

BlinkPhase blink_phase_at(uint64_t ms) {
  uint64_t frame = ms * 70 / 1000;
  return {(frame / 16 & 1) == 0, (frame / 8 & 1) == 0};
}

int ms_to_next_blink(uint64_t ms, bool text, bool cursor) {
  if (!text && !cursor) return -1;
  uint64_t period = cursor ? 8 : 16;  // the cursor's changes include the text's
  uint64_t frame = ms * 70 / 1000;
  uint64_t next = (frame / period + 1) * period;
  uint64_t at = (next * 1000 + 69) / 70;  // first millisecond of that frame
  return static_cast<int>(std::max<uint64_t>(at > ms ? at - ms : 1, 1));
}

CursorRows cursor_rows(const CursorShape& shape) {
  // Shapes are given in scan lines of an 8-line cell; each becomes two lines
  // of the 16-line font. A start after the end shows nothing, as on VGA.
  if (!shape.visible || shape.start > 7 || shape.start > shape.end) return {};
  int end = shape.end > 7 ? 7 : shape.end;
  return {shape.start * 2, end * 2 + 1};
}

CellColors cell_colors(uint8_t attr, bool blink_enabled, bool text_on) {
  int fg = attr & 15;
  int bg = blink_enabled ? (attr >> 4) & 7 : attr >> 4;
  if (blink_enabled && (attr & 0x80) && !text_on) fg = bg;
  return {kDosPalette[fg], kDosPalette[bg]};
}

void draw_text_cell(const TextScreen& t, int col, int row, bool blink_enabled, BlinkPhase phase,
                    uint32_t* pixels, int pitch) {
  if (col < 0 || col >= kCols || row < 0 || row >= kRows) return;
  const Cell& c = t.at(col, row);
  CellColors colors = cell_colors(c.attr, blink_enabled, phase.text_on);
  CursorRows cur;
  if (phase.cursor_on && t.cursor_x == col && t.cursor_y == row) cur = cursor_rows(t.cursor);
  const uint8_t* glyph = kFont8x16[c.ch];
  uint32_t* line = pixels + static_cast<size_t>(row) * kGlyphHeight * pitch + col * kGlyphWidth;
  for (int y = 0; y < kGlyphHeight; ++y, line += pitch) {
    unsigned bits = (y >= cur.first && y <= cur.last) ? 0xFF : glyph[y];
    for (int x = 0; x < kGlyphWidth; ++x) line[x] = (bits & (0x80u >> x)) ? colors.fg : colors.bg;
  }
}

void render_text(const TextScreen& t, bool blink_enabled, BlinkPhase phase, uint32_t* pixels, int pitch) {
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) draw_text_cell(t, col, row, blink_enabled, phase, pixels, pitch);
}

RgbImage render_text_image(const TextScreen& t, bool blink_enabled, BlinkPhase phase) {
  std::vector<uint32_t> xrgb(static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh);
  render_text(t, blink_enabled, phase, xrgb.data(), kTextPixelsWide);
  RgbImage image;
  image.width = kTextPixelsWide;
  image.height = kTextPixelsHigh;
  image.rgb.resize(xrgb.size() * 3);
  uint8_t* out = image.rgb.data();
  for (uint32_t p : xrgb) {
    *out++ = static_cast<uint8_t>(p >> 16);
    *out++ = static_cast<uint8_t>(p >> 8);
    *out++ = static_cast<uint8_t>(p);
  }
  return image;
}

}  // namespace platform
