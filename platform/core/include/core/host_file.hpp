// Opening host files as DOS opened files. DOS knew regular files and
// devices; a folder opens on Linux but its reads fail without an end of
// file, and a FIFO's open waits for ever for its other end (a socket does
// not open at all). Every opener of the platform (the C streams, the
// low-level calls, the C++ file streams, the headless key file) goes
// through here, so all of them refuse the same things.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace platform {

/// open(2) of `path` (UTF-8) that never waits: the file is opened without
/// blocking and looked at before it is used. A folder is refused with
/// EISDIR, a FIFO or a socket with ENXIO; regular files and devices open
/// as they would, in blocking mode. The descriptor is closed on exec.
/// -1 with errno set on failure.
int open_host_file(const char* path, int flags, mode_t mode = 0666);

/// Writes all of `bytes` to `fd`, again after an interruption by a signal;
/// false (errno set) when not everything could be written.
bool write_all(int fd, std::string_view bytes);

}  // namespace platform
