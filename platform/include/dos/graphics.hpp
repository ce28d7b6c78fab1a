// The 16-colour graphics library of the old PC: adapters and modes, the
// drawing state, lines, shapes, fills, images, viewports and text in one
// bitmap and four stroked fonts. Coordinates are relative to the viewport;
// every primitive is clipped to the screen (and to the viewport when its
// clipping is on). Coordinates and colours are taken as the old machine's
// 16-bit integers (an int argument keeps its low 16 bits). Text arguments are
// code page 437 bytes.
#pragma once

#include <cstdint>

#include "dos/conio.hpp"  // the colour names BLACK .. WHITE serve graphics too

namespace dos {

// --- adapters (driver codes) and modes ---
enum graphics_drivers : int {
  DETECT = 0,
  CGA = 1,
  MCGA = 2,
  EGA = 3,
  EGA64 = 4,
  EGAMONO = 5,
  IBM8514 = 6,
  HERCMONO = 7,
  ATT400 = 8,
  VGA = 9,
  PC3270 = 10,
  CURRENT_DRIVER = -1
};
enum graphics_modes : int {
  CGAC0 = 0,
  CGAC1 = 1,
  CGAC2 = 2,
  CGAC3 = 3,
  CGAHI = 4,
  MCGAC0 = 0,
  MCGAC1 = 1,
  MCGAC2 = 2,
  MCGAC3 = 3,
  MCGAMED = 4,
  MCGAHI = 5,
  EGALO = 0,
  EGAHI = 1,
  EGA64LO = 0,
  EGA64HI = 1,
  EGAMONOHI = 3,
  HERCMONOHI = 0,
  ATT400C0 = 0,
  ATT400C1 = 1,
  ATT400C2 = 2,
  ATT400C3 = 3,
  ATT400MED = 4,
  ATT400HI = 5,
  VGALO = 0,
  VGAMED = 1,
  VGAHI = 2,
  PC3270HI = 0,
  IBM8514LO = 0,
  IBM8514HI = 1
};

// --- results of graphresult ---
enum graphics_errors : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidDeviceNum = -15,
  grInvalidVersion = -18
};

// --- EGA colour numbers for setpalette ---
constexpr int EGA_BLACK = 0, EGA_BLUE = 1, EGA_GREEN = 2, EGA_CYAN = 3, EGA_RED = 4, EGA_MAGENTA = 5,
              EGA_BROWN = 20, EGA_LIGHTGRAY = 7, EGA_DARKGRAY = 56, EGA_LIGHTBLUE = 57, EGA_LIGHTGREEN = 58,
              EGA_LIGHTCYAN = 59, EGA_LIGHTRED = 60, EGA_LIGHTMAGENTA = 61, EGA_YELLOW = 62, EGA_WHITE = 63;
constexpr int MAXCOLORS = 15;

