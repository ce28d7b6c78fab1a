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

#include <cmath>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>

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
