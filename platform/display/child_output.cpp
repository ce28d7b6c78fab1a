/*
 * Runs a shell command and passes its output, one read at a time, through the conversion to the
 * console; a single pending string lives across the reads, so a character split between two of
 * them survives.
 */
#include "display/child_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/console.hpp"
#include "core/cp437.hpp"

namespace platform {

std::string child_output_to_cp437(std::string_view utf8, std::string& pending) {
  const std::string in = pending + std::string(utf8);
  pending.clear();
  std::string out;
  for (size_t i = 0; i < in.size();) {
    // Moves i itself, hence no increment in the loop header.
    const long cp = decode_utf8(in, i);
    if (cp == kUtf8Truncated) {
      pending = in.substr(i);  // the rest comes with the next piece
      break;
    }
    if (cp == '\n') out += '\r';
    // Malformed input is negative too and ends up as '?'.
    const int b = cp < 0 ? -1 : unicode_to_cp437(static_cast<char32_t>(cp));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

int run_command_on_screen(const char* command, const std::function<void()>& each_piece) {
  // The exec redirects the shell itself, so in "a; b" both commands inherit it, not just the last.
  std::string cmd = std::string("exec </dev/null 2>&1; ") + command;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::string pending;
  ssize_t n;
  // Shown as it comes, so a long-running child's output is seen at once.
  while ((n = ::read(fileno(p), buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    std::string cp = child_output_to_cp437(std::string_view(buf, static_cast<size_t>(n)), pending);
    console_write(cp.data(), cp.size());
    if (each_piece) each_piece();
  }
  return ::pclose(p);
}

}  // namespace platform
