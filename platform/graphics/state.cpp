// The emulated adapters, their modes and palettes, and the library's state
// with its defaults.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "gfx.hpp"

namespace platform::gfx {
namespace {

// Values of palette_set from 1 to 4 select a row of kCga in default_palette, so these two stay
// outside that range.
constexpr int kPal16 = 0, kPalMono = 5;

// Every mode of every driver; the last of each driver is its best one.
constexpr ModeInfo kModes[] = {
    {dos::CGA, 0, 320, 200, 4, 8, 8, "320 x 200 CGA C0", 1},
    {dos::CGA, 1, 320, 200, 4, 8, 8, "320 x 200 CGA C1", 2},
    {dos::CGA, 2, 320, 200, 4, 8, 8, "320 x 200 CGA C2", 3},
    {dos::CGA, 3, 320, 200, 4, 8, 8, "320 x 200 CGA C3", 4},
    {dos::CGA, 4, 640, 200, 2, 8, 8, "640 x 200 CGA", kPalMono},
    {dos::MCGA, 0, 320, 200, 4, 8, 8, "320 x 200 MCGA C0", 1},
    {dos::MCGA, 1, 320, 200, 4, 8, 8, "320 x 200 MCGA C1", 2},
    {dos::MCGA, 2, 320, 200, 4, 8, 8, "320 x 200 MCGA C2", 3},
    {dos::MCGA, 3, 320, 200, 4, 8, 8, "320 x 200 MCGA C3", 4},
    {dos::MCGA, 4, 640, 200, 2, 8, 8, "640 x 200 MCGA", kPalMono},
    {dos::MCGA, 5, 640, 480, 2, 8, 8, "640 x 480 MCGA", kPalMono},
    {dos::EGA, 0, 640, 200, 16, 8, 8, "640 x 200 EGA", kPal16},
    {dos::EGA, 1, 640, 350, 16, 8, 14, "640 x 350 EGA", kPal16},
    {dos::EGA64, 0, 640, 200, 16, 8, 8, "640 x 200 EGA64", kPal16},
    {dos::EGA64, 1, 640, 350, 4, 8, 14, "640 x 350 EGA64", kPal16},
    {dos::EGAMONO, 3, 640, 350, 2, 8, 14, "640 x 350 EGA mono", kPalMono},
    {dos::HERCMONO, 0, 720, 348, 2, 9, 14, "720 x 348 Hercules", kPalMono},
    {dos::ATT400, 0, 320, 200, 4, 8, 8, "320 x 200 AT&T C0", 1},
    {dos::ATT400, 1, 320, 200, 4, 8, 8, "320 x 200 AT&T C1", 2},
    {dos::ATT400, 2, 320, 200, 4, 8, 8, "320 x 200 AT&T C2", 3},
    {dos::ATT400, 3, 320, 200, 4, 8, 8, "320 x 200 AT&T C3", 4},
    {dos::ATT400, 4, 640, 200, 2, 8, 8, "640 x 200 AT&T", kPalMono},
    {dos::ATT400, 5, 640, 400, 2, 8, 16, "640 x 400 AT&T", kPalMono},
    {dos::VGA, 0, 640, 200, 16, 8, 8, "640 x 200 VGA", kPal16},
    {dos::VGA, 1, 640, 350, 16, 8, 14, "640 x 350 VGA", kPal16},
    {dos::VGA, 2, 640, 480, 16, 8, 8, "640 x 480 VGA", kPal16},
    {dos::PC3270, 0, 720, 350, 2, 9, 14, "720 x 350 PC 3270", kPalMono},
};

struct AdapterName {
  std::string_view name;
  int driver;
};
// Names are compared exactly, in lower case. Several names may lead to one driver, as herc and
// hercules do.
constexpr AdapterName kAdapterNames[] = {
    {"vga", dos::VGA},    {"ega", dos::EGA},       {"ega64", dos::EGA64},   {"egamono", dos::EGAMONO},
    {"cga", dos::CGA},    {"mcga", dos::MCGA},     {"herc", dos::HERCMONO}, {"hercules", dos::HERCMONO},
    {"att", dos::ATT400}, {"att400", dos::ATT400}, {"pc3270", dos::PC3270},
};

// For example, 20 has bits 2 and 4 set, which gives red 0xAA, green 0x55 and blue 0, a brown. 63
// has all six and gives white.
int ega_to_rgb(int ega) {
  // EGA colour numbers: bits 0-2 blue, green, red at two thirds, 3-5 at one third.
  auto level = [ega](int hi, int lo) { return ((ega >> hi) & 1) * 0xAA + ((ega >> lo) & 1) * 0x55; };
  return (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
}

}  // namespace

// The index is the fill style number, so the order must stay as it is. Each byte is one row of an
// 8 by 8 tile.
const std::array<std::array<uint8_t, 8>, 12> kFillPatterns = {{
    {0, 0, 0, 0, 0, 0, 0, 0},                          // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // thick slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // light hatch
    {0xC3, 0xE7, 0x7E, 0x3C, 0x3C, 0x7E, 0xE7, 0xC3},  // heavy cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleaving lines
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // widely spaced dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // closely spaced dots
}};

// Indexed by line style. USERBIT_LINE has no entry here, since its pattern comes from the caller
// of setlinestyle.
const std::array<uint16_t, 4> kLineStylePatterns = {
    0xFFFF,  // solid
    0xCCCC,  // dotted: two on, two off
    0xFC78,  // centre: long dash, short dash
    0xF8F8,  // dashed
};

// Returns null when the driver has no such mode. A found pointer leads into the constant table, so
// it stays valid and nobody frees it.
const ModeInfo* find_mode(int driver, int mode) {
  for (const ModeInfo& m : kModes)
    if (m.driver == driver && m.mode == mode) return &m;
  return nullptr;
}

// Gives the highest mode number, not a count: EGAMONO has a single row but yields 3. A driver
// without rows yields -1.
int max_mode(int driver) {
  int best = -1;
  for (const ModeInfo& m : kModes)
    if (m.driver == driver && m.mode > best) best = m.mode;
  return best;
}

// Adapters of one family share a name, so the name cannot be turned back into a driver number. An
// unknown driver gives an empty string, not null.
const char* driver_name(int driver) {
  switch (driver) {
    case dos::CGA:
      return "CGA";
    case dos::MCGA:
      return "MCGA";
    case dos::EGA:
    case dos::EGA64:
    case dos::EGAMONO:
    case dos::VGA:
      return "EGAVGA";
    case dos::IBM8514:
      return "IBM8514";
    case dos::HERCMONO:
      return "HERC";
    case dos::ATT400:
      return "ATT";
    case dos::PC3270:
      return "PC3270";
    default:
      return "";
  }
}

namespace {
Hardware g_hardware;
}  // namespace

Hardware hardware() { return g_hardware; }

void install_hardware(const Hardware& hw) { g_hardware = hw; }

// Reads a comma-separated list. The adapter, with an optional mode after a colon, counts only as
// the first item, while the two flags may stand anywhere: "ega:0,bad-fonts" gives EGA in mode 0
// with bad_fonts set. An unknown adapter name leaves the defaults of Hardware.
Hardware parse_hardware(std::string_view setting) {
  Hardware hw;
  std::string_view rest(setting);
  bool first = true;
  while (!rest.empty() || first) {
    size_t comma = rest.find(',');
    std::string_view tok = rest.substr(0, comma);
    // Without a further comma the rest becomes empty, which ends the loop.
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    if (tok == "bad-drivers") {
      hw.bad_drivers = true;
    } else if (tok == "bad-fonts") {
      hw.bad_fonts = true;
    } else if (first) {
      size_t colon = tok.find(':');
      std::string_view name = tok.substr(0, colon);
      if (name == "none") {
        hw.driver = 0;
        hw.mode = 0;
      } else {
        for (const AdapterName& a : kAdapterNames) {
          if (a.name != name) continue;
          hw.driver = a.driver;
          // The best mode is set first, so it remains when no mode or an unknown one follows the
          // name.
          hw.mode = max_mode(a.driver);
          if (colon != std::string_view::npos) {
            // The copy gives atoi the terminating null that a string_view lacks. Text that is no
            // number reads as 0, so "vga:x" selects mode 0, while "vga:9" finds no mode and keeps
            // 2.
            int m = std::atoi(std::string(tok.substr(colon + 1)).c_str());
            if (find_mode(a.driver, m)) hw.mode = m;
          }
        }
      }
    }
    first = false;
  }
  return hw;
}

// Tells whether the adapter can run a driver, its own or one of an adapter it can stand in for.
// The relation goes one way: a VGA runs the CGA driver, but a CGA runs only its own.
bool hardware_runs(const Hardware& hw, int driver) {
  switch (hw.driver) {
    case dos::VGA:
      return driver == dos::VGA || driver == dos::EGA || driver == dos::EGA64 || driver == dos::MCGA ||
             driver == dos::CGA;
    case dos::EGA:
      return driver == dos::EGA || driver == dos::EGA64 || driver == dos::CGA;
    case dos::EGA64:
      return driver == dos::EGA64 || driver == dos::CGA;
    case dos::MCGA:
      return driver == dos::MCGA || driver == dos::CGA;
    case dos::ATT400:
      return driver == dos::ATT400 || driver == dos::CGA;
    // No adapter runs nothing. The default case would accept driver 0 here, because the two
    // numbers are equal.
    case 0:
      return false;
    default:
      return driver == hw.driver;
  }
}

State& state() {
  // Outlives static destructors, like the machine.
  static State* s = new State;
  return *s;
}

namespace {
// Colour 6 maps to 20, which is brown, where a plain 6 would be a dark yellow. Colours 8 to 15 are
// 56 to 63, with all three one-third bits set.
constexpr int k16[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}  // namespace

int standard_ega_color(int color) { return k16[color & 15]; }

// Entries past the mode's colour count stay 0. A mode with kPal16 but fewer colours takes the
// start of k16, so the four-colour EGA64 mode gets 0, 1, 2 and 3.
dos::palettetype default_palette(const ModeInfo& mode) {
  static constexpr int kCga[4][4] = {{0, 58, 60, 62}, {0, 59, 61, 63}, {0, 2, 4, 20}, {0, 3, 5, 7}};
  dos::palettetype p{};
  p.size = static_cast<unsigned char>(mode.colors);
  for (int i = 0; i < mode.colors; ++i) {
    int c;
    if (mode.palette_set == kPalMono)
      c = i ? 63 : 0;
    else if (mode.palette_set == kPal16)
      c = k16[i];
    else
      c = kCga[mode.palette_set - 1][i];
    p.colors[i] = static_cast<signed char>(c);
  }
  return p;
}

// Entries that the palette does not cover become black, because the table is cleared first. Pixels
// hold palette indices, so what is already drawn changes colour without being redrawn. The mask
// keeps the six bits that ega_to_rgb reads.
void apply_palette(const State& s, Framebuffer& fb) {
  fb.palette.fill(0);
  for (int i = 0; i < s.palette.size && i < 16; ++i) fb.palette[i] = ega_to_rgb(s.palette.colors[i] & 63);
}

// Needs s.mode to be set, since it is dereferenced at once and the colours, viewport, aspect ratio
// and palette all derive from it.
void reset_settings(State& s, Machine& m) {
  const ModeInfo& mi = *s.mode;
  s.cpx = s.cpy = 0;
  s.cp_drawn = false;
  s.path_x = s.path_y = 0;
  s.color = mi.colors - 1;
  s.bkcolor = 0;
  s.line_style = dos::SOLID_LINE;
  s.user_line_pattern = 0xFFFF;
  s.line_pattern = 0xFFFF;
  s.thickness = 1;
  s.fill_style = dos::SOLID_FILL;
  s.fill_color = mi.colors - 1;
  s.fill_pattern = kFillPatterns[dos::SOLID_FILL];
  s.user_fill.fill(0xFF);
  s.write_mode = dos::COPY_PUT;
  s.vp_left = s.vp_top = 0;
  s.vp_right = mi.width - 1;
  s.vp_bottom = mi.height - 1;
  s.vp_clip = true;
  // Pixels of a 4:3 screen are square only at 640x480; circles stay round.
  s.yasp = 10000;
  // This is 10000 * 4 * height / (3 * width), with half the divisor added to round: 640 x 480
  // gives 10000, 320 x 200 gives 8333 and 640 x 350 gives 7292.
  s.xasp = static_cast<int>((4LL * mi.height * 10000 + 1LL * mi.width * 3 / 2) / (3LL * mi.width));
  s.palette = default_palette(mi);
  s.arc = {};
  s.font = dos::DEFAULT_FONT;
  s.direction = dos::HORIZ_DIR;
  s.charsize = 1;
  s.hjust = dos::LEFT_TEXT;
  s.vjust = dos::TOP_TEXT;
  s.mult_x = s.div_x = s.mult_y = s.div_y = 1;
  // Must follow the new s.palette, which it copies into the framebuffer as RGB.
  apply_palette(s, m.change_fb());
}

// Not just a query: before initialisation it also reports grNoInitGraph through fail, so callers
// simply return.
bool ready() {
  if (state().initialised) return true;
  fail(dos::grNoInitGraph);
  return false;
}

// Drawing functions call this after their last write to the framebuffer. A composite shape such as
// bar3d gets here several times, through bar and rectangle and then by itself.
void changed() { machine().present_bounded(); }

}  // namespace platform::gfx
