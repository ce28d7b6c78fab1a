// Everything a lesson module sees: the console, the standard streams and
// files with the DOS data model, the DOS services, the graphics library,
// and the registration of its programs. A module includes this header and
// writes its code in a namespace of its own inside `magiro`:
//
//   namespace magiro::prl3c { ... const LessonPrograms programas{...}; }
//
// Inside `magiro` the library's names come before the host C library's of
// the same spelling, so `printf`, `scanf`, `rand`, `time`, `exit` and the
// others are the DOS ones whatever else the module includes.
#pragma once

// Every standard header that lesson code includes is read here, before the
// host's limits go below: some C++ libraries (LLVM's, the web edition's) use
// them in the bodies of their own templates.
#include <array>
#include <cctype>
#include <cmath>
#include <concepts>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "dos/bios.hpp"
#include "dos/conio.hpp"
#include "dos/convert.hpp"
#include "dos/ctype.hpp"
#include "dos/date.hpp"
#include "dos/directory.hpp"
#include "dos/dos.hpp"
#include "dos/file_info.hpp"
#include "dos/float80.hpp"
#include "dos/graphics.hpp"
#include "dos/io.hpp"
#include "dos/iostream.hpp"
#include "dos/limits.hpp"
#include "dos/math.hpp"
#include "dos/stdio.hpp"
#include "dos/stdlib.hpp"
#include "dos/video.hpp"
#include "magiro/lessons.hpp"

// The host's limits are not the model's: INT_MAX is 2147483647 there and
// RAND_MAX another generator's. Every system header above has been read, so
// the host's names can go: each is undefined and poisoned, and its use in
// lesson code is an error whose warning names the model's own
// (`dos::limits`, `dos::kRandMax`). A system header included later still
// compiles (tests/model).
#undef CHAR_BIT
#undef CHAR_MAX
#undef CHAR_MIN
#undef SCHAR_MAX
#undef SCHAR_MIN
#undef UCHAR_MAX
#undef SHRT_MAX
#undef SHRT_MIN
#undef USHRT_MAX
#undef INT_MAX
#undef INT_MIN
#undef UINT_MAX
#undef LONG_MAX
#undef LONG_MIN
#undef ULONG_MAX
#undef LLONG_MAX
#undef LLONG_MIN
#undef ULLONG_MAX
#undef LONG_BIT
#undef WORD_BIT
#undef MB_LEN_MAX
#undef RAND_MAX

