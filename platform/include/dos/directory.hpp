// The directory search of DOS (findfirst, findnext) over the host's file
// system. Masks take `*` and `?`, a path before them, and match names
// without regard to letter case, as DOS did; "*.*" matches every name.
#pragma once

#include <cstdint>

namespace dos {

/// File attributes of the directory search. A search with attributes 0
/// finds ordinary files (read-only ones included); hidden, system and
/// directory entries are found only when their bit is asked for. On the
/// host, a name that starts with a dot is hidden, and anything that is
/// neither a regular file nor a directory (a device, a pipe, a socket) is a
/// system entry. There are no volume labels.
constexpr int FA_NORMAL = 0x00, FA_RDONLY = 0x01, FA_HIDDEN = 0x02, FA_SYSTEM = 0x04, FA_LABEL = 0x08,
              FA_DIREC = 0x10, FA_ARCH = 0x20;

/// One search and the entry it found last. The name field holds a host name
/// whole, in code page 437 (the 8.3 names of DOS fit in its first 13
/// bytes); the size is a 32-bit unsigned count, and a file of 4 GiB or more
/// shows the largest one, 4294967295.
struct ffblk {
  uint32_t ff_reserved;  // the search this block belongs to; set by findfirst
  uint8_t ff_attrib;
  uint16_t ff_ftime;  // DOS packed time: hours << 11 | minutes << 5 | seconds / 2
  uint16_t ff_fdate;  // DOS packed date: (year - 1980) << 9 | month << 5 | day
  uint32_t ff_fsize;
  char ff_name[256];
};

/// Starts a search for `pathname` (code page 437: an optional directory
/// part, taken literally, then a mask) and fills `block` with the first
/// entry found, in the order of the host names. 0 when one was found, else
/// -1 with errno set to ENOENT.
int findfirst(const char* pathname, ffblk* block, int attrib);
/// The next entry of the search that `block` holds; -1 (errno ENOENT) when
/// there are no more.
int findnext(ffblk* block);

}  // namespace dos
