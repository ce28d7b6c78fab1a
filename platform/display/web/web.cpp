// The web page's display. It draws each frame into the page's canvas and
// takes keys from the page's events; a page cannot block, so the program is
// suspended (ASYNCIFY) where the other displays would wait: at a key wait
// until a key comes or the blink changes, in a delay until it is over. A
// program that runs on gives the browser a turn at least every 16 ms of
// real time from the calls the model makes while it prints or polls. With a
// key script it also plays the script, as the headless display does (that
// display plays it, with its marks and last screen handed to the page).
// Limitations: no child programs, no commands to interrupt.
#include "display/web.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "frames.hpp"
#include "page.hpp"
#include "picture/screen_text.hpp"

namespace platform {

namespace {

using namespace web;

// A running program gives the browser a turn once it has had the page this
// long: a frame's time at 60 a second, less the millisecond by which the
// model's calls may come late.
constexpr double kTurnIntervalMs = 15;

// The screens a run leaves, given to the page: the marks of a script and
// the last screen, each as text (the dump) and as a picture.
class PageOutput final : public ScreenOutput {
 public:
  bool mark(int n, bool, const Frame& f, std::string&) override {
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = picture_rgba(f, w, h);
    page_mark(n, screen_dump(f, false).c_str(), rgba.data(), w, h);
    return true;
  }
  bool last_screen(const Frame& f, std::string&) override {
    int w = 0, h = 0;
    const std::vector<uint32_t> rgba = picture_rgba(f, w, h);
    page_ended(screen_dump(f, false).c_str(), rgba.data(), w, h);
    return true;
  }
};

class WebDisplay;
// The run's display, for the page's requests (the exports below): the one
// way in from the page, as a fatal signal's way in on a Linux host.
WebDisplay* g_display = nullptr;

class WebDisplay final : public Display {
 public:
  explicit WebDisplay(const HeadlessSettings* script) : epoch_ms_(page_now_ms()), last_turn_ms_(epoch_ms_) {
    if (script) script_ = make_headless_display(*script, &output_);
    g_display = this;
  }
  ~WebDisplay() override { g_display = nullptr; }

  const char* name() const override { return "web"; }

  void attach(KeySink& keys) override {
    if (script_) script_->attach(keys);
  }

  void present(const Frame& f) override {
    Current c(*this, f);
    watch_for_the_end();
    draw(f);
    turn_if_due();
  }

  void pump(const Frame& f, KeySink& keys, bool block) override {
    Current c(*this, f);
    watch_for_the_end();
    if (script_) {
      // The script's keys and virtual time; the page only watches. Called at
      // every kbhit: the real clock is read once in a while.
      if (++polls_ % 64 == 0 || block) {
        draw(f);
        turn_if_due();
      }
      script_->pump(f, keys, block);
      return;
    }
    take_keys(keys);
    draw(f);
    if (!block) {
      if (turn_if_due()) take_keys(keys);
      return;
    }
    while (!keys.has_key()) {
      wait(next_blink_ms());
      take_keys(keys);
      draw(f);
    }
  }

  void sleep(const Frame& f, KeySink& keys, uint32_t ms) override {
    Current c(*this, f);
    const double deadline = page_now_ms() + ms;
    for (;;) {
      take_keys(keys);
      draw(f);
      const double left = deadline - page_now_ms();
      if (left <= 0) break;
      int wait_ms = static_cast<int>(left + 0.999);
      const int blink = next_blink_ms();
      if (blink >= 0) wait_ms = std::min(wait_ms, blink);
      // Keys do not end a delay: the wait goes on until its time is over.
      wait(wait_ms);
    }
  }

  bool cheap_poll() const override { return script_ != nullptr; }

  void bell() override { page_bell(); }

  void shutdown(const Frame& f, KeySink& keys) override {
    Current c(*this, f);
    draw(f);
    if (script_) {
      script_->shutdown(f, keys);
    } else {
      std::string unused;
      output_.last_screen(f, unused);
    }
  }

  int failed_status() const override { return script_ ? script_->failed_status() : 0; }

  // --- the page's requests, answered from the frame of the display call
  // under way (the program is suspended in it); null when there is none ---

  const char* text(int kind) {
    if (!current_) return nullptr;
    text_ = kind == 0 ? screen_dump(*current_, false) : screen_copy_text(*current_->text);
    return text_.c_str();
  }

  const int32_t* picture() {
    if (!current_) return nullptr;
    int w = 0, h = 0;
    shot_ = picture_rgba(*current_, w, h);
    shot_info_[0] = w;
    shot_info_[1] = h;
    shot_info_[2] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(shot_.data()));
    return shot_info_;
  }

  const double* stats() const { return stats_; }

 private:
  // Holds the frame of a display call for the page's requests meanwhile.
  struct Current {
    Current(WebDisplay& d, const Frame& f) : d(d), saved(d.current_) { d.current_ = &f; }
    ~Current() { d.current_ = saved; }
    WebDisplay& d;
    const Frame* saved;
  };

  BlinkPhase phase() const { return blink_phase_at(static_cast<uint64_t>(page_now_ms() - epoch_ms_)); }

