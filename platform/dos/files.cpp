// Files of the lesson programs: names typed on the console are code page
// 437 and reach the host as UTF-8; "con" is the console, for the C streams,
// the low-level calls and the C++ file streams alike.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "core/cp437.hpp"
#include "core/heap.hpp"
#include "dos/iostream.hpp"
#include "dos/stdio.hpp"

namespace dos {

std::string host_path(const char* name) { return platform::cp437_to_utf8(name); }

FILE* fopen(const char* name, const char* mode) {
  platform::PlatformAllocations own;
  if (platform::is_console_name(name)) return platform::open_console_stream(mode);
  return std::fopen(host_path(name).c_str(), mode);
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
  return ::open(host_path(name).c_str(), flags, perm);
}

int creat(const char* name, int perm) { return dos::open(name, O_WRONLY | O_CREAT | O_TRUNC, perm); }

int read(int fd, void* buf, unsigned n) {
  if (platform::is_console_descriptor(fd))
    return static_cast<int>(platform::read_console_descriptor(fd, static_cast<char*>(buf), n));
  if (fd == 0) return static_cast<int>(std::fread(buf, 1, n, stdin));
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
  return file_.open(host_path(name), mode) ? &file_ : nullptr;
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