// --- lines ---
enum line_styles : int {
  SOLID_LINE = 0,
  DOTTED_LINE = 1,
  CENTER_LINE = 2,
  DASHED_LINE = 3,
  USERBIT_LINE = 4
};
enum line_widths : int { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum putimage_ops : int { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

// --- fills ---
enum fill_patterns : int {
  EMPTY_FILL = 0,
  SOLID_FILL = 1,
  LINE_FILL = 2,
  LTSLASH_FILL = 3,
  SLASH_FILL = 4,
  BKSLASH_FILL = 5,
  LTBKSLASH_FILL = 6,
  HATCH_FILL = 7,
  XHATCH_FILL = 8,
  INTERLEAVE_FILL = 9,
  WIDE_DOT_FILL = 10,
  CLOSE_DOT_FILL = 11,
  USER_FILL = 12
};

// --- text ---
enum font_names : int {
  DEFAULT_FONT = 0,
  TRIPLEX_FONT = 1,
  SMALL_FONT = 2,
  SANS_SERIF_FONT = 3,
  GOTHIC_FONT = 4
};
constexpr int HORIZ_DIR = 0, VERT_DIR = 1;
constexpr int USER_CHAR_SIZE = 0;
enum text_just : int { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2, BOTTOM_TEXT = 0, TOP_TEXT = 2 };

// --- settings records ---
struct linesettingstype {
  int linestyle;
  unsigned upattern;
  int thickness;
};
struct fillsettingstype {
  int pattern;
  int color;
};
struct viewporttype {
  int left, top, right, bottom;
  int clip;
};
struct textsettingstype {
  int font;
  int direction;
  int charsize;
  int horiz;
  int vert;
};
struct palettetype {
  unsigned char size;
  signed char colors[MAXCOLORS + 1];
};
struct arccoordstype {
  int x, y;
  int xstart, ystart, xend, yend;
};
struct pointtype {
  int x, y;
};

// --- linked-in drivers and fonts (our own images; pass them to registration) ---
extern const unsigned char CGA_driver_far[];
extern const unsigned char EGAVGA_driver_far[];
extern const unsigned char Herc_driver_far[];
extern const unsigned char ATT_driver_far[];
extern const unsigned char PC3270_driver_far[];
extern const unsigned char IBM8514_driver_far[];
extern const unsigned char CGA_driver[];
extern const unsigned char EGAVGA_driver[];
extern const unsigned char Herc_driver[];
extern const unsigned char ATT_driver[];
extern const unsigned char PC3270_driver[];
extern const unsigned char IBM8514_driver[];
extern const unsigned char triplex_font_far[];
extern const unsigned char small_font_far[];
extern const unsigned char sansserif_font_far[];
extern const unsigned char gothic_font_far[];
extern const unsigned char triplex_font[];
extern const unsigned char small_font[];
extern const unsigned char sansserif_font[];
extern const unsigned char gothic_font[];

// --- set-up, modes and errors ---
/// Registers a linked-in driver; its driver number, or a negative error.
int registerbgidriver(const void* driver);
int registerfarbgidriver(const void* driver);
/// Registers a linked-in stroked font; its font number, or a negative error.
int registerbgifont(const void* font);
int registerfarbgifont(const void* font);
/// Starts graphics: *driver DETECT picks the emulated adapter and its best mode.
/// On failure *driver receives the (negative) error code.
void initgraph(int* driver, int* mode, const char* path);
void initgraph(int16_t* driver, int16_t* mode, const char* path);
/// Ends graphics, back to the text mode shown before, blank, cursor home.
void closegraph();
/// Reports the adapter and its best mode without starting graphics.
void detectgraph(int* driver, int* mode);
void detectgraph(int16_t* driver, int16_t* mode);
/// The last error code, which is then reset to grOk.
int graphresult();
/// Our Spanish text (code page 437) for an error code.
char* grapherrormsg(int code);
/// Shows text mode, keeping the graphics settings for setgraphmode.
void restorecrtmode();
/// Graphics again in `mode` of the current driver, cleared, defaults set.
void setgraphmode(int mode);
int getgraphmode();
int getmaxmode();
void getmoderange(int driver, int* low, int* high);
char* getmodename(int mode);
char* getdrivername();
/// Restores every setting (viewport, position, colours, styles, text, palette).
void graphdefaults();

// --- screen and state ---
int getmaxx();
int getmaxy();
int getmaxcolor();
int getpalettesize();
int getx();
int gety();
void moveto(int x, int y);
void moverel(int dx, int dy);
void setcolor(int color);
int getcolor();
void setbkcolor(int color);
int getbkcolor();
void setpalette(int index, int color);
void setallpalette(const palettetype* palette);
void getpalette(palettetype* palette);
void getdefaultpalette(palettetype* palette);
void setrgbpalette(int index, int red, int green, int blue);
void setlinestyle(int style, unsigned pattern, int thickness);
void getlinesettings(linesettingstype* settings);
void setfillstyle(int pattern, int color);
void setfillpattern(const char* pattern, int color);
void setfillpattern(const unsigned char* pattern, int color);
void getfillsettings(fillsettingstype* settings);
void getfillpattern(char* pattern);
void setwritemode(int mode);
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* viewport);
void getaspectratio(int* xasp, int* yasp);
void getaspectratio(int16_t* xasp, int16_t* yasp);
void setaspectratio(int xasp, int yasp);
void getarccoords(arccoordstype* coords);
void cleardevice();
void clearviewport();

// --- drawing ---
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void fillellipse(int x, int y, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
/// `points` holds numpoints (x, y) pairs.
void drawpoly(int numpoints, const int* points);
void fillpoly(int numpoints, const int* points);
void drawpoly(int numpoints, const int16_t* points);
void fillpoly(int numpoints, const int16_t* points);
void floodfill(int x, int y, int border);

// --- images ---
/// Bytes that getimage needs for the rectangle.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);

// --- text ---
void settextstyle(int font, int direction, int charsize);
void settextjustify(int horiz, int vert);
void gettextsettings(textsettingstype* settings);
void setusercharsize(int multx, int divx, int multy, int divy);
int textwidth(const char* text);
int textheight(const char* text);
void outtext(const char* text);
void outtextxy(int x, int y, const char* text);

}  // namespace dos
