// scanf with the DOS data model: %d reads a 16-bit int and %ld a 32-bit
// long, wrapping as the old library did (65541 reads as 5), and the value
// is stored by conversion into whatever integer the destination is. An
// array destination is never written past its end.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"
#include "dos/stdio.hpp"
#include "scan_source.hpp"
#include "stdio_internal.hpp"

namespace dos::fmt {

// Walks a format string over a character source and stores what it reads through typed targets.
// `scan` picks the source (a stream, a string or the keyboard) and hands it to a `Scanner`, whose
// `run` matches blanks and literals itself and passes each conversion to `one`. That finds the
// target, reads through `read_integer`, `read_float` or its own character loops, and stores the
// result. A field's end shows only once the character after it has been taken, so that character
// must go back through `unget`: the next conversion starts with it, and %n relies on the source's
// `count`.
int skip_space(ScanSource& in) {
  int c;
  do c = in.get();
  while (c != EOF && std::isspace(c));
  return c;
}

namespace {

// -1 for whatever is no digit in `base`, EOF included, so that a digit loop needs no separate test
// for the end.
int digit_value(int c, int base) {
  int d;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else
    return -1;
  // An 8 in base 8 or an 'a' in base 10 ends the number instead of adding to it.
  return d < base ? d : -1;
}

}  // namespace

// The sign and the 0x prefix use up `width` like digits. With width 1, "-5" takes the sign, finds
// no room for the 5 and fails; the sign stays consumed, the 5 is given back.
bool read_integer(ScanSource& in, int base, int64_t width, uint32_t& value) {
  int c = skip_space(in);
  int64_t used = 0;
  bool negative = false;
  if ((c == '-' || c == '+') && used < width) {
    negative = c == '-';
    ++used;
    c = in.get();
  }
  bool any = false;
  uint32_t v = 0;
  // With base 0, "0x1F" becomes base 16 and gives 1 * 16 + 15 = 31, while "08" becomes base 8,
  // gives 0 and leaves the 8 unread. With base 10 a leading zero is an ordinary digit for the loop
  // below.
  if ((base == 16 || base == 0) && c == '0' && used < width) {
    // The zero counts as a digit whether or not an x follows it.
    any = true;
    ++used;
    c = in.get();
    if ((c == 'x' || c == 'X') && used < width) {
      base = 16;
      ++used;
      c = in.get();
    } else if (base == 0) {
      base = 8;
    }
  } else if (base == 0) {
    base = 10;
  }
  int d;
  while (used < width && (d = digit_value(c, base)) >= 0) {
    // Unsigned arithmetic makes the wrap modulo 2^32 well defined; a signed overflow would not be.
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    any = true;
    ++used;
    c = in.get();
  }
  in.unget(c);
  if (!any) return false;
  // Negated without leaving unsigned: -1 becomes 0xFFFFFFFF, which `store_integer` narrows back to
  // -1 for a signed conversion.
  value = negative ? 0u - v : v;
  return true;
}

namespace {

class FileSource : public ScanSource {
 public:
  explicit FileSource(FILE* f) : f_(f) {}
  int get() override {
    int c = std::getc(f_);
    // The end is no character: counting it would put %n one too high, as `unget` takes nothing off
    // for EOF.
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

class StringSource : public ScanSource {
 public:
  explicit StringSource(const char* s) : s_(s) {}
  int get() override {
    // The position stays on the terminator, so that every later read meets the end again.
    if (!s_[pos_]) return EOF;
    ++count;
    // Through unsigned char, so that a byte above 127 is neither taken for EOF nor a negative
    // index into the set table of %[.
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

// cscanf: keys straight from the keyboard, each echoed as it is taken; Enter
// gives a line end.
class ConsoleSource : public ScanSource {
 public:
  // The key that ended the input stays for the next read, as with ungetch.
  ~ConsoleSource() override {
    // Enter was turned into a line end by `get`; it goes back as the key it was, for whoever reads
    // the keyboard next.
    if (held_ >= 0) ungetch(held_ == '\n' ? '\r' : held_);
  }
  int get() override {
    // A held character was echoed when its key was first taken, so it is handed over without a
    // second echo.
    if (held_ >= 0) {
      int c = held_;
      held_ = -1;
      ++count;
      return c;
    }
    int c = getkey();
    if (c >= kExtendedKey) return get();  // extended keys type nothing
    if (c == '\r') {
      cputs("\r\n");
      c = '\n';
    } else {
      putch(c);
    }
    ++count;
    return c;
  }
  void unget(int c) override {
    if (c == EOF) return;
    // There is one place only: a second `unget` without a `get` between them would lose the first
    // character.
    held_ = c;
    --count;
  }

 private:
  int held_ = -1;
};

// Gathers the longest text that looks like a number and leaves the conversion to `store_float`.
// False when the mantissa had no digit, as with "-" or "."; what was taken by then stays consumed.
// From "3.5e2x" the text is "3.5e2" and the x is given back.
bool read_float(ScanSource& in, int64_t width, std::string& text) {
  int c = skip_space(in);
  text.clear();
  auto take = [&] {
    text.push_back(static_cast<char>(c));
    c = in.get();
  };
  auto room = [&] { return static_cast<int64_t>(text.size()) < width; };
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
  // An exponent counts only after a mantissa digit, so ".e5" stops at the e.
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

// The value of the conversion (16 or 32 bits, signed or not) stored by
// conversion into the destination's own type.
void store_integer(const Target& t, char conv, char size, uint32_t v) {
  // The text 40000 is -25536 under %d, even in a 32-bit destination, but 40000 under %u: the
  // conversion sets the value, the destination only its storage.
  const bool is_signed_conv = conv == 'd' || conv == 'i' || conv == 'n';
  int64_t value;
  if (conv == 'p')
    value = static_cast<uint16_t>(v);
  else if (size == 'l')
    value = is_signed_conv ? int64_t{static_cast<int32_t>(v)} : int64_t{v};
  else
    value = is_signed_conv ? int64_t{static_cast<int16_t>(v)} : int64_t{static_cast<uint16_t>(v)};
  // The destination's size picks the write, so that a 16-bit conversion into a wider variable sets
  // all of its bytes.
  switch (t.size) {
    case 1:
      *static_cast<uint8_t*>(t.p) = static_cast<uint8_t>(value);
      break;
    case 2:
      if (t.is_signed)
        *static_cast<int16_t*>(t.p) = static_cast<int16_t>(value);
      else
        *static_cast<uint16_t*>(t.p) = static_cast<uint16_t>(value);
      break;
    case 4:
      if (t.is_signed)
        *static_cast<int32_t*>(t.p) = static_cast<int32_t>(value);
      else
        *static_cast<uint32_t*>(t.p) = static_cast<uint32_t>(value);
      break;
    default:
      if (t.is_signed)
        *static_cast<int64_t*>(t.p) = value;
      else
        *static_cast<uint64_t*>(t.p) = static_cast<uint64_t>(value);
      break;
  }
}

void store_float(const Target& t, char size, const std::string& text) {
  // Read at the conversion's precision, then held in the destination's type.
  long double v;
  if (size == 'L')
    v = std::strtold(text.c_str(), nullptr);
  else if (size == 'l')
    v = std::strtod(text.c_str(), nullptr);
  else
    v = std::strtof(text.c_str(), nullptr);
  if (t.size == sizeof(float))
    *static_cast<float*>(t.p) = static_cast<float>(v);
  else if (t.size == sizeof(double))
    *static_cast<double*>(t.p) = static_cast<double>(v);
  else
    *static_cast<long double*>(t.p) = v;
}

class Scanner {
 public:
  Scanner(const char* who, ScanSource& in, const char* format, const Target* targets, size_t n)
      : who_(who), in_(in), format_(format), targets_(targets), n_(n) {}

  int run() {
    const char* f = format_;
    size_t pos = 0;
    while (f[pos]) {
      unsigned char ch = static_cast<unsigned char>(f[pos]);
      if (std::isspace(ch)) {
        // A blank in the format matches any run of blanks, an empty one too, and so cannot fail,
        // even at the end of the input.
        in_.unget(skip_space(in_));
        ++pos;
        continue;
      }
      // For %% the position moves to the second sign, which is then matched as a literal, with no
      // blanks skipped before it.
      if (ch != '%' || f[pos + 1] == '%') {
        if (ch == '%') ++pos;
        int c = in_.get();
        if (c == EOF) return input_failure();
        if (c != static_cast<unsigned char>(f[pos])) {
          in_.unget(c);
          return assigned_;
        }
        ++pos;
        continue;
      }
      Conversion c;
      next_conversion(f, pos, c, true);
      pos = c.end;
      const int result = one(c);
      if (result != kGoOn) return result;
    }
    return assigned_;
  }

 private:
  // Outside anything `run` can return: a count is never negative, and EOF is a different negative
  // value.
  static constexpr int kGoOn = -1000;

  // The end of the input: EOF when it comes before any conversion has
  // completed (the C library's rule), else the count of those stored.
  int input_failure() const { return completed_ ? assigned_ : EOF; }

  // A conversion that read its text: stored (when `t`) and counted.
  int done(const Target* t) {
    completed_ = true;
    if (t) ++assigned_;
    return kGoOn;
  }

  // Null for a suppressed conversion, which uses up no argument. Otherwise the next target,
  // checked before any of the field is stored; `argument_fault` does not return, so the code after
  // it can rely on a fitting target.
  const Target* destination(const Conversion& c) {
    if (c.suppress) return nullptr;
    if (next_ == n_) argument_fault(who_, format_, next_, "faltan argumentos");
    const Target& t = targets_[next_];
    if (!scanf_accepts(c.conv, c.size, t.kind, t.size)) {
      const std::string what = std::string("%") + c.conv + " no puede guardar en este argumento";
      argument_fault(who_, format_, next_, what.c_str());
    }
    ++next_;
    return &t;
  }

  // Characters an array destination can take (and one for the zero).
  static int64_t room(const Target* t, int64_t limit, bool terminated) {
    // A capacity of 0 sets no bound here: only the width limits the field.
    if (!t || t->capacity == 0) return limit;
    const int64_t cap = static_cast<int64_t>(t->capacity) - (terminated ? 1 : 0);
    return std::min(limit, std::max<int64_t>(cap, 0));
  }

  int one(const Conversion& c) {
    const char conv = c.conv;
    // %c, %[ and %n take blanks as they come; the others skip them first. The end is tested here
    // so that it counts as an input failure, whereas "abc" under %d is a mismatch and returns the
    // count so far.
    if (conv != 'c' && conv != '[' && conv != 'n') {
      int ch = skip_space(in_);
      if (ch == EOF) return input_failure();
      in_.unget(ch);
    }
    const int64_t limit = c.width > 0 ? c.width : 0x7FFFFFFF;
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'p': {
        const Target* t = destination(c);
        const int base = conv == 'i'                                   ? 0
                         : conv == 'o'                                 ? 8
                         : (conv == 'x' || conv == 'X' || conv == 'p') ? 16
                                                                       : 10;
        uint32_t v;
        if (!read_integer(in_, base, limit, v)) return assigned_;
        if (t) store_integer(*t, conv, c.size, v);
        return done(t);
      }
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': {
        const Target* t = destination(c);
        std::string text;
        if (!read_float(in_, limit, text)) return assigned_;
        if (t) store_float(*t, c.size, text);
        return done(t);
      }
      case 's': {
        const Target* t = destination(c);
        char* dest = t ? static_cast<char*>(t->p) : nullptr;
        // For a five-byte array the most is 4: "abcdefg" stores "abcd" and a zero, and "efg" waits
        // for the next conversion.
        const int64_t max = room(t, limit, true);
        int64_t n = 0;
        int ch = in_.get();
        while (ch != EOF && !std::isspace(ch) && n < max) {
          if (dest) dest[n] = static_cast<char>(ch);
          ++n;
          ch = in_.get();
        }
        in_.unget(ch);
        // An array of one byte has room for the zero alone: it gets an empty string and the
        // conversion still succeeds.
        if (n == 0 && max > 0) return assigned_;
        if (dest) dest[n] = 0;
        return done(t);
      }
      case 'c': {
        const Target* t = destination(c);
        char* dest = t ? static_cast<char*>(t->p) : nullptr;
        const int64_t want = c.width > 0 ? c.width : 1;
        const int64_t max = room(t, want, false);
        for (int64_t i = 0; i < want; ++i) {
          int ch = in_.get();
          // Fewer characters than the width asks for: the conversion fails.
          if (ch == EOF) return input_failure();
          // Characters beyond the array are read and dropped, so that the input moves on by the
          // full width. No zero is added.
          if (dest && i < max) dest[i] = static_cast<char>(ch);
        }
        return done(t);
      }
      case '[': {
        const Target* t = destination(c);
        bool member[256] = {};
        size_t k = c.set_begin;
        bool negate = false;
        if (format_[k] == '^') {
          negate = true;
          ++k;
        }
        // A ']' placed first, or right after '^', belongs to the set.
        if (k < c.set_end && format_[k] == ']') member[static_cast<unsigned char>(format_[k++])] = true;
        while (k < c.set_end) {
          unsigned char a = static_cast<unsigned char>(format_[k]);
          // A '-' makes a range only with a character after it inside the set; in "a-" it stands
          // for itself. A range that runs backwards adds nothing.
          if (k + 2 < c.set_end && format_[k + 1] == '-') {
            for (int x = a; x <= static_cast<unsigned char>(format_[k + 2]); ++x) member[x] = true;
            k += 3;
          } else {
            member[a] = true;
            ++k;
          }
        }
        char* dest = t ? static_cast<char*>(t->p) : nullptr;
        const int64_t max = room(t, limit, true);
        int64_t n = 0;
        int ch = in_.get();
        // EOF must be tested before `member` is indexed. With '^' the test turns round: the loop
        // goes on while the character is not in the set.
        while (ch != EOF && member[ch] != negate && n < max) {
          if (dest) dest[n] = static_cast<char>(ch);
          ++n;
          ch = in_.get();
        }
        in_.unget(ch);
        if (n == 0 && max > 0) return ch == EOF ? input_failure() : assigned_;
        if (dest) dest[n] = 0;
        return done(t);
      }
      case 'n': {
        const Target* t = destination(c);
        if (t) store_integer(*t, 'n', c.size, static_cast<uint32_t>(in_.count));
        // Neither counted nor marked as completed. For "12 abc", "%d%n" stores 2, as the blank
        // after the number was given back.
        return kGoOn;
      }
      default:
        return assigned_;
    }
  }

  const char* who_;
  ScanSource& in_;
  const char* format_;
  const Target* targets_;
  size_t n_;
  size_t next_ = 0;
  int assigned_ = 0;
  bool completed_ = false;  // a conversion has completed, stored or not
};

}  // namespace

int scan(const char* who, Source source, FILE* f, const char* text, const char* format, const Target* targets,
         size_t n) {
  switch (source) {
    case Source::File: {
      f = platform::console_file(f);
      // An end of file left on standard input by an earlier read is cleared first; otherwise this
      // read would fail at once.
      resume_after_eof(f);
      FileSource in(f);
      return Scanner(who, in, format, targets, n).run();
    }
    case Source::String: {
      StringSource in(text);
      return Scanner(who, in, format, targets, n).run();
    }
    default: {
      // Destroyed on leaving this block, after the run is over: that is when a key still held goes
      // back to the keyboard.
      ConsoleSource in;
      const int r = Scanner(who, in, format, targets, n).run();
      return r;
    }
  }
}

}  // namespace dos::fmt