  int next_blink_ms() const {
    return ms_to_next_blink(static_cast<uint64_t>(page_now_ms() - epoch_ms_), picture_.text_blinks(),
                            picture_.cursor_blinks());
  }

  void draw(const Frame& f) {
    // The blink is a phase of real time; a scripted run shows it too.
    const BlinkPhase p = phase();
    int y0 = 0, y1 = 0;
    if (f.serial == shown_serial_ && p.text_on == shown_phase_.text_on &&
        p.cursor_on == shown_phase_.cursor_on)
      return;
    shown_serial_ = f.serial;
    shown_phase_ = p;
    if (picture_.update(f, p, y0, y1))
      page_show(picture_.pixels(), picture_.width(), picture_.height(), y0, y1);
  }

  // The program's end runs in the page's exit, which cannot be suspended:
  // from then on the display gives the browser no turn. An exit handler
  // registered after the machine's (at the first call, once the program
  // runs) is called before it, when the end begins.
  void watch_for_the_end() {
    if (watching_) return;
    watching_ = true;
    std::atexit([] {
      if (g_display) g_display->ending_ = true;
    });
  }

  // Gives the browser its turn once the program has had the page for a
  // frame's time; true when it did.
  bool turn_if_due() {
    if (ending_) return false;
    const double now = page_now_ms();
    if (now - last_turn_ms_ < kTurnIntervalMs) return false;
    wait(0);
    return true;
  }

  // A wait of `ms` (0: one turn of the browser, counted for the figures:
  // how long each took, and how long the program ran between two turns).
  void wait(int ms) {
    const double start = page_now_ms();
    if (ms == 0) {
      if (turned_last_) {
        stats_[2] = std::max(stats_[2], start - last_turn_ms_);
        if (start - last_turn_ms_ > 16) stats_[3] += 1;
      }
      page_turn();
      stats_[0] += 1;
      stats_[1] += page_now_ms() - start;
    } else {
      page_wait(ms);
    }
    turned_last_ = ms == 0;
    last_turn_ms_ = page_now_ms();
  }

  void take_keys(KeySink& keys) {
    int codes[64];
    for (;;) {
      const int n = page_take_keys(codes, 64);
      for (int i = 0; i < n; ++i) {
        if (codes[i] != kInterruptKey) {
          keys.push_key(codes[i]);
          continue;
        }
        // As on a terminal: a command that the program runs would be
        // interrupted; a page runs none, so the program ends as by SIGINT.
        if (keys.interrupt_command()) continue;
        ending_ = true;
        keys.end_by_interrupt();
      }
      if (n < 64) return;
    }
  }

  PageOutput output_;
  std::unique_ptr<Display> script_;  // the headless display that plays the script
  Picture picture_;
  uint64_t shown_serial_ = UINT64_MAX;
  BlinkPhase shown_phase_;
  double epoch_ms_;
  double last_turn_ms_;
  bool turned_last_ = false;  // the program came back from a turn, not a wait
  uint32_t polls_ = 0;
  bool watching_ = false;  // the exit handler is registered
  bool ending_ = false;    // the program's end has begun
  const Frame* current_ = nullptr;
  std::string text_;
  std::vector<uint32_t> shot_;
  int32_t shot_info_[3] = {};
  // The turns given to the browser: how many, the real milliseconds they
  // took, the longest run of the program from one to the next, and how
  // many such runs were longer than 16 ms.
  double stats_[4] = {};
};

}  // namespace

bool web_page_present() { return page_present(); }

std::unique_ptr<Display> make_web_display(const HeadlessSettings* script) {
  return std::make_unique<WebDisplay>(script);
}

}  // namespace platform

// The page's requests (display.js), while the program is suspended in a
// display call; null when it is in none (or has ended).
extern "C" {

/// The screen as text: 0 the dump (as MAGIRO_DUMP writes it), 1 the copy
/// (as the window's copy key gives it).
EMSCRIPTEN_KEEPALIVE const char* magiro_web_text(int kind) {
  return platform::g_display ? platform::g_display->text(kind) : nullptr;
}

/// The screen as a picture (as the window's screenshot): its width, its
/// height and the address of its RGBA pixels.
EMSCRIPTEN_KEEPALIVE const int32_t* magiro_web_picture() {
  return platform::g_display ? platform::g_display->picture() : nullptr;
}

/// The turns given to the browser: how many, the real milliseconds they
/// took, the longest run of the program from one to the next, and how many
/// such runs were longer than 16 ms.
EMSCRIPTEN_KEEPALIVE const double* magiro_web_stats() {
  return platform::g_display ? platform::g_display->stats() : nullptr;
}

/// The characters of code page 437 codes 1 to 255 as UTF-8, for the page's
/// keys and file names.
EMSCRIPTEN_KEEPALIVE const char* magiro_web_cp437() {
  static const std::string table = [] {
    std::string s;
    for (int code = 1; code < 256; ++code) {
      char utf8[4];
      s.append(utf8, static_cast<size_t>(platform::append_utf8(platform::kCp437ToUnicode[code], utf8)));
    }
    return s;
  }();
  return table.c_str();
}

}  // extern "C"
