// The console's line editors, standard input's and cgets, on random keys:
// the line never passes its limit, cgets never writes outside its buffer,
// and whatever the editing (Backspace, ESC, Tabs, control characters, lines
// that wrap), the screen afterwards is what echoing the final text shows.
//
// Input: a first byte for the editor and its start column, a second for
// its limit; then the keys (0 starts an extended key, its scan code next).
// When the keys run out, Enter. Corpus: corpus/line_editor/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace {

using platform::machine;

// Keys from the input; Enter once they are used up.
class FuzzKeys final : public platform::Display {
 public:
  std::deque<uint8_t> keys;
  const char* name() const override { return "fuzz"; }
  void present(const platform::Frame&) override {}
  void pump(const platform::Frame&, platform::KeySink& sink, bool) override {
    if (keys.empty()) {
      sink.push_key('\r');
      return;
    }
    sink.push_key(keys.front());
    keys.pop_front();
  }
  void shutdown(const platform::Frame&, platform::KeySink&) override {}
};

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "line editor: %s\n", what);
  std::abort();
}

struct Shown {
  std::vector<platform::Cell> cells;
  int x, y;
  bool operator==(const Shown&) const = default;
};

Shown shown() {
  const platform::TextScreen& t = machine().text();
  return {std::vector<platform::Cell>(t.cells.begin(), t.cells.end()), t.cursor_x, t.cursor_y};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzKeys* display = [] {
    auto d = std::make_unique<FuzzKeys>();
    FuzzKeys* p = d.get();
    machine().set_display(std::move(d));
    return p;
  }();
  if (size < 2) return 0;
  const bool with_cgets = data[0] & 1;
  const int start_col = (data[0] >> 1) % 80;
  display->keys.assign(data + 2, data + size);
  machine().keys.clear();
  dos::textmode(dos::C80);

  if (!with_cgets) {
    // Short enough never to scroll: 200 Tabs take 20 rows.
    const size_t limit = 1 + data[1] % 200;
    dos::gotoxy(start_col + 1, 1);
    std::string text;
    const platform::LineEnd end = platform::edit_line(text, limit);
    const Shown after = shown();
    const bool enter = end == platform::LineEnd::Enter;
    if (enter && (text.empty() || text.back() != '\n')) fault("a line without its line end");
    const std::string typed = enter ? text.substr(0, text.size() - 1) : text;
    if (typed.size() > limit) fault("a line past its limit");
    // The same text echoed on a fresh screen.
    dos::textmode(dos::C80);
    dos::gotoxy(start_col + 1, 1);
    platform::LineEcho echo(platform::EchoPath::Teletype);
    for (unsigned char c : typed) echo.put(c);
    platform::echo_write(platform::EchoPath::Teletype, enter ? "\r\n" : "^Z\r\n", enter ? 2 : 4);
    if (!(shown() == after)) fault("the screen does not show the line's text");
    return 0;
  }

  // cgets in a window of 56 columns and 18 rows, which 109 Tabs do not fill.
  const int capacity = data[1] % 111;
  std::vector<unsigned char> buffer(2 + static_cast<size_t>(capacity));  // exactly its size
  buffer[0] = static_cast<unsigned char>(capacity);
  dos::window(5, 3, 60, 20);
  dos::gotoxy(start_col % 56 + 1, 1);
  dos::cgets(reinterpret_cast<char*>(buffer.data()));
  const Shown after = shown();
  const int len = buffer[1];
  if (len > (capacity > 0 ? capacity - 1 : 0)) fault("cgets took more than its capacity");
  if (capacity > 0 && buffer[2 + len] != 0) fault("cgets left no zero after the text");
  dos::textmode(dos::C80);
  dos::window(5, 3, 60, 20);
  dos::gotoxy(start_col % 56 + 1, 1);
  platform::LineEcho echo(platform::EchoPath::Window);
  for (int i = 0; i < len; ++i) echo.put(buffer[2 + i]);
  if (!(shown() == after)) fault("the window does not show cgets' text");
  return 0;
}
