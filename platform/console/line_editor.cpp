// The line editor of standard input: echo, Backspace, Enter, Ctrl-Z.
#include <string>

#include "console/console.hpp"
#include "core/heap.hpp"

namespace platform {

namespace {
constexpr int kCtrlZ = 26;
constexpr int kEscape = 27;

void echo(const char* s, size_t n) { console_write(s, n); }
}  // namespace

LineEnd edit_line(std::string& out, size_t max_chars) {
  platform::PlatformAllocations own;
  out.clear();
  for (;;) {
    int c = read_key();
    if (c == 0) {
      read_key();  // extended keys do not edit the line
      continue;
    }
    switch (c) {
      case '\r':
      case '\n':
        echo("\r\n", 2);
        out.push_back('\n');
        return LineEnd::Enter;
      case kCtrlZ:
        echo("^Z\r\n", 4);
        return LineEnd::EndOfFile;
      case '\b':
        if (!out.empty()) {
          out.pop_back();
          echo("\b \b", 3);
        }
        break;
      case kEscape:
        // Abandons what was typed on this line.
        while (!out.empty()) {
          out.pop_back();
          echo("\b \b", 3);
        }
        break;
      default:
        if (out.size() < max_chars) {
          char ch = static_cast<char>(c);
          out.push_back(ch);
          echo(&ch, 1);
        }
    }
  }
}

}  // namespace platform
