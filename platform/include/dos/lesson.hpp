// Everything a lesson module sees: console, standard streams and DOS helpers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos/conio.hpp"
#include "dos/dos.hpp"
#include "dos/stdio.hpp"

using namespace dos;  // conio names have no host twins; the others come in per namespace
