// A small program that exercises one console behaviour per sub-command, so
// the end-to-end tests can check what the screen shows.
#include <cstring>
#include <iostream>
#include <new>
#include <string>

#include "dos/lesson.hpp"
#include "magiro/launch.hpp"

namespace magiro::probe {

// The window is 11 columns by 4 rows, so the 26 letters wrap into rows of 11, 11 and 4, and the
// later lines have to scroll it. In cprintf a lone \n moves down without going back to the first
// column, so "third" starts at column 7, below the end of "second", and ends in the last column.
void wrap() {
  window(10, 5, 20, 8);
  textattr(0x1E);
  clrscr();
  cprintf("abcdefghijklmnopqrstuvwxyz\r\nsecond\nthird\r\nfourth\r\nfifth");
  getch();
}

void teletype() {
  textattr(0x4F);  // standard output must not use it
  // The \r goes back to column 1, so X replaces the a.
  printf("a\tb\tc\rX\n");
  // Backspace only moves the cursor: two of them put the ! over the 7, which gives 123456!8.
  printf("12345678\b\b!\n");
  // One digit per row for 22 full rows. After the two lines above they end on row 24, so "last
  // line" fits on row 25 without a scroll.
  for (int i = 0; i < 22 * 80; ++i) putchar('0' + i / 80 % 10);
  printf("last line");
  getch();
}

void fill_screen() {
  // 25 rows of 80, lettered A to Y; the last character lands in the bottom right corner, where
  // moving the cursor on calls for a scroll.
  for (int i = 0; i < 2000; ++i) putchar('A' + i / 80 % 26);
  getch();
}

void lines() {
  for (int i = 1; i <= 6; ++i) printf("line %d\n", i);
  window(1, 2, 80, 5);
  textattr(0x20);
  gotoxy(1, 2);
  insline();
  gotoxy(1, 1);
  delline();
  getch();
}

void move() {
  printf("0123456789\n");
  // Expected 0101234567; a plain left-to-right copy would read cells it had already overwritten.
  movetext(1, 1, 8, 1, 3, 1);  // overlapping to the right
  printf("abcdefghij\n");
  movetext(3, 2, 10, 2, 1, 2);  // overlapping to the left
  // Four cells, each a character byte and an attribute byte.
  char buf[4 * 2];
  gettext(1, 1, 4, 1, buf);
  puttext(1, 3, 4, 3, buf);
  // Both calls have coordinates off the screen, a target ending at column 83 and a source starting
  // at column 0; their return values are what is shown.
  printf("\n%d %d", movetext(75, 1, 80, 1, 78, 1), gettext(0, 1, 2, 1, buf));
  getch();
}

void scan() {
  int16_t a = 0, b = 0;
  int32_t l = 0;
  uint16_t p = 0;
  float f = 0;
  char s[8];
  int n = scanf("%d %d %ld %p %f %7s", &a, &b, &l, &p, &f, s);
  printf("n=%d a=%d b=%d l=%ld p=%p f=%g s=%s\n", n, a, b, l, p, f, s);
  printf("[%5d|%-4d|%04x|%c|%Lg|%lu]", (int16_t)-12, (int16_t)7, (uint16_t)0xBEEF, 'z', (long double)1.5,
         (uint32_t)4000000000u);
  getch();
}

void eof() {
  for (int i = 0; i < 3; ++i) {
    // Set again each round, so a read that stores nothing shows as -1.
    int16_t v = -1;
    printf("\nvalor: ");
    int r = scanf("%d", &v);
    printf("r=%d v=%d", r, v);
  }
  getch();
}

void con() {
  FILE* in = fopen("CON", "r");
  char line[40];
  if (fgets(line, sizeof line, in)) printf("leido: %s", line);
  if (!fgets(line, sizeof line, in)) printf("fin de con\n");
  // The end stays, without waiting for keys, until it is cleared.
  const int a = fgetc(in), b = fgetc(in);
  printf("%d %d\n", a, b);
  clearerr(in);
  if (fgets(line, sizeof line, in)) printf("tras clearerr: %s", line);
  fclose(in);
  in = fopen("con", "r");
  if (fgets(line, sizeof line, in)) printf("otra vez: %s", line);
  fclose(in);
  FILE* out = fopen("con", "w");
  fputs("escrito en con\n", out);
  fclose(out);
  int fd = open("con", 0);
  char buf[16];
  int n = read(fd, buf, sizeof buf);
  write(fd, buf, n);
  close(fd);
  getch();
}

void cgets_case() {
  // The first byte is the capacity with the closing zero included, so at most 5 characters are
  // taken. The length comes back in the second byte and the text starts at the third, hence 6 + 2
  // bytes.
  char buf[8] = {6};
  char* s = cgets(buf);
  printf("\n[%s] %d", s, buf[1]);
  getch();
}

// Two lines of standard input, each shown with its length.
void lines_case() {
  char buf[400];
  for (int i = 0; i < 2 && fgets(buf, sizeof buf, stdin); ++i) {
    buf[strcspn(buf, "\n")] = 0;
    // A long line is shown only as dots, but with its true length.
    printf("[%s] %d\n", strlen(buf) > 20 ? "..." : buf, static_cast<int>(strlen(buf)));
  }
  getch();
}

void keys() {
  ungetch('u');
  for (;;) {
    int c = getch();
    printf("%d ", c);
    if (c == 27) break;
    if (c == 0) {
      // An extended key arrives as 0 and then its scan code. For F1 the output is 0 88 59: the X
      // pushed back is read before the 59.
      ungetch('X');  // goes ahead of the pending scan code
    }
  }
  getch();
}

void cin_case() {
  char word[16];
  cout << "palabra: ";
  cin >> word;
  // Shows the character that cin left after the word, so both kinds of input must share one
  // stream.
  int c = getchar();
  cout << "[" << word << "] " << c << '\n';
  int16_t x = 0;
  cin >> x;
  cout << "x=" << x << std::endl;
  getch();
}

void random_case() {
  printf("%d %d %d\n", rand(), rand(), rand());
  srand(1);
  printf("%d\n", rand());
  // The values vary, so only their upper bounds are checked: 1 1 is expected.
  printf("%d %d\n", random(2) < 2, random(100) < 100);
  long t0 = time(nullptr);
  int32_t c0 = clock();
  delay(1000);
  printf("%ld %ld\n", (long)(time(nullptr) - t0), (long)(clock() - c0));
  getch();
}

void busy_wait() {
  // Loops on the clock alone, as timed programs do: time must pass.
  time_t end = time(nullptr) + 2;
  long turns = 0;
  while (time(nullptr) < end) ++turns;
  int32_t until = clock() + 36;
  while (clock() < until) ++turns;
  printf("%d", turns > 0);
  getch();
}

void cursor() {
  _setcursortype(_SOLIDCURSOR);
  getch();
  _setcursortype(_NOCURSOR);
  getch();
  set_cursor_lines(2, 5);
  getch();
}

void system_case() {
  printf("antes\n");
  int st = system("echo hola; echo adiós");
  printf("después %d\n", st);
  getch();
}

void choice() {
  int c = getch_one_of("sSnN");
  printf("[%c]", c);
  getch();
}

void poll() {
  // A loop that polls the keyboard, as the long searches do.
  long n = 0;
  while (!kbhit()) ++n;
  // kbhit leaves the key unread, so this getch returns the one that ended the loop.
  printf("%d", getch());
  getch();
}

// The data model applied by conversion, whatever the host type.
void typed() {
  // With all bits set at the start, a store that filled only the low half of a wider host variable
  // would show.
  int x = -1;
  long big = -1;
  int16_t s = 0;
  int32_t l = 0;
  scanf("%d %d %ld %ld", &x, &s, &big, &l);
  printf("%d %d %ld %ld|", x, s, big, l);
  int16_t a = 0;
  int32_t b = 0;
  cin >> a >> b;
  printf("%d %ld|", a, b);
  // Each value is cut to the width of its conversion, 16 bits or 32 with l: 4464 65535 705032704
  // 2345.
  printf("%d %u %ld %x\n", 70000, -1, int64_t{5000000000}, 0x12345);
  static const char texto[] = "hola";
  // Gives the array a near address, so the pointers print as 0194 and 0196.
  map_near_region(texto, sizeof texto, 0x0194);
  printf("%p %p %p\n", texto, texto + 2, uint16_t{0xABCD});
  getch();
}

// A format that is not a literal is checked when it is used.
void mismatch() {
  const char* formato = getch() == 'f' ? "%f" : "%d";
  printf(formato, "texto");
  getch();
}

void getkey_case() {
  for (int c = getkey(); c != kEsc; c = getkey()) printf("%X ", c);
  getkey();
}

// Names typed on the console (code page 437) reach the host as UTF-8; the
// C++ file streams know "con".
void names() {
  FILE* f = fopen("año.txt", "w");
  fputs("uno\n", f);
  fclose(f);
  ofstream salida("ñu.txt");
  salida << "dos\n";
  // Closing writes out the buffered text before the same file is opened for reading.
  salida.close();
  ifstream entrada("ñu.txt");
  char palabra[8] = "";
  entrada >> palabra;
  ofstream pantalla("con");
  pantalla << "leido: " << palabra << std::endl;
  ifstream teclado("CON");
  teclado >> palabra;
  pantalla << "tecleado: " << palabra << std::endl;
  printf("%d %d", remove("año.txt"), rename("ñu.txt", "ñandú.txt"));
  getch();
}

// Allocations until the limit: malloc and new alike.
void memory() {
  static void* blocks[4000];
  int n = 0;
  while (n < 4000 && (blocks[n] = malloc(100)) != nullptr) ++n;
  char* more = new (std::nothrow) char[100];
  // Stopping before the table is full proves that malloc met the limit; new is tried while the
  // blocks are still held.
  printf("%d %d", n > 0 && n < 4000, more == nullptr);
  while (n > 0) free(blocks[--n]);
  getch();
}

}  // namespace magiro::probe

