// A recording of the run (MAGIRO_RECORD): the machine offers it the state at
// every point where a display could be shown it, whichever display runs.
#pragma once

#include <cstdint>

namespace platform {

class Machine;

class Recorder {
 public:
  virtual ~Recorder() = default;
  /// The state of `m` at a yield point. With `before_wait` the program is
  /// about to wait (for a key or for time): what it shows now must be kept.
  /// Returns the time (Clock::now_us) before which no other frame is
  /// wanted unless the program waits: the machine does not call until then.
  virtual uint64_t offer(const Machine& m, bool before_wait) = 0;
  /// The run ends: the last frame, and the files closed.
  virtual void finish(const Machine& m) = 0;
};

}  // namespace platform
