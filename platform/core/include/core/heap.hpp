// The platform's own allocations and the program's memory limit: while one
// of these guards lives, allocations are the platform's (stream buffers,
// frames, dumps) and never fail for the limit that tests set on the
// program's heap (dos::set_memory_limit); they still count towards it.
#pragma once

namespace platform {

// The per-thread depth lives in one translation unit and is reached only
// there: GCC's null-pointer sanitizer misreads a thread_local reached from
// other units through its access wrapper.
class PlatformAllocations {
 public:
  PlatformAllocations() { enter(); }
  ~PlatformAllocations() { leave(); }
  PlatformAllocations(const PlatformAllocations&) = delete;
  PlatformAllocations& operator=(const PlatformAllocations&) = delete;
  /// True while the platform allocates for itself.
  static bool active();

 private:
  static void enter();
  static void leave();
};

}  // namespace platform
