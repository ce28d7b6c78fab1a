// The window's pure parts: picture placement and zoom, key mapping, typed
// text to code page 437 and settings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/machine.hpp"
#include "display/window.hpp"
#include "keymap.hpp"
#include "layout.hpp"
#include "window.hpp"

namespace platform::window {
namespace {

// Checks the window's calculations with plain values, without opening a window. For the picture,
// fit_picture chooses a rectangle inside the window, and Scaler copies changed source rows into
// such a rectangle. For the keyboard, input comes on two paths, key presses through map_key_down
// and typed text through text_to_cp437, and text_is_shortcut keeps one press from counting on
// both. Settings are read through a lookup function, so the tests supply their own variables
// instead of changing the process environment.
TEST(FitPicture, WholeZoomCentredWithTheShapeKept) {
  // The largest whole zoom that fits is used and the rest is split into margins: 1300x900 holds
  // 640x400 twice, leaving (1300 - 1280) / 2 = 10 and (900 - 800) / 2 = 50. An odd rest rounds
  // down, so 639 gives 319. With the 4:3 shape 320x200 counts as 320x240, and four times that is
  // 1280x960. Only a window smaller than the picture gets a fraction, and an empty window gives an
  // empty rectangle.
  struct Case {
    int win_w, win_h, src_w, src_h;
    bool aspect;
    Rect want;
  } cases[] = {
      {640, 400, 640, 400, false, {0, 0, 640, 400}},
      {1280, 800, 640, 400, false, {0, 0, 1280, 800}},
      {1300, 900, 640, 400, false, {10, 50, 1280, 800}},
      {1920, 1080, 640, 480, false, {320, 60, 1280, 960}},
      {1279, 800, 640, 400, false, {319, 200, 640, 400}},  // not quite 2x: stays 1x
      {640, 480, 640, 400, true, {0, 0, 640, 480}},        // 4:3 monitor shape
      {1920, 1080, 320, 200, true, {320, 60, 1280, 960}},
      {320, 400, 640, 400, false, {0, 100, 320, 200}},  // smaller window: reduced
      {640, 100, 640, 400, false, {240, 0, 160, 100}},
      {0, 0, 640, 400, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fit_picture(c.win_w, c.win_h, c.src_w, c.src_h, c.aspect), c.want)
        << c.win_w << "x" << c.win_h << " " << c.src_w << "x" << c.src_h;
}

TEST(Scaler, EachTargetPixelTakesTheSourcePixelItCovers) {
  const uint32_t src[] = {1, 2, 3, 4, 5, 6};  // 3x2
  Scaler s;
  // A 3x2 source doubled to 6x4 and placed one pixel in from the top left of an 8x6 target, which
  // leaves a border on all sides.
  s.configure(3, 2, {1, 1, 6, 4});
  std::vector<uint32_t> dst(8 * 6, 0);
  // Source rows are given as a half-open range, here 0 to 2, and the two widths are counted in
  // pixels. The last argument is merged into each copied pixel, so 1 arrives as 0x101, while the
  // border keeps its 0.
  s.blit(src, 3, 0, 2, dst.data(), 8, 0x100);
  const uint32_t row0[] = {0, 0x101, 0x101, 0x102, 0x102, 0x103, 0x103, 0};
  const uint32_t row3[] = {0, 0x104, 0x104, 0x105, 0x105, 0x106, 0x106, 0};
  for (int y : {1, 2})
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst[y * 8 + x], row0[x]);
  for (int y : {3, 4})
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst[y * 8 + x], row3[x]);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(dst[x], 0u);  // the border is untouched
}

TEST(Scaler, OnlyTheTargetRowsOfChangedSourceRowsAreWritten) {
  Scaler s;
  s.configure(640, 400, {0, 0, 640, 480});  // 4:3: some rows shown twice
  int first = 0, last = 0;
  s.dest_rows(0, 400, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 480);
  // Row 19 maps to 15.8 and row 20 to 16.7, so the range starts at 20. Row 38 maps to 31.7 and row
  // 39 to 32.5, so it ends before 39.
  s.dest_rows(16, 32, first, last);
  // Target rows y with floor(y * 400 / 480) in [16, 32).
  EXPECT_EQ(first, 20);
  EXPECT_EQ(last, 39);
  std::vector<uint32_t> src(640 * 400, 7), dst(640 * 480, 0);
  s.blit(src.data(), 640, 16, 32, dst.data(), 640, 0);
  // The blit has to write the same rows that dest_rows reports: 20 to 38 are filled, and their
  // neighbours 19 and 39 stay as they were.
  EXPECT_EQ(dst[19 * 640], 0u);
  EXPECT_EQ(dst[20 * 640], 7u);
  EXPECT_EQ(dst[38 * 640 + 639], 7u);
  EXPECT_EQ(dst[39 * 640], 0u);
}

TEST(KeyMap, KeysThatTypeNoCharacter) {
  const uint16_t none = KMOD_NONE, shift = KMOD_LSHIFT, ctrl = KMOD_LCTRL, alt = KMOD_LALT;
  // A dos_key of -1 means the press itself types nothing: the key is a window action, or its
  // character arrives as text, as with plain letters and the keypad under NumLock. Ctrl with a
  // letter gives its place in the alphabet, so Z is 26, except Ctrl+C, which becomes an interrupt
  // and no key.
  struct Case {
    SDL_Keycode key;
    uint16_t mod;
    int dos_key;
    WindowAction action;
  } cases[] = {
      {SDLK_RETURN, none, 13, WindowAction::None},
      {SDLK_KP_ENTER, none, 13, WindowAction::None},
      {SDLK_ESCAPE, none, 27, WindowAction::None},
      {SDLK_BACKSPACE, none, 8, WindowAction::None},
      {SDLK_TAB, none, 9, WindowAction::None},
      {SDLK_TAB, shift, extended_key(15), WindowAction::None},
      {SDLK_UP, none, extended_key(72), WindowAction::None},
      {SDLK_DOWN, none, extended_key(80), WindowAction::None},
      {SDLK_LEFT, none, extended_key(75), WindowAction::None},
      {SDLK_RIGHT, none, extended_key(77), WindowAction::None},
      {SDLK_HOME, none, extended_key(71), WindowAction::None},
      {SDLK_END, none, extended_key(79), WindowAction::None},
      {SDLK_PAGEUP, none, extended_key(73), WindowAction::None},
      {SDLK_PAGEDOWN, none, extended_key(81), WindowAction::None},
      {SDLK_INSERT, none, extended_key(82), WindowAction::None},
      {SDLK_DELETE, none, extended_key(83), WindowAction::None},
      {SDLK_LEFT, ctrl, extended_key(115), WindowAction::None},
      {SDLK_KP_8, none, extended_key(72), WindowAction::None},  // keypad without NumLock
      {SDLK_KP_8, KMOD_NUM, -1, WindowAction::None},            // with NumLock it types '8'
      {SDLK_F1, none, extended_key(59), WindowAction::None},
      {SDLK_F10, none, extended_key(68), WindowAction::None},
      {SDLK_F1, shift, extended_key(84), WindowAction::None},
      {SDLK_F10, alt, extended_key(113), WindowAction::None},
      {SDLK_z, ctrl, 26, WindowAction::None},  // end of file at line input
      {SDLK_a, ctrl, 1, WindowAction::None},
      {SDLK_x, alt, extended_key(45), WindowAction::None},
      {SDLK_c, ctrl, -1, WindowAction::Interrupt},
      {SDLK_a, none, -1, WindowAction::None},       // letters come as text
      {SDLK_a, KMOD_RALT, -1, WindowAction::None},  // AltGr types characters
      {SDLK_RETURN, alt, -1, WindowAction::ToggleFullscreen},
      {SDLK_F11, none, -1, WindowAction::CopyText},
      {SDLK_F12, none, -1, WindowAction::Screenshot},
      {SDLK_F12, ctrl, -1, WindowAction::Screenshot},
  };
  for (const Case& c : cases) {
    KeyResult r = map_key_down(c.key, c.mod);
    EXPECT_EQ(r.dos_key, c.dos_key) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    EXPECT_EQ(r.action, c.action) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

// Ctrl+A is already delivered as key 1 by map_key_down, so text that comes with it must be
// ignored. Right Alt outweighs Ctrl, or characters typed with AltGr would be lost on systems that
// report it as both.
TEST(KeyMap, TextOfCtrlAndAltCombinationsIsNotTypedTwice) {
  EXPECT_FALSE(text_is_shortcut(KMOD_NONE));
  EXPECT_FALSE(text_is_shortcut(KMOD_LSHIFT));
  EXPECT_FALSE(text_is_shortcut(KMOD_RALT));               // AltGr
  EXPECT_FALSE(text_is_shortcut(KMOD_LCTRL | KMOD_RALT));  // AltGr sent as Ctrl+Alt
  EXPECT_TRUE(text_is_shortcut(KMOD_LCTRL));
  EXPECT_TRUE(text_is_shortcut(KMOD_LALT));
}

TEST(KeyMap, TypedTextBecomesCodePage437) {
  // Characters without a place in the code page, control characters and broken UTF-8 are dropped
  // one by one, and the good characters around them are kept. The literal with \x7f is split
  // because the b after it would otherwise be read as another hex digit.
  struct Case {
    const char* utf8;
    std::vector<uint8_t> want;
  } cases[] = {
      {"a", {'a'}},
      {"ñÑ¿¡", {0xA4, 0xA5, 0xA8, 0xAD}},
      {"áéíóúü", {0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0x81}},
      {"€x", {'x'}},  // not in the code page
      {"\t\x7f"
       "b",
       {'b'}},                   // control characters are keys, not text
      {"\xC3", {}},              // cut sequence
      {"\x80z\xE2\x89", {'z'}},  // stray and cut bytes
      {"≤½", {0xF3, 0xAB}},
  };
  for (const Case& c : cases) EXPECT_EQ(text_to_cp437(c.utf8), c.want) << c.utf8;
}

TEST(Settings, ReadFromTheEnvironment) {
  // Static so that the lambda can use it without capturing anything. The pointers it hands out are
  // valid only until the map changes, so each set of variables is read before the next is
  // assigned.
  static std::map<std::string, std::string> env;
  EnvLookup lookup = [](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
  // The map outlives the test body, so a repeated run in the same process would otherwise see old
  // values instead of the defaults.
  env.clear();
  WindowSettings d = read_window_settings(lookup);
  EXPECT_EQ(d.scale, 0);
  EXPECT_FALSE(d.aspect_4_3);
  EXPECT_FALSE(d.keep_open);
  EXPECT_TRUE(d.blink);
  EXPECT_EQ(d.screenshot_dir, ".");
  env = {{"MAGIRO_WINDOW_SCALE", "3"},       {"MAGIRO_WINDOW_ASPECT", "4:3"},
         {"MAGIRO_WINDOW_KEEP", "yes"},      {"MAGIRO_WINDOW_BLINK", "0"},
         {"MAGIRO_WINDOW_FULLSCREEN", "on"}, {"MAGIRO_SCREENSHOT_DIR", "/tmp/x"}};
  WindowSettings s = read_window_settings(lookup);
  EXPECT_EQ(s.scale, 3);
  EXPECT_TRUE(s.aspect_4_3);
  EXPECT_TRUE(s.keep_open);
  EXPECT_FALSE(s.blink);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.screenshot_dir, "/tmp/x");
  // A bad value falls back to the default instead of being partly used: 2x is not read as 2, and
  // 99 is refused, not reduced to some largest zoom. An unknown word for a switch leaves it off.
  for (const char* bad : {"0", "x", "2x", "99", ""}) {
    env = {{"MAGIRO_WINDOW_SCALE", bad}, {"MAGIRO_WINDOW_KEEP", "maybe"}};
    EXPECT_EQ(read_window_settings(lookup).scale, 0) << bad;
    EXPECT_FALSE(read_window_settings(lookup).keep_open);
  }
}

}  // namespace
}  // namespace platform::window
