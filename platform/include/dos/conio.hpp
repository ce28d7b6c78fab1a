// Text console of the old PC: screen cells, windows, colours, cursor shape,
// rectangle copies and the unbuffered keyboard. Coordinates count from 1.
#pragma once

#include <cstdint>

namespace dos {

enum TextColors : int {
  BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
  DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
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

// Output inside the current window with the current attribute.
int cprintf(const char* format, ...);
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
int getch();
int getche();
int kbhit();
int ungetch(int c);
char* cgets(char* buffer);
/// Reads keys with getch until one of `accepted` arrives (ESC counts only if
/// listed); the scan code of an extended key is dropped with its zero.
int getch_one_of(const char* accepted);
/// Drops every key already waiting.
void discard_waiting_keys();

}  // namespace dos
