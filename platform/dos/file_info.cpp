// File identity and length for the programs that must not overwrite their
// own source or that read a file twice.
#include "dos/file_info.hpp"

#include <sys/stat.h>

#include "console/console.hpp"
#include "core/heap.hpp"
#include "dos/stdio.hpp"

namespace dos {

namespace {

bool host_stat(FILE* f, struct stat& st) {
  if (!f) return false;
  const int fd = ::fileno(f);  // -1 for the console's streams
  return fd >= 0 && ::fstat(fd, &st) == 0;
}

}  // namespace

bool same_file(FILE* f, const char* name) {
  platform::PlatformAllocations own;
  struct stat open_file{}, named{};
  if (platform::is_console_name(name) || !host_stat(f, open_file)) return false;
  if (::stat(host_path(name).c_str(), &named) != 0) return false;
  return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

int64_t file_length(FILE* f) {
  struct stat st{};
  if (!host_stat(f, st) || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace dos
