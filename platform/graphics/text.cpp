// Text in the 8x8 bitmap font and the four stroked fonts: sizes, user
// character sizes, both directions and the justification of the text box,
// and console text drawn over the picture while graphics is shown.
//
// A text is laid out in a box textwidth wide and textheight high; the
// justification puts that box's left, centre or right edge and its top,
// centre or bottom edge at the given point. Stroked glyphs keep their capitals
// and descenders inside the box (accents over capitals rise above it).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "font_data.hpp"
#include "gfx.hpp"

namespace platform::gfx {
namespace {

// Scale of the sizes 1 to 10 against size 4, the fonts' own size.
constexpr double kSizeFactor[11] = {1.0, 0.6, 2.0 / 3, 0.75, 1.0, 4.0 / 3, 5.0 / 3, 2.0, 2.5, 3.0, 4.0};
// Pixels of capital height at size 4 (triplex, small, sans serif, gothic):
// the Hershey units themselves for the large fonts.
constexpr double kCapPixels[4] = {21, 7, 21, 21};

struct Style {
  const StrokeFont* font = nullptr;  // null: the bitmap font
  int scale = 1;                     // bitmap font
  double sx = 1, sy = 1;             // stroked fonts: pixels per font unit
};

Style current_style() {
  const State& s = state();
  Style st;
  if (s.font == dos::DEFAULT_FONT) {
    st.scale = std::clamp(s.charsize, 1, 10);
    return st;
  }
  st.font = &kStrokeFonts[s.font - 1];
  double unit = kCapPixels[s.font - 1] / (st.font->baseline - st.font->cap_top);
  if (s.charsize == dos::USER_CHAR_SIZE) {
    st.sx = unit * s.mult_x / s.div_x;
    st.sy = unit * s.mult_y / s.div_y;
  } else {
    st.sx = st.sy = unit * kSizeFactor[std::clamp(s.charsize, 1, 10)];
  }
  return st;
}

const StrokeGlyph& glyph(const StrokeFont& f, uint8_t ch) {
  const StrokeGlyph& g = f.glyphs[ch];
  return g.present ? g : f.glyphs[uint8_t{' '}];
}

// Advance of the whole text in font units.
double stroke_advance(const StrokeFont& f, const char* text) {
  double sum = 0;
  for (const char* p = text; *p; ++p) {
    const StrokeGlyph& g = glyph(f, static_cast<uint8_t>(*p));
    sum += g.right - g.left;
  }
  return sum;
}

int width_of(const Style& st, const char* text) {
  if (!st.font) return static_cast<int>(std::min<size_t>(std::strlen(text) * 8 * st.scale, 1 << 30));
  return static_cast<int>(std::min(std::lround(stroke_advance(*st.font, text) * st.sx), 1L << 30));
}

int height_of(const Style& st) {
  if (!st.font) return 8 * st.scale;
  return static_cast<int>(std::min(std::lround((st.font->descender - st.font->cap_top) * st.sy), 1L << 30));
}

// The text box and how font coordinates land on the screen.
struct Layout {
  int64_t left, top;  // box, absolute
  int64_t w, h;       // textwidth, textheight
  bool vertical;
  // Screen point of a position u along the text and v down from its top.
  std::pair<int64_t, int64_t> at(double u, double v) const {
    if (!vertical) return {left + std::llround(u), top + std::llround(v)};
    return {left + std::llround(v), top + w - 1 - std::llround(u)};
  }
};

Layout layout(const Canvas& c, int x, int y, int64_t w, int64_t h) {
  const State& s = state();
  Layout l{0, 0, w, h, s.direction == dos::VERT_DIR};
  int64_t across = l.vertical ? h : w;  // extent along the screen's x
  int64_t down = l.vertical ? w : h;    // extent along the screen's y
  int64_t ax = c.ox + x, ay = c.oy + y;
  l.left = s.hjust == dos::CENTER_TEXT ? ax - across / 2 : s.hjust == dos::RIGHT_TEXT ? ax - across + 1 : ax;
  l.top = s.vjust == dos::TOP_TEXT ? ay : s.vjust == dos::CENTER_TEXT ? ay - down / 2 : ay - down + 1;
  return l;
}

void draw_bitmap_text(const Canvas& c, const Layout& l, int scale, const char* text, uint8_t color) {
  int64_t u0 = 0;
  for (const char* p = text; *p; ++p, u0 += 8 * scale) {
    const uint8_t* rows = kFont8x8[static_cast<uint8_t>(*p)];
    for (int r = 0; r < 8; ++r) {
      for (int col = 0; col < 8; ++col) {
        if (!((rows[r] >> (7 - col)) & 1)) continue;
        int64_t u = u0 + col * scale, v = int64_t{r} * scale;
        for (int k = 0; k < scale; ++k) {
          if (!l.vertical)
            hspan(c, l.left + u, l.left + u + scale - 1, l.top + v + k, color);
          else
            hspan(c, l.left + v, l.left + v + scale - 1, l.top + l.w - 1 - u - k, color);
        }
      }
    }
  }
}

void draw_stroke_text(const Canvas& c, const Layout& l, const Style& st, const char* text, uint8_t color) {
  const StrokeFont& f = *st.font;
  Pen pen{color};
  double pen_u = 0;
  for (const char* p = text; *p; ++p) {
    const StrokeGlyph& g = glyph(f, static_cast<uint8_t>(*p));
    bool down = false;
    std::pair<int64_t, int64_t> last{};
    for (uint32_t i = 0; i < g.count; ++i) {
      int8_t gx = f.points[2 * (g.first + i)], gy = f.points[2 * (g.first + i) + 1];
      if (gx == kPenUp) {
        down = false;
        continue;
      }
      auto pt = l.at((pen_u + gx - g.left) * st.sx, (gy - f.cap_top) * st.sy);
      if (down)
        draw_line(c, last.first, last.second, pt.first, pt.second, pen);
      else if (i + 1 == g.count || f.points[2 * (g.first + i + 1)] == kPenUp)
        plot(c, pt.first, pt.second, color);
      last = pt;
      down = true;
    }
    pen_u += g.right - g.left;
  }
}

void draw_text(int x, int y, const char* text) {
  Canvas c = canvas();
  Style st = current_style();
  Layout l = layout(c, x, y, width_of(st, text), height_of(st));
  uint8_t color = static_cast<uint8_t>(state().color) & c.mask;
  if (st.font)
    draw_stroke_text(c, l, st, text, color);
  else
    draw_bitmap_text(c, l, st.scale, text, color);
}

// Console text over the picture: the 8x8 glyph in the cell of the mode's
// text grid, on the cell's background colour, as the BIOS wrote it.
class ConsoleOverGraphics final : public GraphicsTextSink {
 public:
  void draw_char(int col, int row, uint8_t ch, uint8_t attr) override {
    Framebuffer& fb = machine().change_fb();
    Canvas c{fb.pixels.data(),
             fb.width,
             fb.height,
             static_cast<uint8_t>(fb.colors - 1),
             {0, 0, fb.width - 1, fb.height - 1},
             0,
             0};
    int x = col * fb.char_width, y = row * fb.char_height;
    for (int k = 0; k < fb.char_height; ++k)
      hspan(c, x, x + fb.char_width - 1, y + k, static_cast<uint8_t>((attr >> 4) & 7 & c.mask));
    draw_glyph8(c, x + (fb.char_width - 8) / 2, y + (fb.char_height - 8) / 2, ch,
                static_cast<uint8_t>(attr & 15 & c.mask), false);
  }
  void scroll_up() override {
    Framebuffer& fb = machine().change_fb();
    size_t shift = static_cast<size_t>(std::min(fb.char_height, fb.height)) * fb.width;
    if (shift < fb.pixels.size())
      std::memmove(fb.pixels.data(), fb.pixels.data() + shift, fb.pixels.size() - shift);
    std::fill(fb.pixels.end() - static_cast<ptrdiff_t>(std::min(shift, fb.pixels.size())), fb.pixels.end(),
              0);
  }
};

}  // namespace

void draw_glyph8(const Canvas& c, int x, int y, uint8_t ch, uint8_t color, bool opaque) {
  const uint8_t* rows = kFont8x8[ch];
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 8; ++col) {
      bool on = (rows[r] >> (7 - col)) & 1;
      if (on || opaque) plot(c, x + col, y + r, on ? color : 0);
    }
}

