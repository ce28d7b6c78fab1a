// Turns frames of the model into the bytes that bring a VT/xterm-style
// terminal from the last frame to the new one. Pure: it appends to a string
// and never touches the terminal, so tests read exactly what would be sent.
// Text mode fills the top-left 80x25 cells; graphics mode is drawn with block
// characters, scaled to the terminal with the 4:3 shape of the old monitor.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/display.hpp"

namespace platform::term {

enum class ColorDepth { Ansi16, Ansi256, TrueColor };
/// Pixels per character cell in graphics mode: 1x2, 2x2 or 2x3.
enum class BlockMode { Half, Quadrant, Sextant };

struct RenderOptions {
  ColorDepth depth = ColorDepth::Ansi16;
  BlockMode blocks = BlockMode::Half;
  /// The Linux console sets the cursor shape with its own "CSI ? n c"
  /// (it would print the "q" of the usual sequence).
  bool linux_cursor = false;
  /// The terminal starts empty (a recording), so its content is not pushed
  /// into the scrollback before the first frame.
  bool blank_start = false;
};

/// The terminal colour used for "whatever the terminal's own colour is".
constexpr uint32_t kDefaultColor = 0xFF000000u;

/// One character cell of the terminal as we left it.
struct TermCell {
  char32_t glyph = U' ';
  uint32_t fg = kDefaultColor;  // 0xRRGGBB or kDefaultColor
  uint32_t bg = kDefaultColor;
  bool blink = false;
  bool operator==(const TermCell&) const = default;
};

class Renderer {
 public:
  explicit Renderer(RenderOptions options = {}) : options_(options), scroll_away_(!options.blank_start) {}

  const RenderOptions& options() const { return options_; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  /// The smallest terminal that shows the text screen.
  static bool big_enough(int cols, int rows) { return cols >= kCols && rows >= kRows; }

  /// The terminal's size changed: the next frame clears it and draws everything.
  void resize(int cols, int rows);
  /// What the terminal shows is unknown: the next frame draws everything.
  /// With `scroll_away`, what is on the terminal is first pushed into its
  /// scrollback instead of being erased.
  void invalidate(bool scroll_away = false);

  /// Appends the line feeds that push the terminal's content into its
  /// scrollback, if that is still to be done, for a caller that draws the
  /// screen otherwise (the graphics picture).
  void take_scroll_away(std::string& out);
  /// Appends the bytes that show `frame`, sending only the cells that changed.
  void render(const Frame& frame, std::string& out);
  /// Appends the bytes that hand the terminal back with the last frame still
  /// visible: colours reset, cursor shown, on a fresh line below the picture.
  void render_leave(std::string& out) const;

  /// What the renderer believes the terminal shows (tests look at it).
  const TermCell& shown(int x, int y) const { return shown_[static_cast<size_t>(y) * cols_ + x]; }

 private:
  void build_text(const Frame& f);
  void build_graphics(const Framebuffer& fb);
  void build_message();
  template <int SX, int SY>
  void build_cells(const std::array<Rgb, 16>& palette, int cells_w, int cells_h, int sub_w);
  void emit_cell(int x, int y, const TermCell& c, std::string& out);
  char* put_colors(char* p, const TermCell& c);
  char* put_color(char* p, bool fg, uint32_t rgb);
  void emit_cursor(const Frame& f, std::string& out);
  TermCell& target(int x, int y) { return target_[static_cast<size_t>(y) * cols_ + x]; }

  RenderOptions options_;
  int cols_ = kCols;
  int rows_ = kRows;
  bool full_ = true;         // clear and redraw everything at the next frame
  bool scroll_away_ = true;  // push the terminal's content into its scrollback first
  std::vector<TermCell> shown_;
  std::vector<TermCell> target_;
  int used_rows_ = 0;  // rows holding content, for the line left to the shell

  // Terminal state as our last bytes left it (-1: unknown).
  int cur_x_ = -1, cur_y_ = -1;
  bool sgr_known_ = false;
  TermCell sgr_;
  int cursor_style_ = -1;  // DECSCUSR value sent
  int cursor_visible_ = -1;

  // Graphics scaling, recomputed when the framebuffer or terminal size changes.
  struct Scale {
    int fb_w = 0, fb_h = 0, cols = 0, rows = 0, sx = 0, sy = 0;
    int cells_w = 0, cells_h = 0, off_x = 0;
    int sub_w = 0, sub_h = 0;               // pixel grid in sub-cell units
    std::vector<int> col_start, row_start;  // first pixel of each sub-cell column / row
    std::vector<int> col_of_x;              // sub-cell column of each pixel column
  } scale_;
  // The last framebuffer reduced, to find the rows that changed.
  std::vector<uint8_t> prev_px_;
  std::array<Rgb, 16> prev_palette_{};
  bool prev_valid_ = false;
  std::vector<std::pair<int, int>> sub_cols_;  // per sub-cell row: columns to reduce again
  std::vector<TermCell> cells_;                // the picture's cells as last built
  struct ColorText {
    uint32_t rgb = 0;
    uint8_t len = 0;
    char text[12];
  };
  ColorText color_text_[16];
  std::vector<uint32_t> counts_;  // per sub-cell pixel, its pixels of each of the 16 colours
  std::vector<uint16_t> colors_;  // per sub-cell pixel, a bit for each colour it holds
};

/// Squared distance of two 0xRRGGBB colours.
int rgb_distance2(uint32_t a, uint32_t b);
/// The nearest of the 16 DOS colours, by distance in RGB.
int nearest_dos_color(uint32_t rgb);
/// The nearest entry of the xterm 256-colour palette (16..255).
int nearest_xterm256(uint32_t rgb);
/// The ANSI colour number (0..7, +8 for bright) for a DOS colour index.
inline int dos_to_ansi(int dos) { return ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2) | (dos & 8); }

}  // namespace platform::term
