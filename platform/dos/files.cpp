// Files of the lesson programs: names typed on the console are code page
// 437 and reach the host as UTF-8; "con" is the console, for the C streams,
// the low-level calls and the C++ file streams alike. Every opener opens as
// DOS did: regular files and devices, never a folder, a FIFO or a socket
// (core/host_file.hpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "core/cp437.hpp"
#include "core/host_file.hpp"
#include "descriptor_buf.hpp"
#include "dos/iostream.hpp"
#include "dos/stdio.hpp"

namespace dos {

std::string host_path(const char* name) { return platform::cp437_to_utf8(name); }

namespace {

// The open flags of an fopen mode ("r", "w+b", "at"...); -1 for a mode
// that fopen would refuse.
int mode_flags(const char* mode) {
  int flags = 0;
  switch (mode[0]) {
    case 'r':
      flags = O_RDONLY;
      break;
    case 'w':
      flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      return -1;
  }
  for (const char* c = mode + 1; *c; ++c) {
    if (*c == '+') flags = (flags & ~O_ACCMODE) | O_RDWR;
    if (*c == 'x') flags |= O_EXCL;
  }
  return flags;
}

constexpr unsigned bits(std::ios::openmode mode) { return static_cast<unsigned>(mode); }

// The open flags of a file stream's mode, after the table of
// std::basic_filebuf::open; -1 for a mode that it refuses.
int stream_flags(std::ios::openmode mode) {
  using std::ios;
  switch (bits(mode & ~(ios::binary | ios::ate))) {
    case bits(ios::in):
      return O_RDONLY;
    case bits(ios::out):
    case bits(ios::out | ios::trunc):
      return O_WRONLY | O_CREAT | O_TRUNC;
    case bits(ios::app):
    case bits(ios::out | ios::app):
      return O_WRONLY | O_CREAT | O_APPEND;
    case bits(ios::in | ios::out):
      return O_RDWR;
    case bits(ios::in | ios::out | ios::trunc):
      return O_RDWR | O_CREAT | O_TRUNC;
    case bits(ios::in | ios::app):
    case bits(ios::in | ios::out | ios::app):
      return O_RDWR | O_CREAT | O_APPEND;
    default:
      return -1;
  }
}

// A DOS file is always readable; its permission mode only says whether the
// new file may be written (S_IWRITE) or is read-only.
mode_t host_mode(int dos_perm) { return (dos_perm & S_IWRITE) ? 0666 : 0444; }

}  // namespace

FILE* fopen(const char* name, const char* mode) {
  if (platform::is_console_name(name)) return platform::open_console_stream(mode);
  const int flags = mode_flags(mode);
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = platform::open_host_file(host_path(name).c_str(), flags);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, mode);
  if (!f) ::close(fd);
  return f;
}

int remove(const char* name) { return std::remove(host_path(name).c_str()); }

int rename(const char* from, const char* to) {
  return std::rename(host_path(from).c_str(), host_path(to).c_str());
}

int open(const char* name, int flags, int perm) {
  if (platform::is_console_name(name)) return platform::open_console_descriptor();
  return platform::open_host_file(host_path(name).c_str(), flags, host_mode(perm));
}

int creat(const char* name, int perm) { return dos::open(name, O_WRONLY | O_CREAT | O_TRUNC, perm); }

int read(int fd, void* buf, unsigned n) {
  if (platform::is_console_descriptor(fd))
    return static_cast<int>(platform::read_console_descriptor(fd, static_cast<char*>(buf), n));
  if (fd == 0) return static_cast<int>(std::fread(buf, 1, n, platform::console_file(stdin)));
  return static_cast<int>(::read(fd, buf, n));
}

int write(int fd, const void* buf, unsigned n) {
  if (platform::is_console_descriptor(fd) || fd == 1 || fd == 2) {
    platform::console_write(static_cast<const char*>(buf), n);
    return static_cast<int>(n);
  }
  return static_cast<int>(::write(fd, buf, n));
}

int close(int fd) {
  platform::forget_console_descriptor(fd);
  return ::close(fd);
}

namespace detail {

std::streambuf* FileBuffers::open_buffer(const char* name, std::ios::openmode mode) {
  close_buffer();
  if (platform::is_console_name(name)) {
    console_ = platform::make_console_streambuf((mode & std::ios::in) != 0);
    return console_.get();
  }
  const int flags = stream_flags(mode);
  if (flags < 0) return nullptr;
  const int fd = platform::open_host_file(host_path(name).c_str(), flags);
  if (fd < 0) return nullptr;
  // The buffer owns the descriptor from here on, and closes it.
  auto file = std::make_unique<DescriptorBuf>(fd);
  if ((mode & std::ios::ate) && file->pubseekoff(0, std::ios::end, mode) == std::streampos(-1))
    return nullptr;
  file_ = std::move(file);
  return file_.get();
}

FileBuffers::FileBuffers() = default;
FileBuffers::~FileBuffers() = default;

bool FileBuffers::close_buffer() {
  if (console_) {
    console_.reset();
    return true;
  }
  if (!file_) return false;
  const bool closed = file_->close();
  file_.reset();
  return closed;
}

}  // namespace detail

}  // namespace dos
