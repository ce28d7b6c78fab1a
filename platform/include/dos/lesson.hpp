// Everything a lesson module sees: console, standard streams and DOS helpers.
#pragma once

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>

#include "dos/conio.hpp"
#include "dos/dos.hpp"
#include "dos/stdio.hpp"

using namespace dos;  // conio names have no host twins; the others come in per namespace

// These take a FILE* or a va_list, so argument-dependent lookup would also
// find the host's functions of the same name: name ours outright (dos::fgets
// still reads dos::dos_fgets, the same function).
namespace dos {
inline auto* const dos_fprintf = &fprintf;
inline auto* const dos_vfprintf = &vfprintf;
inline auto* const dos_vprintf = &vprintf;
inline auto* const dos_vsnprintf = &vsnprintf;
inline auto* const dos_fscanf = &fscanf;
inline auto* const dos_vfscanf = &vfscanf;
inline auto* const dos_fgets = &fgets;
inline auto* const dos_fflush = &fflush;
}
#define fprintf dos_fprintf
#define vfprintf dos_vfprintf
#define vprintf dos_vprintf
#define vsnprintf dos_vsnprintf
#define fscanf dos_fscanf
#define vfscanf dos_vfscanf
#define fgets dos_fgets
#define fflush dos_fflush
