#include "core/machine.hpp"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "core/display.hpp"
#include "core/recorder.hpp"

namespace platform {

const std::array<Rgb, 16> kDosPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {
int64_t monotonic_ns() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
Machine* g_machine = nullptr;
}  // namespace

Clock::Clock() : start_epoch_(::time(nullptr)), real_start_ns_(monotonic_ns()) {}

uint64_t Clock::real_us() const { return static_cast<uint64_t>(monotonic_ns() - real_start_ns_) / 1000; }

uint64_t Clock::coarse_real_us() const {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

uint64_t Clock::now_us() const { return virtual_ ? virtual_us_ : real_us(); }

uint64_t Clock::coarse_us() const {
  if (virtual_) return virtual_us_;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  const int64_t ns = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec - real_start_ns_;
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

Machine::Machine() : present_interval_us_(kPresentIntervalUs) {
  for (auto& c : text.cells) c = Cell{' ', 7};
}

void Machine::set_display(std::unique_ptr<Display> d) {
  display_ = std::move(d);
  touch();
}

void Machine::present_now() {
  offer_frame(true);
  if (!display_ || !dirty) return;
  show();
}

void Machine::present_bounded() {
  offer_frame(false);
  if (!dirty || !display_) return;
  // Asked at every drawing call and every character of output: the coarse
  // clock costs a fifth of the precise one, and a few milliseconds either
  // way do not matter to a frame every 16.
  if (clock.coarse_real_us() - last_present_us_ < present_interval_us_) return;
  show();
}

void Machine::show() {
  const uint64_t start = clock.real_us();
  display_->present(*this);
  dirty = false;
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
  record_due_us_ = recorder->offer(*this, before_wait);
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
  display_->pump(*this, false);
}

void Machine::wait_for_key() {
  present_now();
  while (keys.empty()) {
    if (!display_) fatal_error("se espera una tecla y no hay pantalla que la dé");
    display_->pump(*this, true);
    present_now();
  }
}

bool Machine::key_waiting() {
  if (!keys.empty()) return true;
  if (keys_stay_in_host && display_) {
    clock.advance_us(kPollQuantumUs);
    present_bounded();
    return display_->input_waiting(*this);
  }
  on_key_poll();
  return !keys.empty();
}

void Machine::sleep_ms(uint32_t ms) {
  present_now();
  if (display_) display_->sleep(*this, ms);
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

bool Machine::interrupt_child() {
  if (child_group <= 0) return false;
  ::kill(-child_group, SIGINT);
  return true;
}

void Machine::shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  // A command still running has lost the screen that showed its output.
  if (child_group > 0) ::kill(-child_group, SIGHUP);
  if (recorder) recorder->finish(*this);
  if (display_) {
    if (dirty) display_->present(*this);
    dirty = false;
    display_->shutdown(*this);
  }
}

Machine& machine() {
  if (!g_machine) g_machine = new Machine();  // never destroyed: outlives exit()'s flush
  return *g_machine;
}

bool machine_started() { return g_machine != nullptr; }

}  // namespace platform
