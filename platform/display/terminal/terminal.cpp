// The terminal front end: draws the model on the tty the program runs in
// and turns its key sequences into DOS key codes. The text screen is drawn
// on the terminal's normal screen at the top-left, so it stays visible after
// the program ends, as it did on DOS; graphics are shown as a picture on
// terminals that show images (kitty's protocol, sixel) and drawn with block
// characters elsewhere. Limitations: colours and glyph shapes are the
// terminal's; a terminal smaller than 80x25 shows a notice instead of the
// text screen.
#include "display/terminal.hpp"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "image_choice.hpp"
#include "image_screen.hpp"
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
  TerminalDisplay(RenderOptions o, uint64_t esc_timeout_us, const TerminalSettings& settings)
      : renderer_(o), decoder_(esc_timeout_us), esc_timeout_(esc_timeout_us), settings_(settings) {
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
    // What the terminal can show is asked now and answered while the
    // program starts; only the first graphics frame waits for it.
    int cell_w = 0, cell_h = 0;
    tty_.cell_pixels(cell_w, cell_h);
    const std::string queries = choice_.begin(settings_, cols, rows, cell_w, cell_h, now_us());
    if (!queries.empty()) tty_.write_all(queries);
    take_choice();
    update_restore_bytes();
    return true;
  }

  const char* name() const override { return "terminal"; }
  bool lends_terminal() const override { return true; }

  void present(const Frame& f) override {
    if (!tty_.active()) return;
    if (f.mode == VideoMode::Graphics && choice_.probing()) wait_for_replies();
    take_host_changes();
    if (images_ && f.mode == VideoMode::Graphics && whole(*f.fb)) return present_picture(f);
    if (picture_on_) leave_picture();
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
      int r = tty_.wait_input(input_timeout(-1));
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
      if (tty_.wait_input(input_timeout(ms_until(end))) < 0) {
        // Hung up: no input will come, but the time still has to pass.
        timespec ts{static_cast<time_t>((end - now) / 1000000),
                    static_cast<long>((end - now) % 1000000) * 1000};
        nanosleep(&ts, nullptr);
      }
    }
  }

  bool input_waiting(const Frame& f, KeySink& keys) override {
    // The terminal's replies are not keys: read them first.
    if (choice_.probing() && tty_.active()) {
      wait_for_replies();
      deliver(keys);
    }
    if (keys.has_key() || decoder_.pending()) return true;
    if (!tty_.active()) return false;
    redraw_if_host_changed(f);
    return tty_.input_pending();
  }

  void suspend(const Frame& f) override {
    if (!tty_.active()) return;
    settle_replies();
    present(f);
    writer_.drain();
    out_.clear();
    leave_bytes(out_);
    tty_.leave(out_);
    forget_picture();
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
    settle_replies();
    present(f);
    writer_.drain();
    out_.clear();
    leave_bytes(out_);
    tty_.leave(out_);
    forget_picture();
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
      picture_on_ = false;  // the next picture clears the terminal and is sent whole
      set_picture_geometry();
    }
    return changed;
  }

  // While the program waits, a resized terminal is drawn again at once.
  void redraw_if_host_changed(const Frame& f) {
    if (take_host_changes()) present(f);
  }

  void read_once(KeySink& keys) {
    collect();
    deliver(keys);
  }

  // One read: the bytes go past the terminal's replies (while they are
  // awaited) to the key decoder, and its keys wait in keys_ for deliver().
  void collect() {
    uint8_t buf[512];
    const int n = tty_.read_some(buf, sizeof buf);
    typed_.clear();
    const uint64_t now = now_us();
    if (n > 0) choice_.input(buf, static_cast<size_t>(n), now, typed_);
    choice_.expire(now, typed_);
    take_choice();
    if (!typed_.empty())
      decoder_.feed(reinterpret_cast<const uint8_t*>(typed_.data()), typed_.size(), now, keys_);
  }

  void deliver(KeySink& keys) {
    for (Key k : keys_) keys.push_key(k);
    keys_.clear();
  }

  void expire(KeySink& keys) {
    if (choice_.probing()) collect();
    if (decoder_.pending()) decoder_.expire(now_us(), keys_);
    deliver(keys);
  }

  // A wait for input no longer than the decoder's and the replies' deadlines.
  int input_timeout(int timeout) const {
    if (decoder_.pending()) timeout = min_timeout(timeout, ms_until(decoder_.deadline_us()));
    if (choice_.probing()) timeout = min_timeout(timeout, ms_until(choice_.deadline_us()));
    return timeout;
  }
  static int min_timeout(int a, int b) { return a < 0 ? b : std::min(a, b); }

  // The first graphics frame: the replies to the queries, or their deadline.
  void wait_for_replies() {
    while (choice_.probing()) {
      if (tty_.wait_input(ms_until(choice_.deadline_us())) < 0) {
        typed_.clear();
        choice_.expire(~uint64_t{0}, typed_);  // hung up: no reply will come
        take_choice();
        break;
      }
      collect();
    }
  }

  // Replies still on their way would reach whoever reads the terminal next
  // (a child, the shell): take them first.
  void settle_replies() {
    if (!choice_.probing()) return;
    wait_for_replies();
    keys_.clear();  // typed for a program that no longer reads
  }

  // The terminal was handed back without the picture on it.
  void forget_picture() {
    if (!picture_on_) return;
    images_->invalidate();
    picture_on_ = false;
  }

  // Once the choice is made: the picture's screen, if it has one.
  void take_choice() {
    if (choice_.probing() || choice_taken_) return;
    choice_taken_ = true;
    const Graphics g = choice_.graphics();
    if (g == Graphics::Blocks) return;
    // Kitty images as PNG: a new page is a twentieth of its raw RGB.
    images_ = std::make_unique<ImageScreen>(
        g == Graphics::Kitty ? ImageProtocol::Kitty : ImageProtocol::Sixel, KittyFormat::Png);
    set_picture_geometry();
  }

  void set_picture_geometry() {
    if (!images_) return;
    int cols, rows, cell_w = choice_.cell_w(), cell_h = choice_.cell_h();
    tty_.size(cols, rows);
    tty_.cell_pixels(cell_w, cell_h);  // a new font size shows here
    images_->set_geometry(cols, rows, cell_w, cell_h);
  }

  static bool whole(const Framebuffer& fb) {
    return fb.width > 0 && fb.height > 0 && fb.pixels.size() >= static_cast<size_t>(fb.width) * fb.height;
  }

  void present_picture(const Frame& f) {
    if (!force_ && picture_on_ && f.serial == last_serial_) return;
    force_ = false;
    last_serial_ = f.serial;
    last_graphics_ = true;
    out_.clear();
    if (!picture_on_) {
      // The text screen goes (what the shell showed, the first time, into
      // the scrollback); the picture comes whole.
      renderer_.take_scroll_away(out_);
      out_ += "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
      images_->invalidate();
      picture_on_ = true;
    }
    images_->render(*f.fb, out_);
    writer_.submit(out_);
    update_restore_bytes();
  }

  // Back to text mode: the picture goes, the text screen comes whole.
  void leave_picture() {
    out_.clear();
    images_->render_clear(out_);
    writer_.submit(out_);
    picture_on_ = false;
    renderer_.invalidate();
    force_ = true;
  }

  // What hands the terminal back: no picture left on it, or the last text
  // screen with the cursor below it.
  void leave_bytes(std::string& out) const {
    if (picture_on_)
      images_->clear_bytes(out);
    else
      renderer_.render_leave(out);
  }

  void update_restore_bytes() {
    // CAN ends any escape sequence a signal may have cut short.
    leave_.assign("\x18");
    leave_bytes(leave_);
    tty_.set_restore_bytes(leave_);
  }

  Tty tty_;
  Writer writer_;
  Renderer renderer_;
  KeyDecoder decoder_;
  uint64_t esc_timeout_ = kEscTimeoutUs;
  TerminalSettings settings_;
  ImageChoice choice_;
  bool choice_taken_ = false;
  std::unique_ptr<ImageScreen> images_;  // when graphics are shown as a picture
  bool picture_on_ = false;              // the terminal shows it (or is about to)
  std::string typed_;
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
                                                     term::esc_timeout_from(settings), settings);
    if (d->start()) return d;
    reason = "no se pueden cambiar los modos de la terminal";
  }
  if (why_not) *why_not = reason;
  return nullptr;
}

}  // namespace platform
