// Text console of the old PC: screen cells, windows, colours, cursor shape,
// rectangle copies and the unbuffered keyboard. Coordinates count from 1.
#pragma once

#include <cstdint>

#include "dos/stdio.hpp"

namespace dos {

enum TextColors : int {
  BLACK,
  BLUE,
  GREEN,
  CYAN,
  RED,
  MAGENTA,
  BROWN,
  LIGHTGRAY,
  DARKGRAY,
  LIGHTBLUE,
  LIGHTGREEN,
  LIGHTCYAN,
  LIGHTRED,
  LIGHTMAGENTA,
  YELLOW,
  WHITE
};
constexpr int BLINK = 128;

enum TextModes : int { LASTMODE = -1, BW40 = 0, C40 = 1, BW80 = 2, C80 = 3, MONO = 7 };
enum CursorTypes : int { _NOCURSOR = 0, _SOLIDCURSOR = 1, _NORMALCURSOR = 2 };

struct text_info {
  uint8_t winleft, wintop, winright, winbottom;
  uint8_t attribute, normattr;
  uint8_t currmode;
  uint8_t screenheight, screenwidth;
  uint8_t curx, cury;
};

/// Key codes the programs compare with.
constexpr int kEnter = 13, kEsc = 27, kBackspace = 8;
/// getkey's value for an extended key: this bit and the key's scan code.
constexpr int kExtendedKey = 0x100;
constexpr int extended_key(int scan) { return kExtendedKey | scan; }
constexpr int kKeyUp = extended_key(72), kKeyDown = extended_key(80), kKeyLeft = extended_key(75),
              kKeyRight = extended_key(77), kKeyHome = extended_key(71), kKeyEnd = extended_key(79),
              kKeyPgUp = extended_key(73), kKeyPgDn = extended_key(81), kKeyIns = extended_key(82),
              kKeyDel = extended_key(83);

// Output inside the current window with the current attribute.
inline constexpr fmt::Cprintf cprintf{};
/// Reads from the keyboard with echo, without line editing.
inline constexpr fmt::Cscanf cscanf{};
int cputs(const char* s);
int putch(int c);

void textmode(int mode);
void textattr(int attr);
void textcolor(int color);
void textbackground(int color);
void highvideo();
void lowvideo();
void normvideo();
void clrscr();
void clreol();
void insline();
void delline();
void gotoxy(int x, int y);
int wherex();
int wherey();
void window(int left, int top, int right, int bottom);
void gettextinfo(text_info* info);
int gettext(int left, int top, int right, int bottom, void* dest);
int puttext(int left, int top, int right, int bottom, const void* source);
int movetext(int left, int top, int right, int bottom, int destleft, int desttop);
void _setcursortype(int type);
/// Cursor shape as start and end scan lines 0..7 (start > 7 hides it).
void set_cursor_lines(int start, int end);
void get_cursor_lines(int* start, int* end);

// Keyboard.
/// The next key code; an extended key gives 0, then its scan code at the
/// next call (for programs that show key codes themselves).
int getch();
int getche();
/// The next key as one value: its code, or kExtendedKey | scan code for an
/// extended key, so that no scan code is ever taken for a letter or left
/// behind for the next prompt. For menus, letter and digit prompts and
/// "any key" waits.
int getkey();
/// Puts a key as getkey gave it back ahead of everything (an extended key
/// as its two codes), so that the next getkey reads it again whole.
int ungetkey(int key);
int kbhit();
int ungetch(int c);
char* cgets(char* buffer);
/// Reads keys with getkey until one of `accepted` arrives (ESC counts only
/// if listed); extended keys are passed over.
int getch_one_of(const char* accepted);
/// Drops every key already waiting.
void discard_waiting_keys();

}  // namespace dos
