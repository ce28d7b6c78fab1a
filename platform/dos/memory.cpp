// The program's heap, with a limit that tests can set so that every "not
// enough memory" branch can be reached. C++'s new and delete are replaced
// here too, so that class containers count as the C lists do. The count is
// of the host's usable sizes: the limit is a test aid, not a model of the
// old 64 KB heap.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/heap.hpp"
#include "dos/dos.hpp"

namespace dos {

namespace {

// Keeps a running total of heap bytes in use and refuses requests that would take its growth past
// a set limit. The C-style functions and the forms of operator new ask room_for first, allocate
// from the host, then add the block's usable size through counted. Releasing runs the other way:
// uncount first, then the host's free. The limit is measured from a baseline, so memory held when
// it was set costs nothing.
std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_limit{SIZE_MAX};
std::atomic<size_t> g_baseline{0};  // held when the limit was set

// The last test subtracts instead of adding, so a huge n cannot overflow it. With a limit of 1000,
// a baseline of 5000 and 5600 in use, used is 600: a request for 400 fits and one for 401 is
// refused.
bool room_for(size_t n) {
  const size_t limit = g_limit.load(std::memory_order_relaxed);
  if (limit == SIZE_MAX || platform::PlatformAllocations::active()) return true;
  const size_t base = g_baseline.load(std::memory_order_relaxed);
  const size_t in_use = g_in_use.load(std::memory_order_relaxed);
  const size_t used = in_use > base ? in_use - base : 0;
  return n <= limit && used <= limit - n;
}

void* counted(void* p) {
  if (p) g_in_use.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
  return p;
}

void uncount(void* p) {
  if (!p) return;
  // The size must be read while the block is still live, so callers uncount before they free.
  const size_t n = malloc_usable_size(p);
  // A failed exchange reloads used, so the subtraction is redone on the newest total.
  size_t used = g_in_use.load(std::memory_order_relaxed);
  // A block from the host's own allocator was never counted: never below 0.
  while (!g_in_use.compare_exchange_weak(used, used > n ? used - n : 0, std::memory_order_relaxed)) {
  }
}

}  // namespace

void* malloc(size_t size) { return room_for(size) ? counted(std::malloc(size)) : nullptr; }

void* calloc(size_t count, size_t size) {
  // Tested before the product is formed: a wrapped count * size would pass room_for as a small
  // request.
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return room_for(count * size) ? counted(std::calloc(count, size)) : nullptr;
}

void* realloc(void* p, size_t size) {
  if (!p) return dos::malloc(size);
  const size_t old = malloc_usable_size(p);
  // Only growth needs room: a block of 24 usable bytes resized to 40 asks for 16. On refusal the
  // old block stays valid and counted.
  if (size > old && !room_for(size - old)) return nullptr;
  uncount(p);
  void* q = std::realloc(p, size);
  counted(q ? q : p);
  return q;
}

void free(void* p) {
  uncount(p);
  std::free(p);
}

char* strdup(const char* s) {
  const size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(dos::malloc(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

size_t memory_in_use() { return g_in_use.load(std::memory_order_relaxed); }

void set_memory_limit(size_t bytes) {
  // The new limit allows bytes on top of what is in use now; SIZE_MAX turns it off.
  g_baseline.store(g_in_use.load(std::memory_order_relaxed), std::memory_order_relaxed);
  g_limit.store(bytes, std::memory_order_relaxed);
}

}  // namespace dos

// ------------------------------------------------------------ C++'s new

namespace dos {
namespace {

void* new_block(size_t size, size_t align) {
  // operator new must give a non-null pointer even for size 0.
  if (size == 0) size = 1;
  if (!room_for(size)) return nullptr;
  // Alignment 0, from the plain forms of new, takes the malloc branch. aligned_alloc gets a
  // multiple of the alignment: 40 bytes at 32 become 71 / 32 * 32 = 64.
  void* p = align <= alignof(std::max_align_t)
                ? std::malloc(size)
                : std::aligned_alloc(align, (size + align - 1) / align * align);
  return counted(p);
}

void* new_or_throw(size_t size, size_t align) {
  void* p = new_block(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

// free takes blocks from malloc and aligned_alloc alike, so one release serves every delete below,
// and uncount needs no size from them.
void release_block(void* p) noexcept {
  uncount(p);
  std::free(p);
}

}  // namespace dos

void* operator new(size_t size) { return dos::new_or_throw(size, 0); }
void* operator new[](size_t size) { return dos::new_or_throw(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return dos::new_block(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return dos::new_block(size, 0); }
void* operator new(size_t size, std::align_val_t a) {
  return dos::new_or_throw(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
  return dos::new_or_throw(size, static_cast<size_t>(a));
}
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return dos::new_block(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return dos::new_block(size, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept { dos::release_block(p); }
void operator delete[](void* p) noexcept { dos::release_block(p); }
void operator delete(void* p, size_t) noexcept { dos::release_block(p); }
void operator delete[](void* p, size_t) noexcept { dos::release_block(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { dos::release_block(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { dos::release_block(p); }
void operator delete(void* p, std::align_val_t) noexcept { dos::release_block(p); }
void operator delete[](void* p, std::align_val_t) noexcept { dos::release_block(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { dos::release_block(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { dos::release_block(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { dos::release_block(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { dos::release_block(p); }
