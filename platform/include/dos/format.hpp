// The typed side of printf and scanf: every argument reaches the engines
// with its type, so the DOS data model is applied by conversion (%d takes
// the low 16 bits of any integer, %ld the low 32) and an argument that cannot
// match its conversion is refused: at compile time when the format is a
// literal, with a clear message at run time otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "dos/float80.hpp"

namespace dos::fmt {

// ------------------------------------------------------------------ parsing

/// One conversion of a printf or scanf format, as both the compile-time
/// check and the engines read it.
struct Conversion {
  size_t begin = 0;             // the '%'
  size_t flags_end = 0;         // one past printf's flags, which follow the '%'
  size_t end = 0;               // one past the conversion character
  bool suppress = false;        // scanf's '*': nothing is stored
  bool width_star = false;      // printf's "*" width: taken from an argument
  bool precision_star = false;  // printf's ".*" precision
  int64_t width = -1;           // -1: none (saturates at a huge value)
  int64_t precision = -1;
  char size = 0;                      // 0, 'h', 'l' or 'L' (the last one given)
  char conv = 0;                      // 'd' .. 'n', '%', '[' (scanf sets), or 0 for a format cut short
  size_t set_begin = 0, set_end = 0;  // the scanf set's characters, "]" excluded
};

namespace detail {
constexpr bool is_flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
constexpr int64_t add_digit(int64_t v, char c) {
  constexpr int64_t kHuge = int64_t{1} << 40;  // far past any buffer: widths saturate here
  v = v * 10 + (c - '0');
  return v > kHuge ? kHuge : v;
}
}  // namespace detail

/// Finds the next conversion at or after `pos` in `f`. False at the end of
/// the format. `scan` selects scanf's syntax (assignment suppression, sets)
/// over printf's (flags, '*' widths, precision).
constexpr bool next_conversion(const char* f, size_t& pos, Conversion& c, bool scan) {
  if (std::is_constant_evaluated()) {
    while (f[pos] && f[pos] != '%') ++pos;
  } else {
    // Formats are mostly literal text: the library's scan is many times faster.
    pos += std::strcspn(f + pos, "%");
  }
  if (!f[pos]) return false;
  c = Conversion{};
  c.begin = pos++;
  if (scan) {
    if (f[pos] == '*') {
      c.suppress = true;
      ++pos;
    }
  } else {
    while (detail::is_flag(f[pos])) ++pos;
    c.flags_end = pos;
    if (f[pos] == '*') {
      c.width_star = true;
      ++pos;
    }
  }
  if (!c.width_star && f[pos] >= '0' && f[pos] <= '9') {
    c.width = 0;
    while (f[pos] >= '0' && f[pos] <= '9') c.width = detail::add_digit(c.width, f[pos++]);
  }
  if (!scan && f[pos] == '.') {
    ++pos;
    c.precision = 0;
    if (f[pos] == '*') {
      c.precision_star = true;
      ++pos;
    } else {
      while (f[pos] >= '0' && f[pos] <= '9') c.precision = detail::add_digit(c.precision, f[pos++]);
    }
  }
  // F and N (far and near) are the old compilers' pointer modifiers: no effect.
  while (f[pos] == 'h' || f[pos] == 'l' || f[pos] == 'L' || f[pos] == 'F' || f[pos] == 'N') {
    if (f[pos] != 'F' && f[pos] != 'N') c.size = f[pos];
    ++pos;
  }
  c.conv = f[pos];
  if (!f[pos]) {
    c.end = pos;
    return true;
  }
  ++pos;
  if (scan && c.conv == '[') {
    c.set_begin = pos;
    if (f[pos] == '^') ++pos;
    if (f[pos] == ']') ++pos;  // a ']' first is a member
    while (f[pos] && f[pos] != ']') ++pos;
    c.set_end = pos;
    if (f[pos] == ']') ++pos;
  }
  c.end = pos;
  return true;
}

// --------------------------------------------------------- printf arguments

/// A printf argument as the engine takes it.
struct Arg {
  enum class Kind : uint8_t { Signed, Unsigned, Floating, LongDouble, String, Pointer, Null, IntPointer };
  Kind kind = Kind::Null;
  uint8_t size = 0;        // bytes of the integer behind an IntPointer
  bool is_signed = false;  // of that integer
  union {
    int64_t i;
    uint64_t u;
    double d;
    long double ld;
    const char* s;
    const void* p;
    void* out;
  };
  Arg() : u(0) {}
  /// The argument `v` (built in place: the union is never passed by value).
  struct from_value {};
  template <class T>
  Arg(const T& v, from_value);
};

namespace detail {

template <class T>
using bare = std::remove_cv_t<std::remove_reference_t<T>>;

template <class T>
constexpr bool is_char_type =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>;

template <class T>
constexpr bool is_text = [] {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_pointer_v<U>)
    return is_char_type<std::remove_cv_t<std::remove_pointer_t<U>>>;
  else
    return false;
}();

template <class T>
constexpr bool is_int_pointer = [] {
  using U = std::remove_cv_t<std::decay_t<T>>;
  if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_pointer_t<U>;
    return std::is_integral_v<P> && !std::is_const_v<P> && !std::is_same_v<P, bool>;
  } else {
    return false;
  }
}();

}  // namespace detail