void attach_text_sink(Machine& m, bool on) {
  static ConsoleOverGraphics* sink = new ConsoleOverGraphics;
  m.graphics_text = on ? sink : nullptr;
}

}  // namespace platform::gfx

namespace dos {
using namespace platform::gfx;

void settextstyle(int font, int direction, int charsize) {
  State& s = state();
  font = w16(font), direction = w16(direction), charsize = w16(charsize);
  if (font < DEFAULT_FONT || font > GOTHIC_FONT) {
    fail(grInvalidFontNum);
    font = DEFAULT_FONT;
  }
  s.font = font;
  s.direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
  // Sizes above 10 draw as 10, as the old library did.
  s.charsize = charsize == USER_CHAR_SIZE ? USER_CHAR_SIZE : std::clamp(charsize, 1, 10);
}

void settextjustify(int horiz, int vert) {
  horiz = w16(horiz), vert = w16(vert);
  if (horiz < LEFT_TEXT || horiz > RIGHT_TEXT || vert < BOTTOM_TEXT || vert > TOP_TEXT) return fail(grError);
  state().hjust = horiz;
  state().vjust = vert;
}

void gettextsettings(textsettingstype* settings) {
  if (!settings) return;
  const State& s = state();
  *settings = {s.font, s.direction, s.charsize, s.hjust, s.vjust};
}

void setusercharsize(int multx, int divx, int multy, int divy) {
  State& s = state();
  multx = w16(multx), divx = w16(divx), multy = w16(multy), divy = w16(divy);
  if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) return fail(grError);
  // The factors count from the font's own size and take effect at once.
  s.mult_x = multx;
  s.div_x = divx;
  s.mult_y = multy;
  s.div_y = divy;
  s.charsize = USER_CHAR_SIZE;
}

int textwidth(const char* text) { return text ? width_of(current_style(), text) : 0; }
int textheight(const char* text) { return text ? height_of(current_style()) : 0; }

void outtextxy(int x, int y, const char* text) {
  if (!ready() || !text) return;
  draw_text(w16(x), w16(y), text);
  changed();
}

void outtext(const char* text) {
  if (!ready() || !text) return;
  State& s = state();
  draw_text(s.cpx, s.cpy, text);
  // The position moves past the text only where the text starts at it.
  int w = textwidth(text);
  if (s.direction == HORIZ_DIR && s.hjust == LEFT_TEXT) s.cpx = w16(s.cpx + w);
  if (s.direction == VERT_DIR && s.vjust == BOTTOM_TEXT) s.cpy = w16(s.cpy - w);
  s.cp_drawn = false;
  s.path_x = s.cpx, s.path_y = s.cpy;
  changed();
}

}  // namespace dos
