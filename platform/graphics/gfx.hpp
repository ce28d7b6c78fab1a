// Inner parts of the graphics library: the emulated adapters and their modes,
// the library's state, and the raster layer that every primitive draws
// through (clipped spans, pixels and lines in absolute screen coordinates).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "core/machine.hpp"
#include "dos/graphics.hpp"
#include "graphics/adapter.hpp"

namespace platform::gfx {

/// One graphics mode of an adapter.
struct ModeInfo {
  int driver;
  int mode;
  int width, height;
  int colors;          // 2, 4 or 16
  int char_w, char_h;  // the BIOS text grid of the mode
  const char* name;
  int palette_set;  // which default palette: 0 = 16 colours, 1..4 CGA C0..C3, 5 mono
};

/// The modes a driver offers (null when the driver number is unknown).
const ModeInfo* find_mode(int driver, int mode);
/// Highest mode number of a driver, or -1.
int max_mode(int driver);
/// Name of a driver ("VGA", "EGA", ...).
const char* driver_name(int driver);

/// The hardware installed (graphics/adapter.hpp).
Hardware hardware();
/// True when the emulated adapter can run `driver`.
bool hardware_runs(const Hardware& hw, int driver);

/// The whole state of the library.
struct State {
  bool initialised = false;  // between initgraph and closegraph
  const ModeInfo* mode = nullptr;
  int error = dos::grOk;
  int saved_text_mode = 3;  // shown again by closegraph and restorecrtmode

  int cpx = 0, cpy = 0;  // current position, viewport-relative
  int color = 15;
  int bkcolor = 0;
  int line_style = dos::SOLID_LINE;
  unsigned user_line_pattern = 0xFFFF;
  uint16_t line_pattern = 0xFFFF;  // the effective 16-pixel pattern
  int thickness = 1;
  int fill_style = dos::SOLID_FILL;
  int fill_color = 15;
  std::array<uint8_t, 8> fill_pattern{};  // the effective 8x8 pattern
  std::array<uint8_t, 8> user_fill{};
  int write_mode = dos::COPY_PUT;
  int vp_left = 0, vp_top = 0, vp_right = 0, vp_bottom = 0;
  bool vp_clip = true;
  int xasp = 10000, yasp = 10000;
  dos::palettetype palette{};
  dos::arccoordstype arc{};
  // Polylines of lineto in exclusive-or mode draw a shared pixel once:
  // cp_drawn tells that a lineto since moveto drew the current position;
  // a line leaves out the pixels of the line before it (chain_last) and, when
  // it closes the path at the point of the moveto (path_x, path_y), those of
  // the first line too (chain_first), so thick corners keep every pixel.
  bool cp_drawn = false;
  int path_x = 0, path_y = 0;
  std::vector<int64_t> chain_first, chain_last;

  int font = dos::DEFAULT_FONT;
  int direction = dos::HORIZ_DIR;
  int charsize = 1;
  int hjust = dos::LEFT_TEXT, vjust = dos::TOP_TEXT;
  int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;

