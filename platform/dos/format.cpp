// printf with the DOS data model: each conversion takes its argument at the
// old width (int 16 bits, long 32 bits, near pointers 16 bits) and the host's
// snprintf does the digits.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "dos/stdio.hpp"

namespace dos {

namespace {

// Appends one host conversion to `out`.
template <typename T>
void append_host(std::string& out, const char* spec, int width, int prec, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, spec, width, prec, value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
  } else {
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, spec, width, prec, value);
    out.resize(at + static_cast<size_t>(n));
  }
}

}  // namespace

// Formats into `out` (appending); returns the number of characters produced.
int format_dos(std::string& out, const char* fmt, va_list ap) {
  size_t start = out.size();
  const char* p = fmt;
  while (*p) {
    if (*p != '%') {
      const char* q = std::strchr(p, '%');
      size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
      out.append(p, n);
      p += n;
      continue;
    }
    ++p;
    if (*p == '%') {
      out.push_back('%');
      ++p;
      continue;
    }
    // Flags, width, precision: rebuilt as "%<flags>*.*<conv>" for the host.
    char spec[32] = "%";
    size_t sl = 1;
    while (*p && std::strchr("-+ #0", *p)) {
      if (sl < 10) spec[sl++] = *p;
      ++p;
    }
    int width = 0, prec = -1;
    if (*p == '*') {
      width = va_arg(ap, int);
      if (width < 0) {
        spec[sl++] = '-';
        width = -width;
      }
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    if (*p == '.') {
      ++p;
      prec = 0;
      if (*p == '*') {
        prec = va_arg(ap, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') prec = prec * 10 + (*p++ - '0');
      }
    }
    char size = 0;
    while (*p && std::strchr("hlLFN", *p)) size = *p++;  // F and N: far/near modifiers, no effect
    char conv = *p ? *p++ : 0;
    spec[sl++] = '*';
    spec[sl++] = '.';
    spec[sl++] = '*';
    auto finish = [&](const char* host) {
      std::strcpy(spec + sl, host);
    };
    switch (conv) {
      case 'd':
      case 'i': {
        int v = va_arg(ap, int);
        if (size != 'l') v = static_cast<int16_t>(v);
        finish("d");
        append_host(out, spec, width, prec, v);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        unsigned v = va_arg(ap, unsigned);
        if (size != 'l') v = static_cast<uint16_t>(v);
        char h[2] = {conv, 0};
        finish(h);
        append_host(out, spec, width, prec, v);
        break;
      }
      case 'c': {
        int v = va_arg(ap, int);
        finish("c");
        append_host(out, spec, width, -1, static_cast<unsigned char>(v));
        break;
      }
      case 's': {
        const char* s = va_arg(ap, const char*);
        finish("s");
        append_host(out, spec, width, prec, s ? s : "(null)");
        break;
      }
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        char h[3] = {0, 0, 0};
        if (size == 'L') {
          h[0] = 'L';
          h[1] = conv;
          finish(h);
          append_host(out, spec, width, prec, va_arg(ap, long double));
        } else {
          h[0] = conv;
          finish(h);
          append_host(out, spec, width, prec, va_arg(ap, double));
        }
        break;
      }
      case 'p': {
        // A near pointer: a 16-bit offset as four upper-case hexadecimal digits.
        unsigned v = static_cast<uint16_t>(va_arg(ap, unsigned));
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X", v);
        finish("s");
        append_host(out, spec, width, -1, digits);
        break;
      }
      case 'n': {
        auto* dest = va_arg(ap, int16_t*);
        if (dest) *dest = static_cast<int16_t>(out.size() - start);
        break;
      }
      case 0:
        break;
      default:
        out.push_back('%');
        out.push_back(conv);
    }
  }
  return static_cast<int>(out.size() - start);
}

namespace {
std::string& scratch() {
  static auto* s = new std::string();
  return *s;
}
}  // namespace

int vfprintf(FILE* f, const char* format, va_list ap) {
  std::string& s = scratch();
  s.clear();
  int n = format_dos(s, format, ap);
  // The console's standard output is unbuffered: straight to the screen.
  if (f == stdout) platform::console_write(s.data(), s.size());
  else if (std::fwrite(s.data(), 1, s.size(), f) != s.size()) return -1;
  return n;
}

int vprintf(const char* format, va_list ap) { return dos::vfprintf(stdout, format, ap); }

int printf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = dos::vfprintf(stdout, format, ap);
  va_end(ap);
  return n;
}

int fprintf(FILE* f, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = dos::vfprintf(f, format, ap);
  va_end(ap);
  return n;
}

int vsnprintf(char* dest, size_t size, const char* format, va_list ap) {
  std::string s;
  int n = format_dos(s, format, ap);
  if (size > 0) {
    size_t k = std::min(size - 1, s.size());
    std::memcpy(dest, s.data(), k);
    dest[k] = 0;
  }
  return n;
}

int snprintf(char* dest, size_t size, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = dos::vsnprintf(dest, size, format, ap);
  va_end(ap);
  return n;
}

int sprintf(char* dest, const char* format, ...) {
  // Unbounded, as the old sprintf: the caller owns a large enough buffer.
  std::string s;
  va_list ap;
  va_start(ap, format);
  int n = format_dos(s, format, ap);
  va_end(ap);
  std::memcpy(dest, s.c_str(), s.size() + 1);
  return n;
}

}  // namespace dos