/// What kind of argument T is for printf, or Null for none that it takes.
template <class T>
constexpr Arg::Kind kind_of() {
  using U = detail::bare<T>;
  using K = Arg::Kind;
  if constexpr (std::is_same_v<U, std::nullptr_t>)
    return K::Null;
  else if constexpr (std::is_same_v<U, bool>)
    return K::Unsigned;
  else if constexpr (std::is_enum_v<U>)
    return std::is_signed_v<std::underlying_type_t<U>> ? K::Signed : K::Unsigned;
  else if constexpr (std::is_integral_v<U>)
    return std::is_signed_v<U> ? K::Signed : K::Unsigned;
  else if constexpr (std::is_same_v<U, long double> || std::is_same_v<U, Float80>)
    return K::LongDouble;
  else if constexpr (std::is_floating_point_v<U>)
    return K::Floating;
  else if constexpr (detail::is_text<U>)
    return K::String;
  else if constexpr (detail::is_int_pointer<U>)
    return K::IntPointer;
  else if constexpr (std::is_pointer_v<std::decay_t<U>>)
    return K::Pointer;
  else
    return static_cast<K>(255);
}

template <class T>
constexpr bool printable = static_cast<int>(kind_of<T>()) != 255;

template <class T>
Arg::Arg(const T& v, from_value) : u(0) {
  static_assert(printable<T>, "printf: this type of argument has no conversion");
  using U = detail::bare<T>;
  kind = kind_of<T>();
  if constexpr (std::is_same_v<U, std::nullptr_t>) {
    p = nullptr;
  } else if constexpr (std::is_enum_v<U>) {
    i = static_cast<int64_t>(v);
  } else if constexpr (std::is_integral_v<U>) {
    if constexpr (std::is_signed_v<U>)
      i = v;
    else
      u = v;
  } else if constexpr (std::is_same_v<U, long double> || std::is_same_v<U, Float80>) {
    ld = static_cast<long double>(v);
  } else if constexpr (std::is_floating_point_v<U>) {
    d = v;
  } else if constexpr (detail::is_text<U>) {
    s = reinterpret_cast<const char*>(static_cast<std::decay_t<const U>>(v));
  } else if constexpr (detail::is_int_pointer<U>) {
    using P = std::remove_pointer_t<std::decay_t<U>>;
    out = static_cast<void*>(v);
    size = sizeof(P);
    is_signed = std::is_signed_v<P>;
  } else {
    p = static_cast<const void*>(v);
  }
}

/// Whether an argument of kind `k` can serve conversion `conv`.
constexpr bool printf_accepts(char conv, Arg::Kind k) {
  using K = Arg::Kind;
  const bool integer = k == K::Signed || k == K::Unsigned;
  switch (conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'c':
      return integer;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
      return k == K::Floating || k == K::LongDouble;
    case 's':
      return k == K::String || k == K::Null;
    case 'p':
      // A near pointer's value: a pointer, or the 16-bit offset itself.
      return k == K::String || k == K::Pointer || k == K::IntPointer || k == K::Null || integer;
    case 'n':
      return k == K::IntPointer;
    default:
      return false;
  }
}

