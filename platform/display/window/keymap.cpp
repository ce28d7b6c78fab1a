#include "keymap.hpp"

#include "core/cp437.hpp"
#include "core/screen.hpp"

namespace platform::window {
namespace {

// Scan codes of the keyboard's extended keys, and of the same keys with Ctrl
// where the BIOS gave one.
struct ExtendedKey {
  SDL_Keycode key;
  SDL_Keycode keypad;  // the keypad key that means the same without NumLock
  int scan;
  int ctrl_scan;
};
constexpr ExtendedKey kExtended[] = {
    {SDLK_UP, SDLK_KP_8, 72, 141},     {SDLK_DOWN, SDLK_KP_2, 80, 145},
    {SDLK_LEFT, SDLK_KP_4, 75, 115},   {SDLK_RIGHT, SDLK_KP_6, 77, 116},
    {SDLK_HOME, SDLK_KP_7, 71, 119},   {SDLK_END, SDLK_KP_1, 79, 117},
    {SDLK_PAGEUP, SDLK_KP_9, 73, 132}, {SDLK_PAGEDOWN, SDLK_KP_3, 81, 118},
    {SDLK_INSERT, SDLK_KP_0, 82, 146}, {SDLK_DELETE, SDLK_KP_PERIOD, 83, 147},
};

// Alt with a letter gives 0 and the letter's scan code on the PC keyboard.
constexpr int kAltLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool has(uint16_t mod, uint16_t bits) { return (mod & bits) != 0; }

// Left Alt is Alt; right Alt is AltGr on most layouts and types characters.
bool alt_only(uint16_t mod) { return has(mod, KMOD_LALT) && !has(mod, KMOD_MODE); }

KeyResult function_key(int n, uint16_t mod) {
  int base = 59;  // F1 .. F10
  if (alt_only(mod))
    base = 104;
  else if (has(mod, KMOD_CTRL))
    base = 94;
  else if (has(mod, KMOD_SHIFT))
    base = 84;
  return {extended_key(base + n), WindowAction::None};
}

}  // namespace

KeyResult map_key_down(SDL_Keycode key, uint16_t mod) {
  const bool ctrl = has(mod, KMOD_CTRL);
  const bool alt = has(mod, KMOD_ALT);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return {-1, WindowAction::ToggleFullscreen};
      return {ctrl ? 10 : 13, WindowAction::None};
    case SDLK_ESCAPE:
      return {27, WindowAction::None};
    case SDLK_BACKSPACE:
      return {ctrl ? 127 : 8, WindowAction::None};
    case SDLK_TAB:
      return {has(mod, KMOD_SHIFT) ? extended_key(15) : 9, WindowAction::None};
    case SDLK_F11:
      return {-1, WindowAction::CopyText};
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
      return {-1, WindowAction::Screenshot};
    case SDLK_PAUSE:
      return {-1, ctrl ? WindowAction::Interrupt : WindowAction::None};
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return function_key(key - SDLK_F1, mod);
  for (const ExtendedKey& e : kExtended) {
    // Keypad keys type digits when NumLock is on; those come as text.
    bool keypad_nav = key == e.keypad && !has(mod, KMOD_NUM);
    if (key == e.key || keypad_nav) return {extended_key(ctrl ? e.ctrl_scan : e.scan), WindowAction::None};
  }
  if (key >= SDLK_a && key <= SDLK_z) {
    int letter = key - SDLK_a;
    if (ctrl && !alt) {
      if (key == SDLK_c) return {-1, WindowAction::Interrupt};
      return {letter + 1, WindowAction::None};  // Ctrl-A is 1 ... Ctrl-Z is 26
    }
    if (alt_only(mod) && !ctrl) return {extended_key(kAltLetterScan[letter]), WindowAction::None};
  }
  if (ctrl && !alt) {
    switch (key) {
      case SDLK_LEFTBRACKET:
        return {27, WindowAction::None};
      case SDLK_BACKSLASH:
        return {28, WindowAction::None};
      case SDLK_RIGHTBRACKET:
        return {29, WindowAction::None};
      default:
        break;
    }
  }
  return {};
}

bool text_is_shortcut(uint16_t mod) {
  // AltGr (reported as right Alt or Mode) types characters and stays text.
  if (has(mod, KMOD_RALT | KMOD_MODE)) return false;
  return has(mod, KMOD_CTRL) || has(mod, KMOD_LALT);
}

std::vector<uint8_t> text_to_cp437(const char* utf8) {
  std::vector<uint8_t> out;
  const std::string_view text(utf8);
  for (size_t i = 0; i < text.size();) {
    const long cp = decode_utf8(text, i);
    if (cp == kUtf8Truncated) break;
    if (cp < 0x20 || cp == 0x7F) continue;  // malformed, or a control character
    int code = unicode_to_cp437(static_cast<char32_t>(cp));
    if (code > 0) out.push_back(static_cast<uint8_t>(code));
  }
  return out;
}

}  // namespace platform::window
