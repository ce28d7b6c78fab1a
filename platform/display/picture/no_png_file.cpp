// A host without libpng (the web edition, whose page makes its pictures
// itself): no picture can be written as a file.
#include <cerrno>

#include "picture/snapshot.hpp"

namespace platform {

bool write_png(const std::string&, const RgbImage&) {
  errno = ENOTSUP;
  return false;
}

}  // namespace platform
