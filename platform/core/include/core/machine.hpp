// The one emulated PC that every program of the system runs against: text
// screen, graphics framebuffer, keyboard queue and clock. The C-style API in
// platform/include changes it; display front ends are shown its frames and
// hand it keys (core/display.hpp). It never talks to a terminal or a window
// itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/display.hpp"
#include "core/screen.hpp"

namespace platform {

class Recorder;

/// A window of the text screen in 0-based screen coordinates, inclusive.
struct TextWindow {
  int left = 0, top = 0, right = kCols - 1, bottom = kRows - 1;
};

/// Receives console text while graphics mode is shown; the graphics library
/// installs one so that standard output after gotoxy lands on the picture.
class GraphicsTextSink {
 public:
  virtual ~GraphicsTextSink() = default;
  /// Draw character `ch` in colour `attr & 15` at text cell (col, row), 0-based.
  virtual void draw_char(int col, int row, uint8_t ch, uint8_t attr) = 0;
  /// Scroll the text grid up one line (the picture moves up one cell height).
  virtual void scroll_up() = 0;
};

/// The keyboard buffer: DOS key codes, extended keys as 0 then the scan code.
class KeyQueue {
 public:
  bool empty() const { return codes_.empty(); }
  size_t size() const { return codes_.size(); }
  void push(uint8_t code) { codes_.push_back(code); }
  /// A key as a producer sees it: an extended key goes in as two codes.
  void push_key(int key);
  /// Puts a code ahead of everything, a pending scan code included.
  void push_front(uint8_t code) { codes_.push_front(code); }
  /// Puts a key ahead of everything, in the order a reader takes it.
  void push_key_front(int key);
  uint8_t pop() {
    uint8_t c = codes_.front();
    codes_.pop_front();
    return c;
  }
  uint8_t front() const { return codes_.front(); }
  void clear() { codes_.clear(); }

 private:
  std::deque<uint8_t> codes_;
};

/// The clock behind delay, time, clock and the virtual time of tests.
class Clock {
 public:
  Clock();
  /// Microseconds since program start (real or virtual).
  uint64_t now_us() const { return virtual_ ? virtual_us_ : real_us(); }
  /// Seconds since the epoch, for time().
  int64_t wall_seconds() const;
  bool is_virtual() const { return virtual_; }
  /// Switch to virtual time starting at the given wall-clock instant.
  void make_virtual(int64_t start_epoch_seconds);
  /// Advance virtual time (no effect on a real clock).
  void advance_us(uint64_t us) {
    if (virtual_) virtual_us_ += us;
  }
  /// Real monotonic microseconds since program start, whatever the mode.
  uint64_t real_us() const;
  /// now_us to within a few milliseconds, at a fraction of its cost.
  uint64_t coarse_us() const;
  /// Real microseconds from an arbitrary origin, to the kernel's tick (a
  /// few milliseconds) but several times cheaper to read: for the bounds on
  /// presenting during output and on looking at real input, checked at
  /// every write and every kbhit. Monotonic where the host has a coarse
  /// monotonic clock; elsewhere the wall clock, which may jump.
  uint64_t coarse_real_us() const;

 private:
  bool virtual_ = false;
  uint64_t virtual_us_ = 0;
  int64_t start_epoch_ = 0;
  int64_t real_start_ns_ = 0;
  int coarse_clock_ = 0;         // the clock id behind coarse_us and coarse_real_us
  int64_t coarse_start_ns_ = 0;  // that clock at the start
};

/// The machine model. One instance, reached through machine().
class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // --- the screen: read freely, changed only through the calls below,
  // which mark the frame changed so that no change goes unshown ---
  const TextScreen& text() const { return text_; }
  const Framebuffer& fb() const { return fb_; }
  VideoMode mode() const { return frame_.mode; }
  bool blink_enabled() const { return frame_.blink_enabled; }
  /// What the display and the recording are shown.
  const Frame& frame() const { return frame_; }
  /// Counts the changes of the frame.
  uint64_t serial() const { return frame_.serial; }

  /// The text screen, to change it: the frame is marked changed now, and
  /// the next frame shown holds the change. Kept only while changing, never
  /// across a yield point (a frame shown in between would not mark again).
  TextScreen& change_text() {
    mark();
    return text_;
  }
  /// The framebuffer, to change it, as change_text.
  Framebuffer& change_fb() {
    mark();
    return fb_;
  }
  void set_mode(VideoMode mode) {
    frame_.mode = mode;
    mark();
  }
  /// Moves the text cursor (0-based screen cell). It is on show in text
  /// mode only: over a graphics picture nothing is marked.
  void move_cursor(int x, int y) {
    text_.cursor_x = x;
    text_.cursor_y = y;
    if (frame_.mode == VideoMode::Text) mark();
  }
  /// Marks the frame changed although the model is the same: the host
  /// showed something else meanwhile (a command's own output), and every
  /// display and the recording take the screen again.
  void show_again() { mark(); }

  // --- keyboard, clock and console state (not on show) ---
  KeyQueue keys;
  Clock clock;
  /// Console state of the conio calls: current window and attribute.
  TextWindow window;
  uint8_t attr = 7;
  /// kbhit only looks at the host's input and leaves keys there (the title
  /// screen ends on a key that the next program must read).
  bool keys_stay_in_host = false;

