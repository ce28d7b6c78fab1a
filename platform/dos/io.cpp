// Whether two file names are one file, for the programs that copy a file
// into another: opening the destination would empty the source.
#include "dos/io.hpp"

#include <sys/stat.h>

#include "console/console.hpp"
#include "dos/stdio.hpp"

namespace dos {

bool same_file(const char* a, const char* b) {
  if (platform::is_console_name(a) || platform::is_console_name(b)) return false;
  struct stat sa, sb;
  if (::stat(host_path(a).c_str(), &sa) != 0 || ::stat(host_path(b).c_str(), &sb) != 0) return false;
  // Only a regular file is emptied by opening it for writing.
  return S_ISREG(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace dos
