// The screen as plain values: the 80x25 text cells with their cursor, and the
// graphics framebuffer with its palette. The machine model holds them; a
// display sees them through a read-only Frame (core/display.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kCols = 80;
constexpr int kRows = 25;

/// One text cell: a code page 437 character and its attribute byte.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

/// Cursor shape as start and end scan lines of an 8-line character cell.
struct CursorShape {
  uint8_t start = 6;
  uint8_t end = 7;
  bool visible = true;
  bool operator==(const CursorShape&) const = default;
};

/// The 80x25 text screen as a plain value.
struct TextScreen {
  std::array<Cell, kCols * kRows> cells{};
  int cursor_x = 0;  // 0-based screen column
  int cursor_y = 0;  // 0-based screen row
  CursorShape cursor;
  Cell& at(int x, int y) { return cells[y * kCols + x]; }
  const Cell& at(int x, int y) const { return cells[y * kCols + x]; }
};

/// 24-bit colour, 0xRRGGBB.
using Rgb = uint32_t;

/// The classic 16-colour palette of the colour text modes (brown included).
inline constexpr std::array<Rgb, 16> kDosPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

/// The graphics screen: palette indices, one byte a pixel.
struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height palette indices
  std::array<Rgb, 16> palette = {};
  int colors = 16;  // number of palette entries the mode uses
  // Size of one character cell of the mode's text grid (text over graphics).
  int char_width = 8;
  int char_height = 8;
};

enum class VideoMode { Text, Graphics };

/// Encodes an extended key (scan code s) as one number: 0x100 | s.
constexpr int extended_key(int scan) { return 0x100 | scan; }

}  // namespace platform
