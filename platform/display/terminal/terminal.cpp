// The terminal front end: draws the model on the tty the program runs in
// and turns its key sequences into DOS key codes. The text screen is drawn
// on the terminal's normal screen at the top-left, so it stays visible after
// the program ends, as it did on DOS; graphics are drawn with block
// characters. Limitations: colours and glyph shapes are the terminal's; a
// terminal smaller than 80x25 shows a notice instead of the text screen.
#include "display/terminal.hpp"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "key_decoder.hpp"
#include "renderer.hpp"
#include "tty.hpp"
#include "writer.hpp"

namespace platform {
namespace term {
namespace {

uint64_t now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

bool contains(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

RenderOptions options_from(const TerminalSettings& t) {
  RenderOptions o;
  if (t.colors == "16")
    o.depth = ColorDepth::Ansi16;
  else if (t.colors == "256")
    o.depth = ColorDepth::Ansi256;
  else if (t.colors == "truecolor")
    o.depth = ColorDepth::TrueColor;
  else if (contains(t.colorterm, "truecolor") || contains(t.colorterm, "24bit"))
    o.depth = ColorDepth::TrueColor;
  else
    o.depth = ColorDepth::Ansi16;

  // The Linux console's font has the half blocks (they are CP437 glyphs)
  // but not the quadrants; terminal emulators draw quadrants themselves.
  if (t.blocks == "half")
    o.blocks = BlockMode::Half;
  else if (t.blocks == "quadrant")
    o.blocks = BlockMode::Quadrant;
  else if (t.blocks == "sextant")
    o.blocks = BlockMode::Sextant;
  else if (t.term == "linux" || t.term.compare(0, 2, "vt") == 0)
    o.blocks = BlockMode::Half;
  else
    o.blocks = BlockMode::Quadrant;
  o.linux_cursor = t.term == "linux";
  return o;
}

uint64_t esc_timeout_from(const TerminalSettings& t) {
  if (t.esc_ms.empty()) return kEscTimeoutUs;
  long v = std::strtol(t.esc_ms.c_str(), nullptr, 10);
  if (v < 1) v = 1;
  if (v > 2000) v = 2000;
  return static_cast<uint64_t>(v) * 1000;
}

class TerminalDisplay final : public Display {
 public:
  TerminalDisplay(RenderOptions o, uint64_t esc_timeout_us)
      : renderer_(o), decoder_(esc_timeout_us), esc_timeout_(esc_timeout_us) {
    out_.reserve(1 << 16);
  }
  ~TerminalDisplay() override {
    writer_.drain();
    if (tty_.active()) tty_.leave("\x1b[0m\x1b[?25h\r\n");
  }

  bool start() {
    if (!tty_.enter()) return false;
    int cols, rows;
    tty_.size(cols, rows);
    renderer_.resize(cols, rows);
    renderer_.invalidate(true);  // what the shell showed goes to the scrollback
    update_restore_bytes();
    return true;
  }

  const char* name() const override { return "terminal"; }
  bool lends_terminal() const override { return true; }

  void present(const Frame& f) override {
    if (!tty_.active()) return;
    take_host_changes();
    // Reducing a framebuffer costs more than a text diff: skip it when the
    // model has not changed since the last frame.
    if (!force_ && f.mode == VideoMode::Graphics && f.serial == last_serial_ && last_graphics_) return;
    force_ = false;
    last_serial_ = f.serial;
    last_graphics_ = f.mode == VideoMode::Graphics;
    out_.clear();
    renderer_.render(f, out_);
    writer_.submit(out_);
    update_restore_bytes();
  }

  // Without `block` (kbhit, clock reads) the machine calls this at most
  // about once a millisecond, having shown the output so far.
  void pump(const Frame& f, KeySink& keys, bool block) override {
    if (!tty_.active()) {
      // Nobody can type any more: end rather than wait forever (after
      // shutdown we are inside exit() already, which must not run twice).
      if (block) shut_down_ ? std::_Exit(1) : std::exit(1);
      return;
    }
    redraw_if_host_changed(f);
    if (!block && keys.keys_stay_in_host()) return;  // the key is for the next program
    read_once(keys);
    expire(keys);
    while (block && !keys.has_key()) {
      int timeout = -1;
      if (decoder_.pending()) timeout = ms_until(decoder_.deadline_us());
      int r = tty_.wait_input(timeout);
      if (r < 0) std::exit(128 + 1);  // the terminal hung up
      redraw_if_host_changed(f);
      if (r > 0) read_once(keys);
      expire(keys);
    }
  }

  void sleep(const Frame& f, KeySink& keys, uint32_t ms) override {
    if (!tty_.active()) return Display::sleep(f, keys, ms);
    const uint64_t end = now_us() + static_cast<uint64_t>(ms) * 1000;
    if (keys.keys_stay_in_host()) {
      // Waiting keys stay in the terminal: sleep without reading them.
      for (uint64_t now = now_us(); now < end; now = now_us()) {
        redraw_if_host_changed(f);
        uint64_t slice = std::min<uint64_t>(end - now, 50000);
        timespec ts{0, static_cast<long>(slice * 1000)};
        nanosleep(&ts, nullptr);
      }
      return;
    }
    for (;;) {
      redraw_if_host_changed(f);
      read_once(keys);
      expire(keys);
      uint64_t now = now_us();
      if (now >= end) break;
      int timeout = ms_until(end);
      if (decoder_.pending()) timeout = std::min(timeout, ms_until(decoder_.deadline_us()));
      if (tty_.wait_input(timeout) < 0) {
        // Hung up: no input will come, but the time still has to pass.
        timespec ts{static_cast<time_t>((end - now) / 1000000),
                    static_cast<long>((end - now) % 1000000) * 1000};
        nanosleep(&ts, nullptr);
      }
    }
  }

  bool input_waiting(const Frame& f, KeySink& keys) override {
    if (keys.has_key() || decoder_.pending()) return true;
    if (!tty_.active()) return false;
    redraw_if_host_changed(f);
    return tty_.input_pending();
  }

  void suspend(const Frame& f) override {
    if (!tty_.active()) return;
    present(f);
    writer_.drain();
    out_.clear();
    renderer_.render_leave(out_);
    tty_.leave(out_);
  }

  void resume(const Frame& f) override {
    if (tty_.active() || shut_down_) return;
    if (!tty_.enter()) return;
    decoder_ = KeyDecoder(esc_timeout_);
    int cols, rows;
    tty_.size(cols, rows);
    renderer_.resize(cols, rows);
    // The child's output goes to the scrollback, where it can still be read.
    renderer_.invalidate(true);
    force_ = true;
    present(f);
  }

  void shutdown(const Frame& f, KeySink&) override {
    if (shut_down_) return;
    shut_down_ = true;
    if (!tty_.active()) return;
    present(f);
    writer_.drain();
    out_.clear();
    renderer_.render_leave(out_);
    tty_.leave(out_);
  }

  void bell() override {
    if (tty_.active()) writer_.submit("\a");
  }

  void emergency_restore() override { Tty::restore_from_signal(); }

 private:
  static int ms_until(uint64_t t) {
    uint64_t now = now_us();
    if (t <= now) return 0;
    return static_cast<int>((t - now + 999) / 1000);
  }

  // Resize, or a stop and continue: the terminal needs everything again.
  bool take_host_changes() {
    bool changed = false;
    if (Tty::take_resized()) {
      int cols, rows;
      tty_.size(cols, rows);
      renderer_.resize(cols, rows);
      changed = true;
    }
    if (Tty::take_continued()) changed = true;
    if (changed) {
      renderer_.invalidate();
      force_ = true;
    }
    return changed;
  }

  // While the program waits, a resized terminal is drawn again at once.
  void redraw_if_host_changed(const Frame& f) {
    if (take_host_changes()) present(f);
  }

  void read_once(KeySink& keys) {
    uint8_t buf[512];
    int n = tty_.read_some(buf, sizeof buf);
    if (n <= 0) return;
    keys_.clear();
    decoder_.feed(buf, static_cast<size_t>(n), now_us(), keys_);
    for (Key k : keys_) keys.push_key(k);
  }

  void expire(KeySink& keys) {
    if (!decoder_.pending()) return;
    keys_.clear();
    decoder_.expire(now_us(), keys_);
    for (Key k : keys_) keys.push_key(k);
  }

  void update_restore_bytes() {
    // CAN ends any escape sequence a signal may have cut short.
    leave_.assign("\x18");
    renderer_.render_leave(leave_);
    tty_.set_restore_bytes(leave_);
  }

  Tty tty_;
  Writer writer_;
  Renderer renderer_;
  KeyDecoder decoder_;
  uint64_t esc_timeout_ = kEscTimeoutUs;
  std::string out_;
  std::string leave_;
  std::vector<Key> keys_;
  uint64_t last_serial_ = ~uint64_t{0};
  bool last_graphics_ = false;
  bool force_ = true;
  bool shut_down_ = false;
};

}  // namespace
}  // namespace term

std::unique_ptr<Display> make_terminal_display(const TerminalSettings& settings, const char** why_not) {
  const char* reason = term::Tty::unavailable_reason(settings.term, settings.term_set);
  if (!reason) {
    auto d = std::make_unique<term::TerminalDisplay>(term::options_from(settings),
                                                     term::esc_timeout_from(settings));
    if (d->start()) return d;
    reason = "no se pueden cambiar los modos de la terminal";
  }
  if (why_not) *why_not = reason;
  return nullptr;
}

}  // namespace platform
