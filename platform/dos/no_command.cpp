// The command interpreter on a host that has none (a web page): system()
// answers as the old library did when COMMAND.COM could not be run, -1 with
// errno ENOENT, and the program takes its own "cannot run" path.
#include <cerrno>

#include "core/machine.hpp"
#include "dos/dos.hpp"

namespace dos {

int system(const char* command) {
  platform::machine().present_now();
  if (!command) return 0;  // no command interpreter is there
  errno = ENOENT;
  return -1;
}

}  // namespace dos
