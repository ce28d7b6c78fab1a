// printf with the DOS data model: each conversion takes its argument at the
// old width (int 16 bits, long 32 bits, near pointers 16 bits) and the host's
// snprintf does the digits.
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "core/machine.hpp"
#include "dos/dos.hpp"
#include "dos/stdio.hpp"
#include "stdio_internal.hpp"

namespace dos::fmt {

void argument_fault(const char* who, const char* format, size_t index, const char* what) {
  platform::fatal_error(std::string(who) + ": " + what + " (argumento " + std::to_string(index + 1) +
                        ") en el formato \"" + format + "\"");
}

namespace {

// Appends one host conversion to `out`; false when the host refuses it
// (a result past INT_MAX characters).
template <typename T>
bool append_host(std::string& out, const char* host_conversion, int width, int precision, T value) {
  char small[128];
  int n = std::snprintf(small, sizeof small, host_conversion, width, precision, value);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
  } else {
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, host_conversion, width, precision, value);
    out.resize(at + static_cast<size_t>(n));
  }
  return true;
}

const char* kind_name(Arg::Kind k) {
  switch (k) {
    case Arg::Kind::Signed:
    case Arg::Kind::Unsigned:
      return "un entero";
    case Arg::Kind::Floating:
    case Arg::Kind::LongDouble:
      return "un real";
    case Arg::Kind::String:
      return "un texto";
    case Arg::Kind::Pointer:
    case Arg::Kind::IntPointer:
      return "un puntero";
    default:
      return "un puntero nulo";
  }
}

// The value of an integer argument (or of a pointer, for %p) as 64 bits.
uint64_t bits_of(const Arg& a) {
  switch (a.kind) {
    case Arg::Kind::Signed:
      return static_cast<uint64_t>(a.i);
    case Arg::Kind::Unsigned:
      return a.u;
    case Arg::Kind::String:
    case Arg::Kind::Pointer:
      return near_offset(a.p);
    case Arg::Kind::IntPointer:
      return near_offset(a.out);
    default:
      return 0;
  }
}

class Formatter {
 public:
  Formatter(const char* who, std::string& out, const char* format, const Arg* args, size_t n)
      : who_(who), out_(out), format_(format), args_(args), n_(n) {}

  // The count of characters, or -1 (errno EOVERFLOW) as the C library
  // fails: a width or precision past INT_MAX, or a result that long. What
  // came before the failing conversion stays in the output.
  int run() {
    const size_t start = out_.size();
    size_t pos = 0, literal = 0;
    Conversion c;
    while (next_conversion(format_, pos, c, false)) {
      out_.append(format_ + literal, c.begin - literal);
      literal = c.end;
      if (!one(c, start) || out_.size() - start > INT_MAX) return overflow();
    }
    out_.append(format_ + literal);
    if (out_.size() - start > INT_MAX) return overflow();
    return static_cast<int>(out_.size() - start);
  }

 private:
  const Arg& take(char conv) {
    if (next_ == n_) argument_fault(who_, format_, next_, "faltan argumentos");
    const Arg& a = args_[next_];
    if (conv && !printf_accepts(conv, a.kind)) {
      const std::string what = std::string("%") + conv + " no acepta " + kind_name(a.kind);
      argument_fault(who_, format_, next_, what.c_str());
    }
    ++next_;
    return a;
  }

  int64_t take_star() {
    const Arg& a = take('d');
    // An int argument: the low 16 bits, as the old compilers pushed it.
    return static_cast<int16_t>(bits_of(a));
  }