  unsigned registered_drivers = 0;  // bit per driver number
  unsigned registered_fonts = 0;    // bit per font number
  std::vector<uint8_t> flood_seen;  // work area of floodfill, kept between calls
};

/// The one state of the library, next to the machine (never destroyed).
State& state();

/// The fill patterns 0..11, top row first, bit 7 leftmost.
extern const std::array<std::array<uint8_t, 8>, 12> kFillPatterns;
/// The 16-pixel patterns of the line styles 0..3 (4 is the user's).
extern const std::array<uint16_t, 4> kLineStylePatterns;

/// Sets the defaults of every setting for the current mode.
void reset_settings(State& s, Machine& m);
/// The default palette of a mode, as EGA colour numbers.
dos::palettetype default_palette(const ModeInfo& mode);
/// The EGA colour number of standard colour 0..15 (BLACK .. WHITE).
int standard_ega_color(int color);
/// Loads the RGB palette of the framebuffer from the state's palette.
void apply_palette(const State& s, Framebuffer& fb);

/// Remembers an error for graphresult.
inline void fail(int code) { state().error = code; }
/// True when graphics is started; otherwise records grNoInitGraph.
bool ready();
/// After a drawing call: lets the display show the change at its pace
/// (taking the framebuffer for the change marked it changed).
void changed();

/// Old 16-bit argument semantics: an int keeps its low 16 bits.
inline int w16(int v) { return static_cast<int16_t>(v); }

/// Clipping rectangle, inclusive, in absolute screen coordinates.
struct Clip {
  int x0, y0, x1, y1;
  bool empty() const { return x0 > x1 || y0 > y1; }
};

/// Where a primitive draws: the framebuffer, the clip and the viewport
/// origin. `Pixel` is const for the calls that only read.
template <typename Pixel>
struct CanvasOf {
  Pixel* px;
  int width, height;
  uint8_t mask;  // colours - 1
  Clip clip;
  int ox, oy;  // viewport origin
};
using Canvas = CanvasOf<uint8_t>;
using CanvasView = CanvasOf<const uint8_t>;

/// A pen for lines: colour, 16-pixel pattern, thickness and write mode.
struct Pen {
  uint8_t color;
  uint16_t pattern = 0xFFFF;
  int thickness = 1;
  bool xor_mode = false;
};
/// The canvas over `fb` of the current mode, viewport and clipping.
template <typename Fb>
auto canvas_over(Fb& fb) {
  const State& s = state();
  CanvasOf<std::remove_reference_t<decltype(*fb.pixels.data())>> c{
      fb.pixels.data(),
      fb.width,
      fb.height,
      static_cast<uint8_t>(s.mode ? s.mode->colors - 1 : 15),
      {0, 0, fb.width - 1, fb.height - 1},
      s.vp_left,
      s.vp_top};
  if (s.vp_clip) {
    c.clip.x0 = c.clip.x0 > s.vp_left ? c.clip.x0 : s.vp_left;
    c.clip.y0 = c.clip.y0 > s.vp_top ? c.clip.y0 : s.vp_top;
    c.clip.x1 = c.clip.x1 < s.vp_right ? c.clip.x1 : s.vp_right;
    c.clip.y1 = c.clip.y1 < s.vp_bottom ? c.clip.y1 : s.vp_bottom;
  }
  return c;
}
/// The canvas to draw on: the screen is marked changed (inline: every
/// drawing call starts here).
inline Canvas canvas() { return canvas_over(machine().change_fb()); }
/// The canvas to read from (getpixel, getimage): nothing is marked.
inline CanvasView canvas_view() { return canvas_over(machine().fb()); }

/// The pen of the current settings (colour, line style, write mode).
inline Pen line_pen() {
  const State& s = state();
  Pen p;
  p.color = static_cast<uint8_t>(s.color);
  p.pattern = s.line_pattern;
  p.thickness = s.thickness;
  p.xor_mode = s.write_mode == dos::XOR_PUT;
  return p;
}

// --- raster operations, absolute coordinates, clipped to the canvas ---
void plot(const Canvas& c, int64_t x, int64_t y, uint8_t color, bool xor_mode = false);
void hspan(const Canvas& c, int64_t x0, int64_t x1, int64_t y, uint8_t color);
/// A span in an 8x8 pattern: set bits in `color`, clear bits in colour 0.
void pattern_span(const Canvas& c, int64_t x0, int64_t x1, int64_t y, uint8_t color,
                  const std::array<uint8_t, 8>& pattern);
/// Fills the rectangle with the current fill style (no outline).
void fill_rect(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1);
/// The fill span of the current settings.
void fill_span(const Canvas& c, int64_t x0, int64_t x1, int64_t y);
/// A line from (x0, y0) to (x1, y1), both ends included.
void draw_line(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen);
/// Framebuffer indices, sorted, each once.
using PixelSet = std::vector<int64_t>;
/// The pixels draw_line would draw with `pen` (thickness and pattern).
PixelSet line_pixels(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const Pen& pen);
/// Exclusive-or of `color` on each of `pixels` but those in `skip` or
/// `skip_too` (either may be null): the pixels a neighbouring line of the
/// same outline has toggled already.
void xor_pixels(const Canvas& c, const PixelSet& pixels, uint8_t color, const PixelSet* skip = nullptr,
                const PixelSet* skip_too = nullptr);

// --- shapes (fill.cpp, shapes.cpp) ---
/// Fills a polygon (even-odd rule) given in absolute coordinates.
void fill_polygon(const Canvas& c, const std::vector<double>& xs, const std::vector<double>& ys);
/// The points of one quadrant of an ellipse, (dx, dy) with dy >= 0 upward,
/// connected, from (rx, 0) to (0, ry).
std::vector<std::pair<int, int>> quadrant(int rx, int ry);

// --- text (text.cpp) ---
/// Installs or removes the hook that draws console text over the picture.
void attach_text_sink(Machine& m, bool on);
/// Draws an 8x8 glyph at absolute (x, y): colour on set bits, 0 elsewhere when opaque.
void draw_glyph8(const Canvas& c, int x, int y, uint8_t ch, uint8_t color, bool opaque);

}  // namespace platform::gfx
