#include "core/machine.hpp"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "core/display.hpp"
#include "core/recorder.hpp"

namespace platform {

namespace {
int64_t monotonic_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
Machine* g_machine = nullptr;
}  // namespace

namespace {
int64_t ns_of(const timespec& ts) { return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec; }
}  // namespace

// The kernel's coarse clock where the host has one; elsewhere the wall
// clock, as cheap to read (a web page's C library refuses the coarse one,
// and its precise one costs a hundred nanoseconds). The bounds it serves
// survive a jump of the wall clock: a frame or a look at the input comes
// early once.
Clock::Clock() : start_epoch_(::time(nullptr)), real_start_ns_(monotonic_ns()) {
  timespec ts;
  coarse_clock_ = clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) == 0 ? CLOCK_MONOTONIC_COARSE : CLOCK_REALTIME;
  clock_gettime(coarse_clock_, &ts);
  coarse_start_ns_ = ns_of(ts);
}

uint64_t Clock::real_us() const { return static_cast<uint64_t>(monotonic_ns() - real_start_ns_) / 1000; }

uint64_t Clock::coarse_real_us() const {
  timespec ts;
  clock_gettime(coarse_clock_, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

uint64_t Clock::coarse_us() const {
  if (virtual_) return virtual_us_;
  timespec ts;
  clock_gettime(coarse_clock_, &ts);
  const int64_t ns = ns_of(ts) - coarse_start_ns_;
  return ns > 0 ? static_cast<uint64_t>(ns) / 1000 : 0;
}

int64_t Clock::wall_seconds() const {
  if (virtual_) return start_epoch_ + static_cast<int64_t>(virtual_us_ / 1000000);
  return ::time(nullptr);
}

void Clock::make_virtual(int64_t start_epoch_seconds) {
  virtual_ = true;
  virtual_us_ = 0;
  start_epoch_ = start_epoch_seconds;
}

Machine::Machine() : present_interval_us_(kPresentIntervalUs) {}

void Machine::set_display(std::unique_ptr<Display> d) {
  display_ = std::move(d);
  if (display_) display_->attach(sink_);
  mark();
}

void Machine::present_now() {
  offer_frame(true);
  if (!display_ || !dirty_) return;
  show();
}

void Machine::present_bounded() {
  offer_frame(false);
  if (!dirty_ || !display_) return;
  // Asked at every drawing call and every character of output: the coarse
  // clock costs a fifth of the precise one, and a few milliseconds either
  // way do not matter to a frame every 16.
  if (clock.coarse_real_us() - last_present_us_ < present_interval_us_) return;
  show();
}

void Machine::show() {
  const uint64_t start = clock.real_us();
  display_->present(frame());
  dirty_ = false;
  const uint64_t cost = clock.real_us() - start;
  // A frame may take a twentieth of the program's time at most: a display slow
  // to show one (a window server without help from the graphics card) gets
  // fewer frames while the program draws, and the drawing keeps its speed.
  present_cost_us_ = (3 * present_cost_us_ + cost) / 4;
  present_interval_us_ =
      std::clamp(kPresentCostShare * present_cost_us_, kPresentIntervalUs, kLongestPresentIntervalUs);
  last_present_us_ = clock.coarse_real_us();
}

void Machine::offer_frame_now(bool before_wait) {
  if (!before_wait && clock.coarse_us() < record_due_us_) return;
  record_due_us_ = recorder->offer(frame(), clock.now_us(), before_wait);
}

void Machine::poll_input() {
  if (!display_) return;
  if (!display_->cheap_poll()) {
    // Read at every kbhit: the coarse clock (a poll every tick or so at
    // worst) costs a few nanoseconds where the precise one costs tens.
    uint64_t now = clock.coarse_real_us();
    if (now - last_poll_us_ < kPollIntervalUs) return;
    last_poll_us_ = now;
    present_bounded();
  }
  display_->pump(frame(), sink_, false);
}

void Machine::wait_for_key() {
  present_now();
  while (keys.empty()) {
    if (!display_) fatal_error("se espera una tecla y no hay pantalla que la dé");
    display_->pump(frame(), sink_, true);
    present_now();
  }
}

bool Machine::key_waiting() {
  if (!keys.empty()) return true;
  if (keys_stay_in_host && display_) {
    clock.advance_us(kPollQuantumUs);
    present_bounded();
    return display_->input_waiting(frame(), sink_);
  }
  on_key_poll();
  return !keys.empty();
}

void Machine::sleep_ms(uint32_t ms) {
  present_now();
  if (!display_) return;
  if (clock.is_virtual()) {
    // Program time is the script's: it passes at once, and the display
    // hands over the keys that are due by then.
    clock.advance_us(static_cast<uint64_t>(ms) * 1000);
    display_->pump(frame(), sink_, false);
    return;
  }
  display_->sleep(frame(), sink_, ms);
}

void Machine::bell() {
  if (display_) display_->bell();
}

void Machine::on_key_poll() {
  clock.advance_us(kPollQuantumUs);
  // A program that polls is animating: its frames are offered here too.
  offer_frame(false);
  poll_input();
}

void Machine::suspend_display() {
  if (display_) display_->suspend(frame());
}

void Machine::resume_display() {
  if (display_) display_->resume(frame());
}

void Machine::lend_display_to_child(std::vector<std::string>& env, int report_fd) {
  if (display_) display_->lend_to_child(sink_, env, report_fd);
}

void Machine::display_child_ended(int status, const std::string& report) {
  if (display_) display_->child_ended(sink_, status, report);
}

bool Machine::Sink::interrupt_command() {
  if (m_.child_group <= 0) return false;
  ::kill(-m_.child_group, SIGINT);
  return true;
}

void Machine::Sink::end_by_interrupt() {
  m_.shutdown();
  ::signal(SIGINT, SIG_DFL);
  ::raise(SIGINT);
  std::_Exit(128 + SIGINT);  // SIGINT held back: the status a shell shows for it
}

std::vector<uint8_t> Machine::Sink::take_keys() {
  std::vector<uint8_t> codes;
  while (!m_.keys.empty()) codes.push_back(m_.keys.pop());
  return codes;
}

void Machine::shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  // A command still running has lost the screen that showed its output.
  if (child_group > 0) ::kill(-child_group, SIGHUP);
  if (recorder) recorder->finish(frame(), clock.now_us());
  if (display_) {
    if (dirty_) display_->present(frame());
    dirty_ = false;
    display_->shutdown(frame(), sink_);
  }
}

int Machine::failed_status() const { return display_ ? display_->failed_status() : 0; }

Machine& machine() {
  if (!g_machine) g_machine = new Machine();  // never destroyed: outlives exit()'s flush
  return *g_machine;
}

bool machine_started() { return g_machine != nullptr; }

}  // namespace platform
