// The platform's own allocations and the program's memory limit: while one
// of these guards lives, allocations are the platform's (stream buffers,
// frames, dumps) and never fail for the limit that tests set on the
// program's heap (dos::set_memory_limit); they still count towards it.
#pragma once

namespace platform {

class PlatformAllocations {
 public:
  PlatformAllocations() { ++depth_; }
  ~PlatformAllocations() { --depth_; }
  PlatformAllocations(const PlatformAllocations&) = delete;
  PlatformAllocations& operator=(const PlatformAllocations&) = delete;
  /// True while the platform allocates for itself.
  static bool active() { return depth_ > 0; }

 private:
  static inline thread_local int depth_ = 0;
};

}  // namespace platform
