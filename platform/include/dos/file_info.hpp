// What a program may ask about a file it has open, beyond the C library:
// whether a typed name designates that same file, and how long it is.
// Names are code page 437, as typed on the console.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dos {

/// Whether `name` designates the file open in `f` (the same file on the
/// host, through any path or link). False for the console, for a name that
/// does not exist and for a stream that is not a host file.
bool same_file(FILE* f, const char* name);

/// The length in bytes of the regular file open in `f`; -1 for anything
/// else (the console, a pipe, a device, a folder).
int64_t file_length(FILE* f);

}  // namespace dos
