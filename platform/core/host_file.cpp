#include "core/host_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int open_host_file(const char* path, int flags, mode_t mode) {
  // Without O_NONBLOCK the open of a FIFO itself would wait for a writer
  // (or a reader); with it, a FIFO opened for writing with no reader fails
  // at once (ENXIO), and one opened for reading is refused below.
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st;
  int fault = 0;
  if (::fstat(fd, &st) != 0)
    fault = errno;
  else if (S_ISDIR(st.st_mode))
    fault = EISDIR;
  else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
    fault = ENXIO;
  else if (!(flags & O_NONBLOCK) && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    fault = errno;
  if (fault) {
    ::close(fd);
    errno = fault;
    return -1;
  }
  return fd;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace platform
