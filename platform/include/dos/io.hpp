// Low-level files of the old C library: the open flags (the host's values,
// which open() passes on), the permission modes and a test for two names
// that are one file. Files have no text translation here: text mode and
// binary mode read the same bytes.
#pragma once

#include <fcntl.h>     // O_RDONLY, O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_EXCL, O_APPEND
#include <sys/stat.h>  // S_IREAD, S_IWRITE

// The old modes have the host's owner bits as values; open() and creat()
// read them as DOS did (dos/stdio.hpp).
static_assert(S_IREAD == 0x100 && S_IWRITE == 0x80);

namespace dos {

/// True when both names are one regular file of the host (the same device
/// and inode, whatever the spelling, through links too), so that opening the
/// second for writing would empty the first. The console and names that do
/// not exist are never the same file.
bool same_file(const char* a, const char* b);

}  // namespace dos
