// A recording of the run (MAGIRO_RECORD): the machine offers it the frame at
// every point where a display could be shown it, whichever display runs. It
// sees what a display sees, a read-only Frame, and the program's clock.
#pragma once

#include <cstdint>

#include "core/display.hpp"

namespace platform {

class Recorder {
 public:
  virtual ~Recorder() = default;
  /// The frame at a yield point, at `now_us` of the program's clock. With
  /// `before_wait` the program is about to wait (for a key or for time):
  /// what it shows now must be kept. Returns the time before which no other
  /// frame is wanted unless the program waits: the machine does not call
  /// until then.
  virtual uint64_t offer(const Frame& frame, uint64_t now_us, bool before_wait) = 0;
  /// The run ends at `now_us`: the last frame, and the files closed.
  virtual void finish(const Frame& frame, uint64_t now_us) = 0;
};

}  // namespace platform
