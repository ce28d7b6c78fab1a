// Standard streams of the lesson programs with the DOS data model at the
// boundary: %d and %i are 16 bits, %ld 32 bits, %p a 16-bit near address
// printed as four upper-case hexadecimal digits, %Lg the 80-bit long double.
// printf and scanf know each argument's type (dos/format.hpp). File names
// are code page 437, as the console gives them; "con" is the console.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "dos/format.hpp"

namespace dos {

namespace fmt {

/// Where formatted text goes.
enum class Sink : uint8_t { File, Window };

// The engines behind the typed calls. `args` holds `n` arguments; a
// mismatch found here (a format that was not a literal) ends the run with a
// message naming the call.
int print(const char* who, Sink sink, FILE* f, const char* format, const Arg* args, size_t n);
/// Into `dest`; at most capacity - 1 characters and a zero (SIZE_MAX: unbounded).
int print_to(const char* who, char* dest, size_t capacity, const char* format, const Arg* args, size_t n);
/// Appends to `out` (for the platform's own messages and the tests).
int print_append(std::string& out, const char* format, const Arg* args, size_t n);

enum class Source : uint8_t { File, String, Console };
int scan(const char* who, Source source, FILE* f, const char* text, const char* format, const Target* targets,
         size_t n);

template <class... A>
int print_args(const char* who, Sink sink, FILE* f, const char* format, const A&... a) {
  const Arg args[sizeof...(A) + 1] = {Arg(a, Arg::from_value{})..., Arg{}};
  return print(who, sink, f, format, args, sizeof...(A));
}

template <class... A>
int scan_args(const char* who, Source source, FILE* f, const char* text, const char* format, A&&... a) {
  const Target targets[sizeof...(A) + 1] = {make_target(std::forward<A>(a))..., Target{}};
  return scan(who, source, f, text, format, targets, sizeof...(A));
}

template <class... A>
using format_for = format_string<std::type_identity_t<A>...>;
template <class... A>
using scan_for = scan_string<std::type_identity_t<A>...>;

/// The array's size when the destination is an array, else unbounded.
template <class D>
constexpr size_t capacity_of() {
  if constexpr (std::is_array_v<std::remove_reference_t<D>>)
    return std::extent_v<std::remove_reference_t<D>>;
  else
    return SIZE_MAX;
}

// The C library's names are objects here: an unqualified call then finds
// ours alone, never the host's through its FILE* argument.

struct Printf {
  template <class... A>
  int operator()(format_for<A...> f, const A&... a) const {
    return print_args("printf", Sink::File, stdout, f.str, a...);
  }
  template <runtime_format S, class... A>
  int operator()(S&& f, const A&... a) const {
    return print_args("printf", Sink::File, stdout, f, a...);
  }
};

struct Fprintf {
  template <class... A>
  int operator()(FILE* out, format_for<A...> f, const A&... a) const {
    return print_args("fprintf", Sink::File, out, f.str, a...);
  }
  template <runtime_format S, class... A>
  int operator()(FILE* out, S&& f, const A&... a) const {
    return print_args("fprintf", Sink::File, out, f, a...);
  }
};

struct Cprintf {
  template <class... A>
  int operator()(format_for<A...> f, const A&... a) const {
    return print_args("cprintf", Sink::Window, nullptr, f.str, a...);
  }
  template <runtime_format S, class... A>
  int operator()(S&& f, const A&... a) const {
    return print_args("cprintf", Sink::Window, nullptr, f, a...);
  }
};

// Into an array the text is cut to fit, so no output can run past it; into
// a plain pointer it is unbounded, as the old sprintf.
struct Sprintf {
  template <class D, class... A>
  int operator()(D&& dest, format_for<A...> f, const A&... a) const {
    const Arg args[sizeof...(A) + 1] = {Arg(a, Arg::from_value{})..., Arg{}};
    return print_to("sprintf", &dest[0], capacity_of<D>(), f.str, args, sizeof...(A));
  }
  template <class D, runtime_format S, class... A>
  int operator()(D&& dest, S&& f, const A&... a) const {
    const Arg args[sizeof...(A) + 1] = {Arg(a, Arg::from_value{})..., Arg{}};
    return print_to("sprintf", &dest[0], capacity_of<D>(), f, args, sizeof...(A));
  }
};

struct Snprintf {
  template <class D, class... A>
  int operator()(D&& dest, size_t size, format_for<A...> f, const A&... a) const {
    const Arg args[sizeof...(A) + 1] = {Arg(a, Arg::from_value{})..., Arg{}};
    return print_to("snprintf", &dest[0], std::min(size, capacity_of<D>()), f.str, args, sizeof...(A));
  }
  template <class D, runtime_format S, class... A>
  int operator()(D&& dest, size_t size, S&& f, const A&... a) const {
    const Arg args[sizeof...(A) + 1] = {Arg(a, Arg::from_value{})..., Arg{}};
    return print_to("snprintf", &dest[0], std::min(size, capacity_of<D>()), f, args, sizeof...(A));
  }
};

struct Scanf {
  template <class... A>
  int operator()(scan_for<A...> f, A&&... a) const {
    return scan_args("scanf", Source::File, stdin, nullptr, f.str, std::forward<A>(a)...);
  }
  template <runtime_format S, class... A>
  int operator()(S&& f, A&&... a) const {
    return scan_args("scanf", Source::File, stdin, nullptr, f, std::forward<A>(a)...);
  }
};

struct Fscanf {
  template <class... A>
  int operator()(FILE* in, scan_for<A...> f, A&&... a) const {
    return scan_args("fscanf", Source::File, in, nullptr, f.str, std::forward<A>(a)...);
  }
  template <runtime_format S, class... A>
  int operator()(FILE* in, S&& f, A&&... a) const {
    return scan_args("fscanf", Source::File, in, nullptr, f, std::forward<A>(a)...);
  }
};

struct Sscanf {
  template <class... A>
  int operator()(const char* text, scan_for<A...> f, A&&... a) const {
    return scan_args("sscanf", Source::String, nullptr, text, f.str, std::forward<A>(a)...);
  }
  template <runtime_format S, class... A>
  int operator()(const char* text, S&& f, A&&... a) const {
    return scan_args("sscanf", Source::String, nullptr, text, f, std::forward<A>(a)...);
  }
};

/// Reads straight from the keyboard with echo, without line editing.
struct Cscanf {
  template <class... A>
  int operator()(scan_for<A...> f, A&&... a) const {
    return scan_args("cscanf", Source::Console, nullptr, nullptr, f.str, std::forward<A>(a)...);
  }
  template <runtime_format S, class... A>
  int operator()(S&& f, A&&... a) const {
    return scan_args("cscanf", Source::Console, nullptr, nullptr, f, std::forward<A>(a)...);
  }
};

char* gets_into(char* buffer, size_t size);
char* fgets_from(char* buffer, int size, FILE* f);
int fgetc_from(FILE* f);
int fputc_to(int c, FILE* f);
int fputs_to(const char* text, FILE* f);
int fflush_stream(FILE* f);

/// Reads a line without its newline; stops at the array's size - 1 (the rest
/// of the line is dropped). Null at end of file. A plain pointer needs its size.
struct Gets {
  template <size_t N>
  char* operator()(char (&buffer)[N]) const {
    return gets_into(buffer, N);
  }
  char* operator()(char* buffer, size_t size) const { return gets_into(buffer, size); }
};

/// fgets that, on standard input, resumes after an end of file (Ctrl-Z).
/// Into an array it never writes past the array, whatever the count says:
/// what does not fit stays in the stream for the next read, as with a short
/// count.
struct Fgets {
  template <class B>
  char* operator()(B&& buffer, int size, FILE* f) const {
    if constexpr (std::is_array_v<std::remove_reference_t<B>>) {
      constexpr size_t n = std::extent_v<std::remove_reference_t<B>>;
      return fgets_from(buffer, size > 0 && static_cast<size_t>(size) > n ? static_cast<int>(n) : size, f);
    } else {
      return fgets_from(buffer, size, f);
    }
  }
};

/// fgetc and getc that resume after an end of file on standard input;
/// on any other stream the end stays until clearerr, a seek or the close.
struct Fgetc {
  int operator()(FILE* f) const { return fgetc_from(f); }
};

/// fputc without the stream lock that a single-threaded program never needs.
struct Fputc {
  int operator()(int c, FILE* f) const { return fputc_to(c, f); }
};

/// fputs; on stdout and stderr, the console's.
struct Fputs {
  int operator()(const char* text, FILE* f) const { return fputs_to(text, f); }
};

/// On stdin drops what is left of earlier input lines, as DOS did.
struct Fflush {
  int operator()(FILE* f) const { return fflush_stream(f); }
};

}  // namespace fmt

inline constexpr fmt::Printf printf{};
inline constexpr fmt::Fprintf fprintf{};
inline constexpr fmt::Sprintf sprintf{};
inline constexpr fmt::Snprintf snprintf{};
inline constexpr fmt::Scanf scanf{};
inline constexpr fmt::Fscanf fscanf{};
inline constexpr fmt::Sscanf sscanf{};
inline constexpr fmt::Gets gets{};
inline constexpr fmt::Fgets fgets{};
inline constexpr fmt::Fgetc fgetc{};
inline constexpr fmt::Fgetc getc{};
inline constexpr fmt::Fputc fputc{};
inline constexpr fmt::Fputs fputs{};
inline constexpr fmt::Fflush fflush{};

/// getchar that resumes after an end of file (Ctrl-Z): the next call reads new keys.
int getchar();
/// putchar and puts on the console's standard output.
int putchar(int c);
int puts(const char* text);

// Files. A name is code page 437, as typed on the console; it reaches the
// host as UTF-8. "con" (any case) is the console device.

/// The host's (UTF-8) form of a code page 437 file name.
std::string host_path(const char* name);
/// fopen that knows the console device "con".
FILE* fopen(const char* name, const char* mode);
int remove(const char* name);
int rename(const char* from, const char* to);

// Low-level files, "con" included (flags and modes in dos/io.hpp). `perm`
// is the DOS permission mode of a new file: with S_IWRITE (0x80) it is a
// normal writable file (0666 less the umask), without it read-only (0444).
int open(const char* name, int flags, int perm = 0x180);
int creat(const char* name, int perm);
int read(int fd, void* buf, unsigned n);
int write(int fd, const void* buf, unsigned n);
int close(int fd);

/// Sizes of the fundamental types in the DOS data model.
struct type_sizes {
  static constexpr int char_ = 1, int_ = 2, short_ = 2, long_ = 4, float_ = 4, double_ = 8, long_double = 10;
};

/// What the number readers found.
enum class Read : uint8_t {
  Ok,          // a number was read
  Unreadable,  // text that is not a number: the rest of its line was dropped
  End,         // end of file (Ctrl-Z); the next read waits for new keys
};

/// Reads one number from standard input as scanf would into its type
/// (int16_t as %d, int32_t as %ld, uint16_t as %u, uint32_t as %lu, float
/// as %f, double as %lf, long double as %Lf). On unreadable text the
/// offending characters are dropped up to the line end, which stays, as
/// after a number that was read; `value` is left as it was.
template <class T>
Read read_number(T& value);

/// The lesson programs' number prompts: a value, or 0 when nothing readable
/// was typed (and nothing is asked again).
int16_t read_int();
int32_t read_long();
double read_double();
/// A 16-bit address in hexadecimal ("%p"), then one more character (the
/// newline) is dropped; 0 when nothing readable was typed.
uint16_t read_address();

}  // namespace dos