namespace magiro {
// Declared before the poison only to carry the message of a use.
[[deprecated("the host's CHAR_BIT: the model's is dos::limits::char_bit")]] inline constexpr char CHAR_BIT = 0;
[[deprecated("the host's CHAR_MAX: the model's is dos::limits::char_max")]] inline constexpr char CHAR_MAX = 0;
[[deprecated("the host's CHAR_MIN: the model's is dos::limits::char_min")]] inline constexpr char CHAR_MIN = 0;
[[deprecated("the host's SCHAR_MAX: the model's is dos::limits::schar_max")]] inline constexpr char SCHAR_MAX = 0;
[[deprecated("the host's SCHAR_MIN: the model's is dos::limits::schar_min")]] inline constexpr char SCHAR_MIN = 0;
[[deprecated("the host's UCHAR_MAX: the model's is dos::limits::uchar_max")]] inline constexpr char UCHAR_MAX = 0;
[[deprecated("the host's SHRT_MAX: the model's is dos::limits::shrt_max")]] inline constexpr char SHRT_MAX = 0;
[[deprecated("the host's SHRT_MIN: the model's is dos::limits::shrt_min")]] inline constexpr char SHRT_MIN = 0;
[[deprecated("the host's USHRT_MAX: the model's is dos::limits::ushrt_max")]] inline constexpr char USHRT_MAX = 0;
[[deprecated("the host's INT_MAX: the model's is dos::limits::int_max")]] inline constexpr char INT_MAX = 0;
[[deprecated("the host's INT_MIN: the model's is dos::limits::int_min")]] inline constexpr char INT_MIN = 0;
[[deprecated("the host's UINT_MAX: the model's is dos::limits::uint_max")]] inline constexpr char UINT_MAX = 0;
[[deprecated("the host's LONG_MAX: the model's is dos::limits::long_max")]] inline constexpr char LONG_MAX = 0;
[[deprecated("the host's LONG_MIN: the model's is dos::limits::long_min")]] inline constexpr char LONG_MIN = 0;
[[deprecated("the host's ULONG_MAX: the model's is dos::limits::ulong_max")]] inline constexpr char ULONG_MAX = 0;
[[deprecated("the host's LLONG_MAX: the DOS model has no such limit (dos::limits)")]] inline constexpr char LLONG_MAX = 0;
[[deprecated("the host's LLONG_MIN: the DOS model has no such limit (dos::limits)")]] inline constexpr char LLONG_MIN = 0;
[[deprecated("the host's ULLONG_MAX: the DOS model has no such limit (dos::limits)")]] inline constexpr char ULLONG_MAX = 0;
[[deprecated("the host's LONG_BIT: the DOS model has no such limit (dos::limits)")]] inline constexpr char LONG_BIT = 0;
[[deprecated("the host's WORD_BIT: the DOS model has no such limit (dos::limits)")]] inline constexpr char WORD_BIT = 0;
[[deprecated("the host's MB_LEN_MAX: the DOS model has no such limit (dos::limits)")]] inline constexpr char MB_LEN_MAX = 0;
[[deprecated("the host's RAND_MAX: the model's is dos::kRandMax")]] inline constexpr char RAND_MAX = 0;
}  // namespace magiro

#pragma GCC poison CHAR_BIT CHAR_MAX CHAR_MIN SCHAR_MAX SCHAR_MIN UCHAR_MAX
#pragma GCC poison SHRT_MAX SHRT_MIN USHRT_MAX INT_MAX INT_MIN UINT_MAX
#pragma GCC poison LONG_MAX LONG_MIN ULONG_MAX LLONG_MAX LLONG_MIN ULLONG_MAX
#pragma GCC poison LONG_BIT WORD_BIT MB_LEN_MAX RAND_MAX

namespace magiro {

// The names that the host's C and C++ libraries also have: declared here,
// they are found first from every module namespace.
using dos::_tolower;
using dos::_toupper;
using dos::atoi;
using dos::atol;
using dos::calloc;
using dos::cerr;
using dos::cin;
using dos::clock;
using dos::close;
using dos::cout;
using dos::creat;
using dos::exit;
using dos::fflush;
using dos::fgetc;
using dos::fgets;
using dos::fopen;
using dos::fprintf;
using dos::fputc;
using dos::fputs;
using dos::free;
using dos::fscanf;
using dos::fstream;
using dos::getc;
using dos::getchar;
using dos::getdate;
using dos::gets;
using dos::ifstream;
using dos::isalnum;
using dos::isalpha;
using dos::isascii;
using dos::iscntrl;
using dos::isdigit;
using dos::isgraph;
using dos::islower;
using dos::isprint;
using dos::ispunct;
using dos::isspace;
using dos::isupper;
using dos::isxdigit;
using dos::malloc;
using dos::ofstream;
using dos::open;
using dos::printf;
using dos::putchar;
using dos::puts;
using dos::rand;
using dos::random;
using dos::read;
using dos::realloc;
using dos::remove;
using dos::rename;
using dos::scanf;
using dos::signal;
using dos::snprintf;
using dos::sprintf;
using dos::srand;
using dos::sscanf;
using dos::strdup;
using dos::system;
using dos::time;
using dos::toascii;
using dos::tolower;
using dos::toupper;
using dos::write;

// The rest of the library (conio, graphics, services) has no host twin. A
// twin added later without a declaration above is an ambiguity, reported at
// compile time, never a silent choice of the host's.
using namespace dos;

}  // namespace magiro