/// Checks a printf format against the kinds of its arguments. Returns 0, or
/// 1 for a mismatch, 2 for too few arguments, 3 for too many, 4 for an
/// unknown conversion.
constexpr int check_printf(const char* f, const Arg::Kind* kinds, size_t n) {
  size_t pos = 0, next = 0;
  Conversion c;
  using K = Arg::Kind;
  while (next_conversion(f, pos, c, false)) {
    if (c.conv == '%' || c.conv == 0) continue;
    for (int star = 0; star < int(c.width_star) + int(c.precision_star); ++star) {
      if (next == n) return 2;
      if (kinds[next] != K::Signed && kinds[next] != K::Unsigned) return 1;
      ++next;
    }
    if (!printf_accepts(c.conv, K::Signed) && !printf_accepts(c.conv, K::String) &&
        !printf_accepts(c.conv, K::Floating) && !printf_accepts(c.conv, K::IntPointer))
      return 4;
    if (next == n) return 2;
    if (!printf_accepts(c.conv, kinds[next])) return 1;
    ++next;
  }
  return next == n ? 0 : 3;
}

// ---------------------------------------------------------- scanf arguments

/// A scanf destination as the engine takes it.
struct Target {
  enum class Kind : uint8_t { Integer, Floating, Chars, Other };
  Kind kind = Kind::Other;
  uint8_t size = 0;        // bytes of the destination
  bool is_signed = false;  // of an integer destination
  size_t capacity = 0;     // characters an array holds; 0 when unknown (a pointer)
  void* p = nullptr;
};

template <class T>
constexpr Target::Kind target_kind() {
  using U = std::remove_reference_t<T>;
  using K = Target::Kind;
  if constexpr (std::is_array_v<U>) {
    using E = std::remove_extent_t<U>;
    return detail::is_char_type<E> && !std::is_const_v<E> ? K::Chars : K::Other;
  } else if constexpr (std::is_pointer_v<std::remove_cv_t<U>>) {
    using P = std::remove_pointer_t<std::remove_cv_t<U>>;
    if constexpr (std::is_const_v<P> || std::is_same_v<P, bool>)
      return K::Other;
    else if constexpr (detail::is_char_type<P>)
      return K::Chars;
    else if constexpr (std::is_integral_v<P>)
      return K::Integer;
    else if constexpr (std::is_floating_point_v<P>)
      return K::Floating;
    else
      return K::Other;
  } else {
    return K::Other;
  }
}

template <class T>
constexpr size_t target_size() {
  using U = std::remove_reference_t<T>;
  if constexpr (std::is_array_v<U>)
    return 1;
  else if constexpr (std::is_pointer_v<std::remove_cv_t<U>>) {
    using P = std::remove_pointer_t<std::remove_cv_t<U>>;
    if constexpr (std::is_void_v<P> || std::is_function_v<P>)
      return 0;
    else
      return sizeof(P);
  } else
    return 0;
}

template <class T>
constexpr size_t target_capacity() {
  using U = std::remove_reference_t<T>;
  if constexpr (std::is_array_v<U>)
    return std::extent_v<U>;
  else
    return 0;
}

template <class T>
Target make_target(T&& v) {
  using U = std::remove_reference_t<T>;
  Target t;
  t.kind = target_kind<T>();
  t.size = static_cast<uint8_t>(target_size<T>());
  t.capacity = target_capacity<T>();
  if constexpr (std::is_array_v<U>) {
    t.p = static_cast<void*>(&v[0]);
  } else if constexpr (std::is_pointer_v<std::remove_cv_t<U>>) {
    using P = std::remove_pointer_t<std::remove_cv_t<U>>;
    if constexpr (std::is_integral_v<P>) t.is_signed = std::is_signed_v<P>;
    t.p = const_cast<void*>(static_cast<const void*>(v));
  }
  return t;
}

/// Whether a destination serves conversion `conv` with size modifier `size`.
constexpr bool scanf_accepts(char conv, char size, Target::Kind k, size_t bytes) {
  using K = Target::Kind;
  switch (conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'n':
      // The destination holds at least the conversion's width: an int for
      // %d (16 bits), a long for %ld (32 bits).
      return k == K::Integer && bytes >= (size == 'l' ? 4u : 2u);
    case 'p':
      return k == K::Integer && bytes >= 2;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G':
      return k == K::Floating;
    case 's':
    case 'c':
    case '[':
      return k == K::Chars;
    default:
      return false;
  }
}