  // Digits of an integer without the host's snprintf: the common case of
  // the programs' counters and prompts.
  template <class T>
  void append_number(T value, int base, bool upper) {
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, value, base);
    if (upper)
      for (char* d = digits; d < r.ptr; ++d)
        if (*d >= 'a') *d = static_cast<char>(*d - 'a' + 'A');
    out_.append(digits, static_cast<size_t>(r.ptr - digits));
  }

  static int overflow() {
    errno = EOVERFLOW;
    return -1;
  }

  // One conversion; false when it cannot be written.
  bool one(const Conversion& c, size_t start) {
    if (c.width > INT_MAX || c.precision > INT_MAX) return false;
    if (c.conv == '%') {
      out_.push_back('%');  // flags and width do not apply to it
      return true;
    }
    if (c.conv == 0) return true;  // a format that ends after '%'
    std::string flags(format_ + c.begin + 1, c.flags_end - c.begin - 1);
    int64_t width = c.width < 0 ? 0 : c.width;
    int64_t precision = c.precision;
    if (c.width_star) {
      width = take_star();
      if (width < 0) {
        flags += '-';
        width = -width;
      }
    }
    if (c.precision_star) {
      precision = take_star();
      if (precision < 0) precision = -1;  // a negative precision is none
    }
    if (width > INT_MAX || precision > INT_MAX) return false;
    const int w = static_cast<int>(width), p = static_cast<int>(precision);
    const bool plain = flags.empty() && width == 0 && precision < 0;
    auto host = [&](const char* conversion) { return "%" + flags + "*.*" + conversion; };
    bool ok = true;
    switch (c.conv) {
      case 'd':
      case 'i': {
        const uint64_t v = bits_of(take(c.conv));
        const long long value = c.size == 'l' ? static_cast<int32_t>(v) : static_cast<int16_t>(v);
        if (plain) {
          append_number(value, 10, false);
          break;
        }
        ok = append_host(out_, host("lld").c_str(), w, p, value);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const uint64_t v = bits_of(take(c.conv));
        const unsigned long long value = c.size == 'l' ? static_cast<uint32_t>(v) : static_cast<uint16_t>(v);
        if (plain && c.conv != 'o') {
          append_number(value, c.conv == 'u' ? 10 : 16, c.conv == 'X');
          break;
        }
        const char conversion[] = {'l', 'l', c.conv, 0};
        ok = append_host(out_, host(conversion).c_str(), w, p, value);
        break;
      }
      case 'c': {
        const uint64_t v = bits_of(take('c'));
        if (plain) {
          out_.push_back(static_cast<char>(v));
          break;
        }
        ok = append_host(out_, host("c").c_str(), w, -1, static_cast<int>(static_cast<unsigned char>(v)));
        break;
      }
      case 's': {
        const Arg& a = take('s');
        const char* s = a.kind == Arg::Kind::Null || !a.s ? "(null)" : a.s;
        if (plain) {
          out_.append(s);
          break;
        }
        ok = append_host(out_, host("s").c_str(), w, p, s);
        break;
      }
      case 'f':
      case 'e':
      case 'E':
      case 'g':
      case 'G': {
        const Arg& a = take(c.conv);
        const bool long_double = c.size == 'L';
        const char conversion[] = {long_double ? 'L' : c.conv, long_double ? c.conv : '\0', 0};
        if (long_double)
          ok =
              append_host(out_, host(conversion).c_str(), w, p, a.kind == Arg::Kind::LongDouble ? a.ld : a.d);
        else
          ok = append_host(out_, host(conversion).c_str(), w, p,
                           a.kind == Arg::Kind::LongDouble ? static_cast<double>(a.ld) : a.d);
        break;
      }
      case 'p': {
        // A near pointer: a 16-bit offset as four upper-case hexadecimal digits.
        const Arg& a = take('p');
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04X",
                      static_cast<unsigned>(static_cast<uint16_t>(bits_of(a))));
        ok = append_host(out_, host("s").c_str(), w, -1, digits);
        break;
      }
      case 'n': {
        const Arg& a = take('n');
        const uint64_t count = out_.size() - start;
        // The count at the destination's own width, as an int would hold it.
        switch (a.size) {
          case 1:
            *static_cast<uint8_t*>(a.out) = static_cast<uint8_t>(count);
            break;
          case 2:
            *static_cast<uint16_t*>(a.out) = static_cast<uint16_t>(count);
            break;
          case 4:
            *static_cast<uint32_t*>(a.out) = static_cast<uint32_t>(static_cast<int16_t>(count));
            break;
          default:
            *static_cast<uint64_t*>(a.out) = static_cast<uint64_t>(static_cast<int16_t>(count));
            break;
        }
        break;
      }
      default:
        // Unknown conversions are written as they stand, as the C library does.
        out_.append(format_ + c.begin, c.end - c.begin);
    }
    return ok;
  }

  const char* who_;
  std::string& out_;
  const char* format_;
  const Arg* args_;
  size_t n_;
  size_t next_ = 0;
};

std::string& scratch() {
  static auto* s = new std::string();
  return *s;
}

}  // namespace

int print_append(std::string& out, const char* format, const Arg* args, size_t n) {
  return Formatter("printf", out, format, args, n).run();
}

int print(const char* who, Sink sink, FILE* f, const char* format, const Arg* args, size_t n) {
  std::string& s = scratch();
  s.clear();
  const int count = Formatter(who, s, format, args, n).run();
  if (sink == Sink::Window) {
    platform::conio_write(s.data(), s.size());
    return count;
  }
  f = platform::console_file(f);
  if (f == platform::console_file(stdout)) {
    // The console's standard output is unbuffered: straight to the screen.
    platform::console_write(s.data(), s.size());
  } else if (std::fwrite(s.data(), 1, s.size(), f) != s.size()) {
    return -1;
  }
  return count;
}

int print_to(const char* who, char* dest, size_t capacity, const char* format, const Arg* args, size_t n) {
  std::string s;
  const int count = Formatter(who, s, format, args, n).run();
  if (capacity > 0) {
    const size_t k = std::min(capacity - 1, s.size());
    std::memcpy(dest, s.data(), k);
    dest[k] = 0;
  }
  return count;
}

}  // namespace dos::fmt
