// The settings of the library: position, colours, palette, styles, write
// mode, viewport and aspect ratio, and clearing the screen or the viewport.
#include <algorithm>

#include "gfx.hpp"

namespace dos {
using namespace platform::gfx;
using platform::machine;

// The size and colour queries answer 0 while no mode is set, so they can be called before
// initialisation. With a mode, getmaxx is the last valid column, such as 639 for a width of 640.
int getmaxx() { return state().mode ? state().mode->width - 1 : 0; }
int getmaxy() { return state().mode ? state().mode->height - 1 : 0; }
int getmaxcolor() { return state().mode ? state().mode->colors - 1 : 0; }
int getpalettesize() { return state().mode ? state().mode->colors : 0; }
int getx() { return state().cpx; }
int gety() { return state().cpy; }

// Moving the point also starts a new path. With cp_drawn false, the next lineto in exclusive-or
// mode shares no pixels with an earlier line, and path_x and path_y hold the point that closes the
// outline when a line returns to it.
void moveto(int x, int y) {
  State& s = state();
  s.cpx = w16(x);
  s.cpy = w16(y);
  s.cp_drawn = false;
  s.path_x = s.cpx;
  s.path_y = s.cpy;
}

void moverel(int dx, int dy) { moveto(state().cpx + w16(dx), state().cpy + w16(dy)); }

// The mask works because each mode has a power of two of colours: with 4 colours it is 3, so
// colour 5 becomes 1. Without a mode the low four bits are kept.
void setcolor(int color) {
  State& s = state();
  // Only the bits that the mode has: never an index outside the palette.
  s.color = w16(color) & (s.mode ? s.mode->colors - 1 : 15);
}
int getcolor() { return state().color; }

// The state keeps the requested number while the palette keeps its EGA colour: 6 is stored as
// bkcolor 6 and palette entry 20. No pixel is rewritten.
void setbkcolor(int color) {
  State& s = state();
  if (!ready()) return;
  color = w16(color) & 15;
  s.bkcolor = color;
  // The background is palette entry 0, given the standard colour of that number.
  s.palette.colors[0] = static_cast<signed char>(standard_ega_color(color));
  apply_palette(s, machine().change_fb());
  changed();
}
int getbkcolor() { return state().bkcolor; }

void setpalette(int index, int color) {
  State& s = state();
  if (!ready()) return;
  index = w16(index);
  // The size is the mode's colour count, so index 4 already fails in a four-colour mode.
  if (index < 0 || index >= s.palette.size) return fail(grError);
  s.palette.colors[index] = static_cast<signed char>(w16(color) & 63);
  apply_palette(s, machine().change_fb());
  changed();
}

// A negative entry leaves the current colour alone, so a program can change just some of them. The
// shorter of the two palettes ends the loop.
void setallpalette(const palettetype* palette) {
  State& s = state();
  if (!ready() || !palette) return;
  for (int i = 0; i < s.palette.size && i < palette->size; ++i)
    if (palette->colors[i] >= 0) s.palette.colors[i] = static_cast<signed char>(palette->colors[i] & 63);
  apply_palette(s, machine().change_fb());
  changed();
}

void getpalette(palettetype* palette) {
  if (palette) *palette = state().palette;
}

void getdefaultpalette(palettetype* palette) {
  if (palette && state().mode) *palette = default_palette(*state().mode);
}

void setrgbpalette(int index, int red, int green, int blue) {
  // The 16-colour modes show palette entries as 6-bit levels per channel.
  State& s = state();
  if (!ready()) return;
  index = w16(index);
  if (index < 0 || index >= s.palette.size) return fail(grError);
  // Adding 31, half of 63, rounds to the nearest level: 0 gives 0, 32 gives 130 and 63 gives 255.
  auto level = [](int v) { return ((w16(v) & 63) * 255 + 31) / 63; };
  platform::Framebuffer& fb = machine().change_fb();
  apply_palette(s, fb);
  fb.palette[index] = (level(red) << 16) | (level(green) << 8) | level(blue);
  changed();
}

void setlinestyle(int style, unsigned pattern, int thickness) {
  State& s = state();
  style = w16(style);
  thickness = w16(thickness);
  // All checks come before the first store, so a rejected call leaves the old style whole. The
  // range also bounds the index into kLineStylePatterns below.
  if (style < SOLID_LINE || style > USERBIT_LINE || (thickness != NORM_WIDTH && thickness != THICK_WIDTH))
    return fail(grError);
  s.line_style = style;
  s.user_line_pattern = pattern & 0xFFFF;
  s.line_pattern = style == USERBIT_LINE ? static_cast<uint16_t>(pattern) : kLineStylePatterns[style];
  s.thickness = thickness;
}

void getlinesettings(linesettingstype* settings) {
  if (!settings) return;
  const State& s = state();
  settings->linestyle = s.line_style;
  // setlinestyle stores the caller's pattern even with a standard style, so that field counts only
  // for USERBIT_LINE.
  settings->upattern = s.line_style == USERBIT_LINE ? s.user_line_pattern : s.line_pattern;
  settings->thickness = s.thickness;
}

void setfillstyle(int pattern, int color) {
  State& s = state();
  pattern = w16(pattern);
  // The user pattern is set through setfillpattern only.
  if (pattern < EMPTY_FILL || pattern > USER_FILL) return fail(grError);
  s.fill_style = pattern;
  s.fill_color = w16(color) & (s.mode ? s.mode->colors - 1 : 15);
  // USER_FILL lies past the end of the table and takes the pattern last given to setfillpattern,
  // or the solid one from reset_settings.
  s.fill_pattern = pattern == USER_FILL ? s.user_fill : kFillPatterns[pattern];
}

void setfillpattern(const char* pattern, int color) {
  State& s = state();
  if (!pattern) return fail(grError);
  for (int i = 0; i < 8; ++i) s.user_fill[i] = static_cast<uint8_t>(pattern[i]);
  s.fill_style = USER_FILL;
  s.fill_color = w16(color) & (s.mode ? s.mode->colors - 1 : 15);
  s.fill_pattern = s.user_fill;
}

void setfillpattern(const unsigned char* pattern, int color) {
  setfillpattern(reinterpret_cast<const char*>(pattern), color);
}

void getfillsettings(fillsettingstype* settings) {
  if (!settings) return;
  settings->pattern = state().fill_style;
  settings->color = state().fill_color;
}

// Gives the user pattern even while a standard fill style is selected.
void getfillpattern(char* pattern) {
  if (!pattern) return;
  for (int i = 0; i < 8; ++i) pattern[i] = static_cast<char>(state().user_fill[i]);
}

void setwritemode(int mode) {
  mode = w16(mode);
  if (mode != COPY_PUT && mode != XOR_PUT) return fail(grError);
  state().write_mode = mode;
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  State& s = state();
  if (!ready()) return;
  left = w16(left), top = w16(top), right = w16(right), bottom = w16(bottom);
  // The corners are inclusive: in a 640 x 480 mode right may be 639 but not 640, and a viewport of
  // a single pixel is accepted. A failure keeps the old viewport.
  if (left < 0 || top < 0 || right > getmaxx() || bottom > getmaxy() || left > right || top > bottom)
    return fail(grError);
  s.vp_left = left;
  s.vp_top = top;
  s.vp_right = right;
  s.vp_bottom = bottom;
  s.vp_clip = w16(clip) != 0;
  moveto(0, 0);
}

void getviewsettings(viewporttype* viewport) {
  if (!viewport) return;
  const State& s = state();
  *viewport = {s.vp_left, s.vp_top, s.vp_right, s.vp_bottom, s.vp_clip ? 1 : 0};
}

void getaspectratio(int* xasp, int* yasp) {
  if (xasp) *xasp = state().xasp;
  if (yasp) *yasp = state().yasp;
}

void getaspectratio(int16_t* xasp, int16_t* yasp) {
  if (xasp) *xasp = static_cast<int16_t>(state().xasp);
  if (yasp) *yasp = static_cast<int16_t>(state().yasp);
}

// Zero must be refused because aspect_ry divides by yasp. With 8333 and 10000, a radius of 100
// gets a vertical radius of 83.
void setaspectratio(int xasp, int yasp) {
  xasp = w16(xasp), yasp = w16(yasp);
  if (xasp <= 0 || yasp <= 0) return fail(grError);
  state().xasp = xasp;
  state().yasp = yasp;
}

void getarccoords(arccoordstype* coords) {
  if (coords) *coords = state().arc;
}

// Clears every pixel to index 0 whatever the viewport is, and keeps the viewport and the other
// settings.
void cleardevice() {
  if (!ready()) return;
  std::vector<uint8_t>& pixels = machine().change_fb().pixels;
  std::fill(pixels.begin(), pixels.end(), uint8_t{0});
  moveto(0, 0);
  changed();
}

void clearviewport() {
  if (!ready()) return;
  Canvas c = canvas();
  const State& s = state();
  // The clip is taken from the viewport itself, so its inside is cleared and nothing else, even
  // when vp_clip is off. Only the local canvas is changed.
  c.clip = {std::max(0, s.vp_left), std::max(0, s.vp_top), std::min(c.width - 1, s.vp_right),
            std::min(c.height - 1, s.vp_bottom)};
  for (int y = c.clip.y0; y <= c.clip.y1; ++y) hspan(c, c.clip.x0, c.clip.x1, y, 0);
  moveto(0, 0);
  changed();
}

}  // namespace dos
