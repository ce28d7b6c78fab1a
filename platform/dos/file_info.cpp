// The length of an open file, for the programs that read a file twice and
// must refuse one whose counts would not fit.
#include "dos/file_info.hpp"

#include <sys/stat.h>

namespace dos {

int64_t file_length(FILE* f) {
  if (!f) return -1;
  const int fd = ::fileno(f);  // -1 for the console's streams
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace dos
