// The line editors of the console: standard input's lines and cgets. The
// echo always matches the text: each character's cells are remembered, so
// Backspace and ESC clear a Tab's blanks or a control character's ^X
// whole, and go back up a row when the line has wrapped.
#include <string>

#include "console/console.hpp"
#include "core/machine.hpp"

namespace platform {

namespace {
constexpr int kCtrlZ = 26;
constexpr int kEscape = 27;
constexpr int kTabStop = 8;
}  // namespace

void LineEcho::put(uint8_t c) {
  if (c == '\t') {
    int col, cols;
    echo_column(path_, col, cols);
    int n = kTabStop - col % kTabStop;
    if (n > cols - col) n = cols - col;  // the tab ends at the grid's edge
    if (n < 1) n = 1;
    const std::string blanks(static_cast<size_t>(n), ' ');
    echo_write(path_, blanks.data(), blanks.size());
    cells_.push_back(static_cast<char>(n));
  } else if (c < ' ') {
    const char shown[2] = {'^', static_cast<char>(c + '@')};
    echo_write(path_, shown, 2);
    cells_.push_back(2);
  } else {
    const char ch = static_cast<char>(c);
    echo_write(path_, &ch, 1);
    cells_.push_back(1);
  }
}

bool LineEcho::rub_out() {
  if (cells_.empty()) return false;
  echo_rub_out(path_, static_cast<unsigned char>(cells_.back()));
  cells_.pop_back();
  return true;
}

void LineEcho::rub_out_all() {
  while (rub_out()) {
  }
}

void LineEcho::refuse() { machine().bell(); }

LineEnd edit_line(std::string& out, size_t max_chars) {
  out.clear();
  LineEcho echo(EchoPath::Teletype);
  for (;;) {
    int c = read_key();
    if (c == 0) {
      read_key();  // extended keys do not edit the line
      continue;
    }
    switch (c) {
      case '\r':
      case '\n':
        echo_write(EchoPath::Teletype, "\r\n", 2);
        out.push_back('\n');
        return LineEnd::Enter;
      case kCtrlZ:
        echo_write(EchoPath::Teletype, "^Z\r\n", 4);
        return LineEnd::EndOfFile;
      case '\b':
        if (echo.rub_out()) out.pop_back();
        break;
      case kEscape:
        // Abandons what was typed on this line.
        echo.rub_out_all();
        out.clear();
        break;
      default:
        if (out.size() < max_chars) {
          out.push_back(static_cast<char>(c));
          echo.put(static_cast<uint8_t>(c));
        } else {
          LineEcho::refuse();
        }
    }
  }
}

}  // namespace platform
