// Whether two names reach one file: by device and inode, so that spellings,
// links and the host's own case rules all count.
#include <sys/stat.h>

#include <string>

#include "console/console.hpp"
#include "core/heap.hpp"
#include "dos/files.hpp"
#include "dos/stdio.hpp"

namespace dos {

bool same_file(const char* a, const char* b) {
  platform::PlatformAllocations own;
  if (platform::is_console_name(a) || platform::is_console_name(b)) return false;
  struct stat sa, sb;
  if (::stat(host_path(a).c_str(), &sa) != 0 || ::stat(host_path(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace dos
