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
// find the host's functions of the same name: name ours outright.
#define fprintf ::dos::fprintf
#define vfprintf ::dos::vfprintf
#define vprintf ::dos::vprintf
#define vsnprintf ::dos::vsnprintf
#define fscanf ::dos::fscanf
#define vfscanf ::dos::vfscanf
#define fgets ::dos::fgets
#define fflush ::dos::fflush
