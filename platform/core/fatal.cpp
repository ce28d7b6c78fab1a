#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/machine.hpp"

namespace platform {

void fatal_error(const std::string& message) {
  // The display first: on a terminal the message must land on a usable screen.
  if (machine_started()) machine().shutdown();
  const std::string text = "magiro: " + message + "\n";
  ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
  (void)ignored;
  std::abort();
}

}  // namespace platform
