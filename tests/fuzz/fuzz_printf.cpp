// The printf engine against glibc, for the conversions they share: a format
// of a few conversions (any flags, repeated; widths and precisions, given or
// by '*'; d i u x X o c s with and without 'l'; e E f g G; "%%") built from
// the input, with arguments of the data model (16-bit ints, 32-bit longs),
// must print exactly what glibc prints, and count alike.
//
// Input: the bytes drive the choices one at a time (see `Input`); an input
// that runs out reads zeros. Corpus: corpus/printf/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dos/format.hpp"
#include "dos/stdio.hpp"
#include "fuzz_input.hpp"

namespace {

using dos::fmt::Arg;

// glibc's output for one conversion and its arguments.
template <class... T>
std::string host(const std::string& piece, T... values) {
  char small[512];
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wformat-nonliteral"
#pragma clang diagnostic ignored "-Wformat-security"
  const int n = std::snprintf(small, sizeof small, piece.c_str(), values...);
  if (n < 0) return "<error>";
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), piece.c_str(), values...);
#pragma clang diagnostic pop
  big.resize(static_cast<size_t>(n));
  return big;
}

// One conversion with its arguments: appended to `format` and `args`, and
// printed by glibc into the returned text.
std::string one_conversion(fuzz::Input& in, std::string& format, std::vector<Arg>& args,
                           std::vector<std::string>& strings) {
  std::string piece;
  for (int k = in.byte() % 4; k > 0; --k) {
    const char c = static_cast<char>(' ' + in.byte() % 95);
    piece.push_back(c == '%' ? 'q' : c);
  }
  piece += '%';
  static const char kFlags[] = "-+ #0";
  for (int k = in.byte() % 13; k > 0; --k) piece += kFlags[in.byte() % 5];
  static const char kConversions[] = "diuxXocseEfgG%";
  const int kinds = static_cast<int>(sizeof kConversions - 1);
  const char conv = kConversions[in.byte() % kinds];
  const bool integer = std::strchr("diuxXo", conv) != nullptr;
  const bool is_long = integer && in.byte() % 2;
  int star_width = 0, star_precision = 0;
  bool has_star_width = false, has_star_precision = false;
  if (conv != '%') {
    switch (in.byte() % 3) {
      case 1:
        piece += std::to_string(in.byte() % 100);
        break;
      case 2:
        piece += '*';
        has_star_width = true;
        star_width = static_cast<int16_t>(in.word() % 401 - 200);  // an int of the data model
        break;
    }
    switch (in.byte() % 4) {
      case 1:
        piece += '.';
        break;
      case 2:
        piece += '.' + std::to_string(in.byte() % 100);
        break;
      case 3:
        piece += ".*";
        has_star_precision = true;
        star_precision = static_cast<int16_t>(in.word() % 201 - 100);
        break;
    }
  } else if (in.byte() % 2) {
    piece += std::to_string(in.byte() % 20);  // flags and width have no effect on it
  }
  if (is_long) piece += 'l';
  piece += conv;
  format += piece;

  auto stars = [&](auto value) {
    if (has_star_width) args.emplace_back(static_cast<int16_t>(star_width), Arg::from_value{});
    if (has_star_precision) args.emplace_back(static_cast<int16_t>(star_precision), Arg::from_value{});
    args.emplace_back(value, Arg::from_value{});
  };
  // glibc with the same values, '*' arguments first.
  auto printed = [&](auto value) {
    if (has_star_width && has_star_precision) return host(piece, star_width, star_precision, value);
    if (has_star_width) return host(piece, star_width, value);
    if (has_star_precision) return host(piece, star_precision, value);
    return host(piece, value);
  };
  switch (conv) {
    case 'd':
    case 'i':
      if (is_long) {
        const int32_t v = static_cast<int32_t>(in.dword());
        stars(v);
        return printed(static_cast<long>(v));
      } else {
        const int16_t v = static_cast<int16_t>(in.word());
        stars(v);
        return printed(static_cast<int>(v));
      }
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      if (is_long) {
        const uint32_t v = in.dword();
        stars(v);
        return printed(static_cast<unsigned long>(v));
      } else {
        const uint16_t v = in.word();
        stars(v);
        return printed(static_cast<unsigned>(v));
      }
    case 'c': {
      const char v = static_cast<char>(in.byte());
      stars(v);
      return printed(static_cast<int>(static_cast<unsigned char>(v)));
    }
    case 's': {
      std::string s;
      for (int k = in.byte() % 24; k > 0; --k) s.push_back(static_cast<char>(1 + in.byte() % 255));
      strings.push_back(s);
      const char* p = strings.back().c_str();
      stars(p);
      return printed(p);
    }
    case '%':
      return host(piece);
    default: {  // e E f g G
      double v;
      const uint64_t high = in.dword();
      const uint64_t bits = high << 32 | in.dword();
      std::memcpy(&v, &bits, sizeof v);
      stars(v);
      return printed(v);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  std::string format, expected;
  std::vector<Arg> args;
  std::vector<std::string> strings;
  strings.reserve(8);  // the arguments point into them
  for (int k = 1 + in.byte() % 4; k > 0; --k) expected += one_conversion(in, format, args, strings);
  std::string ours;
  const int n = dos::fmt::print_append(ours, format.c_str(), args.data(), args.size());
  if (ours != expected || n != static_cast<int>(expected.size())) {
    std::fprintf(stderr, "format \"%s\": ours (%d) \"%s\", glibc (%zu) \"%s\"\n", format.c_str(), n,
                 ours.c_str(), expected.size(), expected.c_str());
    std::abort();
  }
  return 0;
}
