// What the web display asks of the page (display.js, in the program's
// JavaScript): drawing, keys, turns of the browser and the screens that a
// run leaves. page_turn and page_wait suspend the program (ASYNCIFY) while
// the browser runs its events and draws; everything else returns at once.
#pragma once

#include <cstdint>

namespace platform::web {

/// What page_take_keys gives for Ctrl-C, beside the key codes.
constexpr int kInterruptKey = -1;

/// True when there is a page to draw on and to take keys from.
bool page_present();
/// Draws rows [y0, y1) of a picture of w x h RGBA pixels on the page.
void page_show(const uint32_t* rgba, int w, int h, int y0, int y1);
/// Takes up to `max` of the keys typed so far into `out` (a code 0..255,
/// extended_key(scan) or kInterruptKey); returns how many.
int page_take_keys(int* out, int max);
/// Lets the browser run until a key is typed or `ms` milliseconds pass
/// (`ms` < 0: until a key).
void page_wait(int ms);
/// Lets the browser take one turn: its events, its drawing.
void page_turn();
/// A script's mark `n`: the screen as text and as a picture.
void page_mark(int n, const char* text, const uint32_t* rgba, int w, int h);
/// The last screen of the run, as text and as a picture.
void page_ended(const char* text, const uint32_t* rgba, int w, int h);
/// A key was refused: the page flashes the screen.
void page_bell();
/// Real milliseconds from an arbitrary origin.
double page_now_ms();

}  // namespace platform::web
