// What a program may ask about a file it has open beyond the C library: its
// length, for a program that must know it before reading the file.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dos {

/// The length in bytes of the regular file open in `f`; -1 for anything
/// else (the console, a pipe, a device).
int64_t file_length(FILE* f);

}  // namespace dos