int main(int argc, char** argv) {
  // Status 2 marks a missing or unknown sub-command, 0 a case that ran to its end.
  if (argc < 2) return 2;
  platform::prepare_screen();
  std::string what = argv[1];
  if (what == "wrap")
    magiro::probe::wrap();
  else if (what == "teletype")
    magiro::probe::teletype();
  else if (what == "fill")
    magiro::probe::fill_screen();
  else if (what == "lines")
    magiro::probe::lines();
  else if (what == "move")
    magiro::probe::move();
  else if (what == "scan")
    magiro::probe::scan();
  else if (what == "eof")
    magiro::probe::eof();
  else if (what == "con")
    magiro::probe::con();
  else if (what == "cgets")
    magiro::probe::cgets_case();
  else if (what == "line")
    magiro::probe::lines_case();
  else if (what == "keys")
    magiro::probe::keys();
  else if (what == "cin")
    magiro::probe::cin_case();
  else if (what == "random")
    magiro::probe::random_case();
  else if (what == "cursor")
    magiro::probe::cursor();
  else if (what == "busy")
    magiro::probe::busy_wait();
  else if (what == "system")
    magiro::probe::system_case();
  else if (what == "choice")
    magiro::probe::choice();
  else if (what == "poll")
    magiro::probe::poll();
  else if (what == "typed")
    magiro::probe::typed();
  else if (what == "mismatch")
    magiro::probe::mismatch();
  else if (what == "getkey")
    magiro::probe::getkey_case();
  else if (what == "names")
    magiro::probe::names();
  else if (what == "memory")
    magiro::probe::memory();
  else
    return 2;
  return 0;
}