/// Checks a scanf format against its destinations: 0, or 1 mismatch, 2 too
/// few, 3 too many, 4 unknown conversion, 5 a width that the array cannot
/// hold.
constexpr int check_scanf(const char* f, const Target::Kind* kinds, const size_t* sizes,
                          const size_t* capacities, size_t n) {
  size_t pos = 0, next = 0;
  Conversion c;
  while (next_conversion(f, pos, c, true)) {
    if (c.conv == '%' || c.conv == 0) continue;
    if (!scanf_accepts(c.conv, c.size, Target::Kind::Integer, 4) &&
        !scanf_accepts(c.conv, c.size, Target::Kind::Floating, 8) &&
        !scanf_accepts(c.conv, c.size, Target::Kind::Chars, 1))
      return 4;
    if (c.suppress) continue;
    if (next == n) return 2;
    if (!scanf_accepts(c.conv, c.size, kinds[next], sizes[next])) return 1;
    if (capacities[next] > 0 && c.width >= 0) {
      // %c fills exactly width characters; %s and %[ add a terminating zero.
      const size_t need = static_cast<size_t>(c.width) + (c.conv == 'c' ? 0 : 1);
      if (need > capacities[next]) return 5;
    }
    ++next;
  }
  return next == n ? 0 : 3;
}

// ------------------------------------------------------ compile-time checks

// Not constexpr on purpose: reaching one of these while a literal format is
// checked makes the call a compile-time error that names the fault.
void an_argument_does_not_match_its_conversion();
void the_format_needs_more_arguments();
void the_format_has_fewer_conversions_than_arguments();
void the_format_has_an_unknown_conversion();
void the_width_does_not_fit_the_array();

consteval void report(int error) {
  switch (error) {
    case 0:
      break;
    case 1:
      an_argument_does_not_match_its_conversion();
      break;
    case 2:
      the_format_needs_more_arguments();
      break;
    case 3:
      the_format_has_fewer_conversions_than_arguments();
      break;
    case 4:
      the_format_has_an_unknown_conversion();
      break;
    default:
      the_width_does_not_fit_the_array();
      break;
  }
}

// A `const char[]` that is not constexpr (`const char f[] = "%d";` at
// namespace scope, or static) cannot be read while the call is compiled:
// its check is the engine's, when the call runs, as for any format that is
// no literal. An automatic array must be constexpr (or static): a pointer to
// it cannot leave a compile-time evaluation. clang folds such an array
// where it then refuses to read it, so there every array is checked when
// the call runs (the build's compiler, GCC, checks the literals).
template <size_t N>
consteval bool readable_now([[maybe_unused]] const char (&s)[N]) {
#if defined(__clang__)
  return false;
#else
  return __builtin_constant_p(s[0]);
#endif
}

/// A literal printf format, checked against the argument types at compile time.
template <class... A>
struct format_string {
  const char* str;
  template <size_t N>
  consteval format_string(const char (&s)[N]) : str(s) {
    if (!readable_now(s)) return;
    constexpr Arg::Kind kinds[sizeof...(A) + 1] = {kind_of<A>()..., Arg::Kind::Null};
    report(check_printf(s, kinds, sizeof...(A)));
  }
};

/// A literal scanf format, checked against the destination types at compile time.
template <class... A>
struct scan_string {
  const char* str;
  template <size_t N>
  consteval scan_string(const char (&s)[N]) : str(s) {
    if (!readable_now(s)) return;
    constexpr Target::Kind kinds[sizeof...(A) + 1] = {target_kind<A>()..., Target::Kind::Other};
    constexpr size_t sizes[sizeof...(A) + 1] = {target_size<A>()..., 0};
    constexpr size_t caps[sizeof...(A) + 1] = {target_capacity<A>()..., 0};
    report(check_scanf(s, kinds, sizes, caps, sizeof...(A)));
  }
};

/// A format that is not a literal (a pointer, or a char array filled at run
/// time): checked when it is used.
template <class S>
concept runtime_format = [] {
  using U = std::remove_reference_t<S>;
  if constexpr (std::is_pointer_v<std::remove_cv_t<U>>)
    return std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cv_t<U>>>, char>;
  else if constexpr (std::is_array_v<U>)
    return std::is_same_v<std::remove_extent_t<U>, char>;  // not const: filled at run time
  else
    return false;
}();

}  // namespace dos::fmt
