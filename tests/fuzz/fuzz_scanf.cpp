// The scanf engine on random text, two ways:
// - the formats the lesson programs use, into destinations of their types
//   (arrays of their sizes, so a write past one is a sanitizer's report):
//   nothing may crash and the count must be sane;
// - formats built from the input of the conversions glibc shares (integers
//   of any base, with and without 'l'; %s, %c and sets with widths; '*';
//   blanks and literal characters; %n last), against glibc: the same count,
//   the same characters taken, the same strings, and the same values
//   wherever the number fits the data model (glibc reads it into a long).
//
// Where glibc parts from the C standard, the standard is kept (see below).
//
// Input: a first byte chooses the way (even: lesson formats, odd: glibc),
// then the choices; the rest of the input is the text read. Corpus:
// corpus/scanf/.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/format.hpp"
#include "dos/stdio.hpp"
#include "fuzz_input.hpp"

namespace {

using dos::fmt::make_target;
using dos::fmt::Source;
using dos::fmt::Target;

[[noreturn]] void differ(const char* what, const std::string& format, const std::string& text,
                         const std::string& glibc_format = "") {
  std::fprintf(stderr, "%s: format \"%s\" (glibc \"%s\") on \"%s\"\n", what, format.c_str(),
               glibc_format.c_str(), text.c_str());
  std::abort();
}

// ---------------------------------------------------------------- lesson formats

void lesson_formats(fuzz::Input& in, const std::string& text) {
  int16_t a = 0, b = 0;
  int32_t l = 0;
  uint16_t u = 0;
  float f = 0;
  double d = 0;
  char word[20] = {}, line[80] = {}, one = 0;
  int r = 0, most = 0;
  const char* t = text.c_str();
  switch (in.byte() % 14) {
    case 0:
      r = dos::sscanf(t, "%d", &a), most = 1;
      break;
    case 1:
      r = dos::sscanf(t, "%d %d", &a, &b), most = 2;
      break;
    case 2:
      r = dos::sscanf(t, "%ld", &l), most = 1;
      break;
    case 3:
      r = dos::sscanf(t, "%f", &f), most = 1;
      break;
    case 4:
      r = dos::sscanf(t, "%lf", &d), most = 1;
      break;
    case 5:
      r = dos::sscanf(t, "%19s", word), most = 1;
      break;
    case 6:
      r = dos::sscanf(t, "%79[^\n]", line), most = 1;
      break;
    case 7:
      r = dos::sscanf(t, " %c", &one), most = 1;
      break;
    case 8:
      r = dos::sscanf(t, "%d%*c", &a), most = 1;
      break;
    case 9:
      r = dos::sscanf(t, "%x %o %i", &a, &b, &u), most = 3;
      break;
    case 10:
      r = dos::sscanf(t, "%u,%ld", &u, &l), most = 2;
      break;
    case 11:
      r = dos::sscanf(t, "%3d%2s%c", &a, word, &one), most = 3;
      break;
    case 12:
      r = dos::sscanf(t, "%e %lg", &f, &d), most = 2;
      break;
    default:
      r = dos::sscanf(t, "%s %d", word, &a), most = 2;
      break;  // the width is the array's
  }
  if (r < -1 || r > most) differ("count out of range", "lesson", text);
  if (std::memchr(word, 0, sizeof word) == nullptr || std::memchr(line, 0, sizeof line) == nullptr)
    differ("string without its zero", "lesson", text);
}

// ---------------------------------------------------------------- against glibc

// One conversion: its text in our format and in glibc's, and where each
// stores it.
struct Conv {
  char kind = 0;  // 'i' integer, 's' string, 'c' characters, 'n' count
  bool is_long = false, assigned = true;
  char base = 'd';
  int width = 0;
  // Ours.
  int16_t i16 = 0x5555;
  int32_t i32 = 0x55555555;
  char chars[32];
  // glibc's.
  long host_long = 0x5555;
  unsigned long host_ulong = 0;
  int host_n = 0x5555;
  char host_chars[32];
};

void against_glibc(fuzz::Input& in, const std::string& text) {
  constexpr int kMax = 6;
  Conv convs[kMax];
  std::string ours, theirs;
  int n = 1 + in.byte() % (kMax - 1);
  for (int k = 0; k < n; ++k) {
    Conv& c = convs[k];
    std::memset(c.chars, 'Z', sizeof c.chars);
    std::memset(c.host_chars, 'Z', sizeof c.host_chars);
    // What goes before it: nothing, a blank, a literal character.
    switch (in.byte() % 4) {
      case 1:
        ours += ' ', theirs += ' ';
        break;
      case 2: {
        const char lit = ",;:-x0"[in.byte() % 6];
        ours += lit, theirs += lit;
        break;
      }
      default:
        break;
    }
    std::string directive = "%";
    c.assigned = in.byte() % 5 != 0;
    if (!c.assigned) directive += '*';
    const int choice = k == n - 1 && in.byte() % 3 == 0 ? 9 : in.byte() % 9;
    c.width = in.byte() % 3 == 0 ? 1 + in.byte() % 12 : 0;
    std::string width = c.width ? std::to_string(c.width) : "";
    if (choice < 6) {  // integers
      c.kind = 'i';
      c.base = "dixoud"[choice];
      c.is_long = in.byte() % 2;
      ours += directive + width + (c.is_long ? "l" : "") + c.base;
      theirs += directive + width + "l" + c.base;  // glibc reads into a long: nothing wraps
    } else if (choice == 6 || choice == 8) {       // a word, or a set
      c.kind = 's';
      const std::string set = choice == 6 ? "s" : (in.byte() % 2 ? "[a-f0-9]" : "[^,; ]");
      ours += directive + width + set;
      // Ours stops at the array's end (a '*' has none).
      theirs += directive + (c.width || !c.assigned ? width : "31") + set;
    } else if (choice == 7) {
      c.kind = 'c';
      ours += directive + width + "c";
      theirs += directive + width + "c";
    } else {  // the count of characters taken, last
      c.kind = 'n';
      c.assigned = true;
      ours += "%n";
      theirs += "%n";
      n = k + 1;
    }
  }

  // Our destinations: 16 or 32-bit integers, arrays of 32.
  Target targets[kMax];
  void* host_args[kMax] = {};
  int m = 0, assigned = 0;
  for (int k = 0; k < n; ++k) {
    Conv& c = convs[k];
    if (c.kind == 'n') {
      host_args[m] = &c.host_n;
      targets[m++] = make_target(&c.i16);
      continue;
    }
    if (!c.assigned) continue;
    ++assigned;
    if (c.kind == 'i') {
      targets[m] = c.is_long ? make_target(&c.i32) : make_target(&c.i16);
      host_args[m++] = c.base == 'd' || c.base == 'i' ? static_cast<void*>(&c.host_long) : &c.host_ulong;
    } else {
      targets[m] = make_target(c.chars);
      host_args[m++] = c.host_chars;
    }
  }
  const int r = dos::fmt::scan("sscanf", Source::String, nullptr, text.c_str(), ours.c_str(), targets, m);
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#pragma clang diagnostic ignored "-Wformat-security"
  const int hr = std::sscanf(text.c_str(), theirs.c_str(), host_args[0], host_args[1], host_args[2],
                             host_args[3], host_args[4], host_args[5]);
#pragma clang diagnostic pop
  // Where glibc parts from the C standard the standard is kept: input that
  // ends after a conversion that stores nothing ('*') has completed one, so
  // the count is 0, where glibc gives EOF.
  // And a %c whose width the input does not fill fails, where glibc stores
  // what there is and counts it.
  bool short_chars = false;
  for (int k = 0; k < n; ++k)
    if (convs[k].kind == 'c' && convs[k].width > 1) short_chars = true;
  const bool standard_over_glibc =
      (r == 0 && hr == EOF && ours.find('*') != std::string::npos) || (short_chars && r < hr);
  if (r != hr && !standard_over_glibc)
    differ(("count " + std::to_string(r) + " against glibc's " + std::to_string(hr)).c_str(), ours, text,
           theirs);
  // The values of what both assigned.
  int seen = 0;
  for (int k = 0; k < n; ++k) {
    Conv& c = convs[k];
    if (c.kind == 'n') {
      if (seen == assigned && !short_chars && c.i16 != static_cast<int16_t>(c.host_n))
        differ("characters taken", ours, text, theirs);
      continue;
    }
    if (!c.assigned) continue;
    if (seen++ >= r) break;
    if (c.kind == 'i') {
      // Both wrap the number (modulo 2^64 and 2^32), so the low bits agree;
      // only past 64 bits glibc saturates where the old library wrapped.
      const bool is_signed = c.base == 'd' || c.base == 'i';
      if (is_signed ? c.host_long == LONG_MAX || c.host_long == LONG_MIN : c.host_ulong == ULONG_MAX)
        continue;
      const uint64_t v = is_signed ? static_cast<uint64_t>(c.host_long) : c.host_ulong;
      const bool same = c.is_long ? c.i32 == static_cast<int32_t>(v) : c.i16 == static_cast<int16_t>(v);
      if (!same) differ("value", ours, text, theirs);
    } else {
      const size_t len =
          c.kind == 'c' ? static_cast<size_t>(c.width ? c.width : 1) : std::strlen(c.host_chars) + 1;
      if (std::memcmp(c.chars, c.host_chars, len) != 0) differ("characters", ours, text, theirs);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const bool glibc = in.byte() % 2;
  // The choices come first; the text is what follows the first zero byte
  // after them (or all the rest).
  uint8_t choices[32];
  size_t k = 0;
  while (k < sizeof choices && !in.done()) {
    choices[k] = in.byte();
    if (choices[k] == 0) break;
    ++k;
  }
  size_t rest_size;
  const uint8_t* rest = in.rest(rest_size);
  std::string text(reinterpret_cast<const char*>(rest), rest_size);
  text = text.substr(0, text.find('\0'));
  fuzz::Input choice(choices, k);
  if (glibc)
    against_glibc(choice, text);
  else
    lesson_formats(choice, text);
  return 0;
}
