// Host keys to the DOS key codes that programs read. Characters come from
// the host's text input (so layouts, dead keys and AltGr work); only keys
// that type no character are mapped from key events here. Pure functions,
// kept apart from the event loop so they can be tested alone.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::window {

/// Keys that belong to the window and never reach the program. None of them
/// is a key a DOS program could read through the keyboard services: F11 and
/// F12 exist only on the later keyboards and the classic calls drop them,
/// and Alt+Enter gives no code.
enum class WindowAction { None, ToggleFullscreen, Screenshot, CopyText, Interrupt };

struct KeyResult {
  int dos_key = -1;  // for KeyQueue::push_key; -1 when the key gives none
  WindowAction action = WindowAction::None;
};

/// What a key press (with its modifier state) gives.
KeyResult map_key_down(SDL_Keycode key, uint16_t mod);

/// True when text input arriving with these modifiers belongs to a key
/// already handled as a Ctrl or Alt combination.
bool text_is_shortcut(uint16_t mod);

/// The CP437 codes of UTF-8 text; characters the code page lacks, control
/// characters and malformed bytes are dropped.
std::vector<uint8_t> text_to_cp437(const char* utf8);

}  // namespace platform::window
