// The program's heap, with a limit that tests can set so that every "not
// enough memory" branch can be reached. What counts is what the course's
// programs take for themselves: `malloc`, `calloc`, `realloc`, `strdup`,
// and C++'s `new (std::nothrow)`, the old compiler's `new` that gives null
// when there is no room. The ordinary `new`, which throws, serves the host's
// containers (the platform's buffers and frames, streams, a lesson's
// vectors and strings): it never fails at the limit and holds none of it.
//
// Both kinds go through here, so every block carries a small header ahead
// of it that tells `free` and `delete` what it counted.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dos/dos.hpp"

namespace dos {

namespace {

struct alignas(std::max_align_t) Header {
  size_t counted;  // bytes held against the limit; 0 for the host's blocks
  size_t offset;   // from the host block's start to the caller's bytes
};
constexpr size_t kHeader = sizeof(Header);

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_limit{SIZE_MAX};
std::atomic<size_t> g_baseline{0};  // held when the limit was set

bool room_for(size_t n) {
  const size_t limit = g_limit.load(std::memory_order_relaxed);
  if (limit == SIZE_MAX) return true;
  const size_t base = g_baseline.load(std::memory_order_relaxed);
  const size_t in_use = g_in_use.load(std::memory_order_relaxed);
  const size_t used = in_use > base ? in_use - base : 0;
  return n <= limit && used <= limit - n;
}

Header* header_of(void* p) { return static_cast<Header*>(p) - 1; }

void hold(size_t n) { g_in_use.fetch_add(n, std::memory_order_relaxed); }

void release(size_t n) {
  size_t used = g_in_use.load(std::memory_order_relaxed);
  // A block taken before the baseline may be given back after it: never below 0.
  while (!g_in_use.compare_exchange_weak(used, used > n ? used - n : 0, std::memory_order_relaxed)) {
  }
}

// A block of `size` bytes aligned to `align` (0: the host's usual alignment),
// counted when `counts`; null when the limit or the host refuses it.
void* take(size_t size, size_t align, bool counts) {
  if (counts && !room_for(size)) return nullptr;
  const size_t offset = std::max(align, kHeader);
  if (size > SIZE_MAX - 2 * offset) return nullptr;
  void* base = offset == kHeader ? std::malloc(offset + size)
                                 : std::aligned_alloc(offset, (offset + size + offset - 1) / offset * offset);
  if (!base) return nullptr;
  void* p = static_cast<char*>(base) + offset;
  *header_of(p) = {counts ? size : 0, offset};
  if (counts) hold(size);
  return p;
}

void give_back(void* p) {
  if (!p) return;
  const Header h = *header_of(p);
  release(h.counted);
  std::free(static_cast<char*>(p) - h.offset);
}

}  // namespace

void* malloc(size_t size) { return take(size, 0, true); }

void* calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  void* p = take(count * size, 0, true);
  if (p) std::memset(p, 0, count * size);
  return p;
}

void* realloc(void* p, size_t size) {
  if (!p) return dos::malloc(size);
  if (size == 0) {
    give_back(p);
    return nullptr;
  }
  Header* h = header_of(p);
  const size_t old = h->counted;
  if (size > old && !room_for(size - old)) return nullptr;
  if (size > SIZE_MAX - kHeader) return nullptr;
  void* base = std::realloc(h, kHeader + size);
  if (!base) return nullptr;
  void* q = static_cast<char*>(base) + kHeader;
  header_of(q)->counted = size;
  if (size > old)
    hold(size - old);
  else
    release(old - size);
  return q;
}

void free(void* p) { give_back(p); }

char* strdup(const char* s) {
  const size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(dos::malloc(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

size_t memory_in_use() { return g_in_use.load(std::memory_order_relaxed); }

void set_memory_limit(size_t bytes) {
  g_baseline.store(g_in_use.load(std::memory_order_relaxed), std::memory_order_relaxed);
  g_limit.store(bytes, std::memory_order_relaxed);
}

}  // namespace dos

// ------------------------------------------------------------ C++'s new

namespace dos {
namespace {

// The ordinary new: the host's containers, never counted.
void* host_new(size_t size, size_t align) {
  void* p = take(size == 0 ? 1 : size, align, false);
  if (!p) throw std::bad_alloc();
  return p;
}

// new (std::nothrow): the program's own, null at the limit.
void* program_new(size_t size, size_t align) noexcept { return take(size == 0 ? 1 : size, align, true); }

}  // namespace
}  // namespace dos

// The same two for the window module, which has a C++ runtime of its own
// (platform/display/window/allocator.cpp).
extern "C" {
void* magiro_host_allocate(size_t size, size_t align) noexcept {
  return dos::take(size == 0 ? 1 : size, align, false);
}
void magiro_host_release(void* p) noexcept { dos::give_back(p); }
}

using dos::give_back;
using dos::host_new;
using dos::program_new;

void* operator new(size_t size) { return host_new(size, 0); }
void* operator new[](size_t size) { return host_new(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return program_new(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return program_new(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return host_new(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return host_new(size, static_cast<size_t>(a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return program_new(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return program_new(size, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept { give_back(p); }
void operator delete[](void* p) noexcept { give_back(p); }
void operator delete(void* p, size_t) noexcept { give_back(p); }
void operator delete[](void* p, size_t) noexcept { give_back(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { give_back(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { give_back(p); }
void operator delete(void* p, std::align_val_t) noexcept { give_back(p); }
void operator delete[](void* p, std::align_val_t) noexcept { give_back(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { give_back(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { give_back(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { give_back(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { give_back(p); }
