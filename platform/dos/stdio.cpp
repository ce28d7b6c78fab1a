// The line and character readers of standard input, fflush(stdin), and the
// number readers of the lesson programs' prompts.
#include "dos/stdio.hpp"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "console/console.hpp"
#include "stdio_internal.hpp"

namespace dos {

namespace {
// The stream whose last fgets met the end after some text (fgets_from).
FILE* g_end_owed = nullptr;

// The console's own stream: where the C library's stdin is a constant (the
// web edition's), it is not the same pointer.
FILE* standard_input() { return platform::console_file(stdin); }
}  // namespace

void resume_after_eof(FILE* f) {
  if (f == standard_input() && feof_unlocked(f)) clearerr_unlocked(f);
}

int getchar() {
  FILE* in = standard_input();
  resume_after_eof(in);
  return std::getc(in);
}

int putchar(int c) { return std::putc(c, platform::console_file(stdout)); }

int puts(const char* text) {
  FILE* out = platform::console_file(stdout);
  if (std::fputs(text, out) == EOF || std::putc('\n', out) == EOF) return EOF;
  const size_t n = std::strlen(text) + 1;
  return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

namespace fmt {

char* gets_into(char* buffer, size_t size) {
  FILE* in = standard_input();
  resume_after_eof(in);
  size_t n = 0;
  int c;
  while ((c = std::getc(in)) != EOF && c != '\n') {
    if (n + 1 < size) buffer[n++] = static_cast<char>(c);
  }
  if (c == EOF && n == 0) return nullptr;
  if (size > 0) buffer[n] = 0;
  return buffer;
}

// A last line that the end of file cut short comes first, and the end is
// then owed to the next call: a loop that reads lines until null ends there
// (as on DOS), instead of the resumption taking the end away and waiting for
// new keys. The owed end is dropped if anything cleared it meanwhile.
char* fgets_from(char* buffer, int size, FILE* f) {
  f = platform::console_file(f);
  if (f == g_end_owed) {
    g_end_owed = nullptr;
    if (feof_unlocked(f)) return nullptr;
  }
  resume_after_eof(f);
  char* line = std::fgets(buffer, size, f);
  if (line && feof_unlocked(f)) g_end_owed = f;
  return line;
}

// The programs are single-threaded: a byte-at-a-time copy need not pay for
// the stream lock on every byte.
int fgetc_from(FILE* f) {
  f = platform::console_file(f);
  resume_after_eof(f);
  return getc_unlocked(f);
}

int fputc_to(int c, FILE* f) { return putc_unlocked(c, platform::console_file(f)); }

int fputs_to(const char* text, FILE* f) { return std::fputs(text, platform::console_file(f)); }

int fflush_stream(FILE* f) {
  f = platform::console_file(f);
  if (f == standard_input()) {
    platform::discard_input_lines();
    return 0;
  }
  return std::fflush(f);
}

}  // namespace fmt

namespace {

template <class T>
constexpr const char* number_format() {
  if constexpr (std::is_same_v<T, int16_t>)
    return "%d";
  else if constexpr (std::is_same_v<T, uint16_t>)
    return "%u";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "%ld";
  else if constexpr (std::is_same_v<T, uint32_t>)
    return "%lu";
  else if constexpr (std::is_same_v<T, float>)
    return "%f";
  else if constexpr (std::is_same_v<T, double>)
    return "%lf";
  else
    return "%Lf";
}

// On a matching failure the offending characters are still waiting: drop
// them up to the newline, which stays, as it would after a number that was
// read (a program that ends with getchar sees the same line end either way).
// At end of file nothing is waiting and the next read takes new keys.
Read read_with(const char* format, const fmt::Target& target) {
  const int got = fmt::scan("scanf", fmt::Source::File, standard_input(), nullptr, format, &target, 1);
  if (got == 1) return Read::Ok;
  if (got == EOF) return Read::End;
  fmt::Target none;
  fmt::scan("scanf", fmt::Source::File, standard_input(), nullptr, "%*[^\n]", &none, 0);
  return Read::Unreadable;
}

}  // namespace

template <class T>
Read read_number(T& value) {
  T v = value;
  const Read r = read_with(number_format<T>(), fmt::make_target(&v));
  if (r == Read::Ok) value = v;
  return r;
}

template Read read_number(int16_t&);
template Read read_number(uint16_t&);
template Read read_number(int32_t&);
template Read read_number(uint32_t&);
template Read read_number(float&);
template Read read_number(double&);
template Read read_number(long double&);

int16_t read_int() {
  int16_t v = 0;
  read_number(v);
  return v;
}

int32_t read_long() {
  int32_t v = 0;
  read_number(v);
  return v;
}

double read_double() {
  double v = 0;
  read_number(v);
  return v;
}

uint16_t read_address() {
  uint16_t v = 0;
  return read_with("%p%*c", fmt::make_target(&v)) == Read::Ok ? v : 0;
}

}  // namespace dos