  // --- display and yield points ---
  Display* display() const { return display_.get(); }
  void set_display(std::unique_ptr<Display> d);
  /// Show the current state now if anything changed.
  void present_now();
  /// Show the current state if it changed and the last frame is old enough.
  void present_bounded();
  /// How long present_bounded lets pass between frames now: 16 ms, more on
  /// a display whose frames cost more than a twentieth of that.
  uint64_t present_interval_us() const { return present_interval_us_; }
  /// Collect keys from the display without waiting (rate-limited for real input).
  void poll_input();
  /// Wait until the keyboard buffer holds a code (presents first). With no
  /// display nobody can ever type: that is a fault of the caller, and ends
  /// the run with a message.
  void wait_for_key();
  /// kbhit: whether a key is waiting, without taking it. While
  /// keys_stay_in_host the display is asked and the key stays in the host.
  bool key_waiting();
  /// Sleep `ms` milliseconds of program time, keeping the display alive: on
  /// a virtual clock the time passes at once and the display takes the keys
  /// then due; on a real one the display waits.
  void sleep_ms(uint32_t ms);
  /// Rings the display's bell.
  void bell();
  /// A kbhit or clock read by the program: a yield point. Virtual time moves
  /// on by a small quantum, so loops that poll see time pass.
  void on_key_poll();
  /// Steps the display aside for a command that has the host's terminal,
  /// or for a program of the set run as a child, and takes it back.
  void suspend_display();
  void resume_display();
  /// Around a program of the set run as a child in this display (between
  /// suspend_display and resume_display): the display puts into `env` how
  /// the child's display goes on from it, and takes back what the child
  /// reported (Display::lend_to_child, Display::child_ended).
  void lend_display_to_child(std::vector<std::string>& env, int report_fd);
  void display_child_ended(int status, const std::string& report);

  /// Hook for text over graphics; null outside graphics mode.
  GraphicsTextSink* graphics_text = nullptr;
  /// The run's recording, when one is asked for; offered every frame.
  Recorder* recorder = nullptr;
  /// Offers the current state to the recorder, if its frame rate wants one.
  /// Between waits only every 64th offer looks at the clock: a loop that
  /// prints and polls makes millions a second, frames come 60 a second.
  void offer_frame(bool before_wait) {
    if (recorder && (before_wait || ++offers_ % 64 == 0)) offer_frame_now(before_wait);
  }

  /// The process group of a command that system() runs with its output on
  /// the screen (0: none). It is hung up if the program ends meanwhile.
  int child_group = 0;

  /// Called once at program end (normal or exit): last frame, host restored.
  void shutdown();
  /// After shutdown: the status the run ends with instead of the program's,
  /// when the display could not do its part (0: the program's stands).
  int failed_status() const;

 private:
  // What the display is handed for the keys: the keyboard buffer, the
  // clock, and Ctrl-C (machine.cpp).
  class Sink final : public KeySink {
   public:
    explicit Sink(Machine& m) : m_(m) {}
    void push_key(int key) override { m_.keys.push_key(key); }
    bool has_key() const override { return !m_.keys.empty(); }
    bool keys_stay_in_host() const override { return m_.keys_stay_in_host; }
    uint64_t now_us() const override { return m_.clock.now_us(); }
    void pass_time(uint64_t us) override { m_.clock.advance_us(us); }
    bool interrupt_command() override;
    bool command_running() const override { return m_.child_group != 0; }
    [[noreturn]] void end_by_interrupt() override;
    std::vector<uint8_t> take_keys() override;

   private:
    Machine& m_;
  };

  void mark() {
    dirty_ = true;
    ++frame_.serial;
  }
  void show();
  void offer_frame_now(bool before_wait);

  TextScreen text_;
  Framebuffer fb_;
  // The displays' view of the screen, kept with it (the mode, the blink and
  // the count of changes live here), so that handing it over costs nothing.
  Frame frame_{&text_, VideoMode::Text, &fb_, true, 0};
  /// Raised by every change of what a display shows; cleared by show().
  bool dirty_ = true;

  Sink sink_{*this};
  std::unique_ptr<Display> display_;
  uint64_t last_present_us_ = 0;
  uint64_t present_interval_us_;
  uint64_t present_cost_us_ = 0;  // a running mean
  uint64_t last_poll_us_ = 0;
  uint64_t record_due_us_ = 0;
  uint32_t offers_ = 0;
  bool shut_down_ = false;
};

/// The single machine. Created on first use and never destroyed, so that it
/// outlives static destructors and the final stdio flush of exit().
Machine& machine();
/// True once machine() has been created (text before that goes to the host).
bool machine_started();

/// Present at most this often during output (microseconds).
constexpr uint64_t kPresentIntervalUs = 16000;
/// Frames during output may cost this share of the time at most (1 in 20)...
constexpr uint64_t kPresentCostShare = 20;
/// ...but come at least this often (microseconds).
constexpr uint64_t kLongestPresentIntervalUs = 100000;
/// Virtual time that one kbhit or clock read takes (microseconds).
constexpr uint64_t kPollQuantumUs = 10;
/// Look at real input at most this often from kbhit (microseconds).
constexpr uint64_t kPollIntervalUs = 1000;

/// Ends the run on a fault of the program (not of its user): the display is
/// restored, `message` goes to the real standard error, and the process
/// aborts, so that no test can take such a run for a success.
[[noreturn]] void fatal_error(const std::string& message);

}  // namespace platform
