// scanf with the DOS data model: conversions store at the old widths, so a
// %d never writes more than the 16-bit int it was given; numbers wrap as the
// old library's did (65541 reads as 5).
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "dos/stdio.hpp"

namespace dos {

namespace {

class Source {
 public:
  virtual ~Source() = default;
  virtual int get() = 0;
  virtual void unget(int c) = 0;
  size_t count = 0;  // characters consumed, for %n
};

class FileSource : public Source {
 public:
  explicit FileSource(FILE* f) : f_(f) {}
  int get() override {
    int c = std::getc(f_);
    if (c != EOF) ++count;
    return c;
  }
  void unget(int c) override {
    if (c == EOF) return;
    std::ungetc(c, f_);
    --count;
  }

 private:
  FILE* f_;
};

class StringSource : public Source {
 public:
  explicit StringSource(const char* s) : s_(s) {}
  int get() override {
    if (!s_[pos_]) return EOF;
    ++count;
    return static_cast<unsigned char>(s_[pos_++]);
  }
  void unget(int c) override {
    if (c == EOF || pos_ == 0) return;
    --pos_;
    --count;
  }

 private:
  const char* s_;
  size_t pos_ = 0;
};

int skip_space(Source& in) {
  int c;
  do c = in.get();
  while (c != EOF && std::isspace(c));
  return c;  // first non-blank, not yet given back
}

int digit_value(int c, int base) {
  int d;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  else return -1;
  return d < base ? d : -1;
}

// Reads an integer of `base` (0: decimal, octal or hexadecimal by prefix);
// false when no digit came. The value wraps modulo 2^32.
bool read_integer(Source& in, int base, int width, uint32_t& value) {
  int c = skip_space(in);
  int used = 0;
  bool negative = false;
  if ((c == '-' || c == '+') && used < width) {
    negative = c == '-';
    ++used;
    c = in.get();
  }
  if (base == 0) {
    base = 10;
    if (c == '0' && used < width) {
      base = 8;
    }
  }
  bool any = false;
  uint32_t v = 0;
  if (base == 16 && c == '0' && used < width) {
    // "0x" prefix: the zero counts as a digit if no x follows.
    any = true;
    ++used;
    c = in.get();
    if ((c == 'x' || c == 'X') && used < width) {
      ++used;
      c = in.get();
    }
  } else if (base == 8 && c == '0') {
    any = true;
    ++used;
    c = in.get();
    if ((c == 'x' || c == 'X') && used < width) {
      base = 16;
      ++used;
      c = in.get();
    }
  }
  int d;
  while (used < width && (d = digit_value(c, base)) >= 0) {
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    any = true;
    ++used;
    c = in.get();
  }
  in.unget(c);
  if (!any) return false;
  value = negative ? 0u - v : v;
  return true;
}

bool read_float(Source& in, int width, std::string& text) {
  int c = skip_space(in);
  text.clear();
  auto take = [&] {
    text.push_back(static_cast<char>(c));
    c = in.get();
  };
  auto room = [&] { return static_cast<int>(text.size()) < width; };
  if ((c == '-' || c == '+') && room()) take();
  bool digits = false;
  while (room() && std::isdigit(c)) {
    take();
    digits = true;
  }
  if (room() && c == '.') {
    take();
    while (room() && std::isdigit(c)) {
      take();
      digits = true;
    }
  }
  if (digits && room() && (c == 'e' || c == 'E')) {
    std::string saved = text;
    take();
    if (room() && (c == '-' || c == '+')) take();
    bool exp_digits = false;
    while (room() && std::isdigit(c)) {
      take();
      exp_digits = true;
    }
    if (!exp_digits) text = saved;  // not an exponent after all; the 'e' is lost as in the old library
  }
  in.unget(c);
  return digits;
}

int vscan(Source& in, const char* fmt, va_list ap) {
  int assigned = 0;
  bool any_input = false;
  const char* p = fmt;
  while (*p) {
    unsigned char f = static_cast<unsigned char>(*p);
    if (std::isspace(f)) {
      in.unget(skip_space(in));
      ++p;
      continue;
    }
    if (f != '%' || p[1] == '%') {
      if (f == '%') ++p;
      int c = in.get();
      if (c == EOF) return any_input || assigned ? assigned : EOF;
      any_input = true;
      if (c != static_cast<unsigned char>(*p)) {
        in.unget(c);
        return assigned;
      }
      ++p;
      continue;
    }
    ++p;
    bool suppress = false;
    if (*p == '*') {
      suppress = true;
      ++p;
    }
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    char size = 0;
    while (*p && std::strchr("hlLFN", *p)) size = *p++;
    char conv = *p ? *p++ : 0;
    if (conv != 'c' && conv != '[' && conv != 'n') {
      int c = skip_space(in);
      if (c == EOF) return any_input || assigned ? assigned : EOF;
      in.unget(c);
    }
    any_input = true;
    const int limit = width > 0 ? width : 0x7FFFFFFF;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'p': {
        int base = conv == 'i' ? 0 : conv == 'o' ? 8 : (conv == 'x' || conv == 'X' || conv == 'p') ? 16 : 10;
        uint32_t v;
        if (!read_integer(in, base, limit, v)) return assigned;
        if (!suppress) {
          if (size == 'l' && conv != 'p') *va_arg(ap, uint32_t*) = v;
          else *va_arg(ap, uint16_t*) = static_cast<uint16_t>(v);
          ++assigned;
        }
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': {
        std::string text;
        if (!read_float(in, limit, text)) return assigned;
        if (!suppress) {
          if (size == 'L') *va_arg(ap, long double*) = std::strtold(text.c_str(), nullptr);
          else if (size == 'l') *va_arg(ap, double*) = std::strtod(text.c_str(), nullptr);
          else *va_arg(ap, float*) = std::strtof(text.c_str(), nullptr);
          ++assigned;
        }
        break;
      }
      case 's': {
        char* dest = suppress ? nullptr : va_arg(ap, char*);
        int n = 0, c = in.get();
        while (c != EOF && !std::isspace(c) && n < limit) {
          if (dest) dest[n] = static_cast<char>(c);
          ++n;
          c = in.get();
        }
        in.unget(c);
        if (n == 0) return assigned;
        if (dest) {
          dest[n] = 0;
          ++assigned;
        }
        break;
      }
      case 'c': {
        char* dest = suppress ? nullptr : va_arg(ap, char*);
        int want = width > 0 ? width : 1;
        for (int i = 0; i < want; ++i) {
          int c = in.get();
          if (c == EOF) return i == 0 && !assigned ? EOF : assigned;
          if (dest) dest[i] = static_cast<char>(c);
        }
        if (dest) ++assigned;
        break;
      }
      case '[': {
        bool negate = false;
        if (*p == '^') {
          negate = true;
          ++p;
        }
        bool member[256] = {};
        if (*p == ']') member[static_cast<unsigned char>(*p++)] = true;
        while (*p && *p != ']') {
          unsigned char a = static_cast<unsigned char>(*p);
          if (p[1] == '-' && p[2] && p[2] != ']') {
            for (int k = a; k <= static_cast<unsigned char>(p[2]); ++k) member[k] = true;
            p += 3;
          } else {
            member[a] = true;
            ++p;
          }
        }
        if (*p == ']') ++p;
        char* dest = suppress ? nullptr : va_arg(ap, char*);
        int n = 0, c = in.get();
        while (c != EOF && member[c] != negate && n < limit) {
          if (dest) dest[n] = static_cast<char>(c);
          ++n;
          c = in.get();
        }
        in.unget(c);
        if (n == 0) return c == EOF && !assigned ? EOF : assigned;
        if (dest) {
          dest[n] = 0;
          ++assigned;
        }
        break;
      }
      case 'n':
        if (!suppress) *va_arg(ap, int16_t*) = static_cast<int16_t>(in.count);
        break;
      default:
        return assigned;
    }
  }
  return assigned;
}

// Console input reports end of file once: the next read waits for new keys.
void resume_after_eof(FILE* f) {
  if (std::feof(f)) std::clearerr(f);
}

}  // namespace

int vfscanf(FILE* f, const char* format, va_list ap) {
  resume_after_eof(f);
  FileSource in(f);
  return vscan(in, format, ap);
}

int scanf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = dos::vfscanf(stdin, format, ap);
  va_end(ap);
  return n;
}

int fscanf(FILE* f, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = dos::vfscanf(f, format, ap);
  va_end(ap);
  return n;
}

int sscanf(const char* src, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  StringSource in(src);
  int n = vscan(in, format, ap);
  va_end(ap);
  return n;
}

int getchar() {
  resume_after_eof(stdin);
  return std::getc(stdin);
}

char* fgets(char* buffer, int size, FILE* f) {
  resume_after_eof(f);
  return std::fgets(buffer, size, f);
}

char* gets(char* buffer, int size) {
  resume_after_eof(stdin);
  int n = 0, c;
  while ((c = std::getc(stdin)) != EOF && c != '\n') {
    if (n < size - 1) buffer[n++] = static_cast<char>(c);
  }
  if (c == EOF && n == 0) return nullptr;
  if (size > 0) buffer[n] = 0;
  return buffer;
}

}  // namespace dos
