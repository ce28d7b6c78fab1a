// Files of the lesson programs: names typed on the console are code page
// 437 and reach the host as UTF-8; "con" is the console, for the C streams,
// the low-level calls and the C++ file streams alike. A folder is not a file
// that DOS would open: here it opens, and its reads fail without ever
// reaching an end of file, so every opener refuses it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "core/cp437.hpp"
#include "core/heap.hpp"
#include "dos/iostream.hpp"
#include "dos/stdio.hpp"

namespace dos {

std::string host_path(const char* name) { return platform::cp437_to_utf8(name); }

namespace {

bool is_directory(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A DOS file is always readable; its permission mode only says whether the
// new file may be written (S_IWRITE) or is read-only.
mode_t host_mode(int dos_perm) { return (dos_perm & S_IWRITE) ? 0666 : 0444; }

}  // namespace

FILE* fopen(const char* name, const char* mode) {
  platform::PlatformAllocations own;
  if (platform::is_console_name(name)) return platform::open_console_stream(mode);
  FILE* f = std::fopen(host_path(name).c_str(), mode);
  if (f && is_directory(fileno(f))) {
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  return f;
}

int remove(const char* name) {
  platform::PlatformAllocations own;
  return std::remove(host_path(name).c_str());
}

int rename(const char* from, const char* to) {
  platform::PlatformAllocations own;
  return std::rename(host_path(from).c_str(), host_path(to).c_str());
}

int open(const char* name, int flags, int perm) {
  platform::PlatformAllocations own;
  if (platform::is_console_name(name)) return platform::open_console_descriptor();
  const int fd = ::open(host_path(name).c_str(), flags, host_mode(perm));
  if (fd >= 0 && is_directory(fd)) {
    ::close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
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
  platform::PlatformAllocations own;
  close_buffer();
  if (platform::is_console_name(name)) {
    console_ = platform::make_console_streambuf((mode & std::ios::in) != 0);
    return console_.get();
  }
  const std::string path = host_path(name);
  if (is_directory(path)) return nullptr;
  return file_.open(path, mode) ? &file_ : nullptr;
}

bool FileBuffers::close_buffer() {
  if (console_) {
    console_.reset();
    return true;
  }
  return file_.is_open() ? file_.close() != nullptr : false;
}

}  // namespace detail

}  // namespace dos
