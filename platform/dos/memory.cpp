// The program's heap, with a limit that tests can set so that every "not
// enough memory" branch can be reached. What counts is what the course's
// programs take for themselves: `malloc`, `calloc`, `realloc`, `strdup`,
// and C++'s `new (std::nothrow)`, the old compiler's `new` that gives null
// when there is no room. The ordinary `new`, which throws, serves the host's
// containers (the platform's buffers and frames, streams, a lesson's
// vectors and strings): it never fails at the limit and holds none of it.
//
// Every block is the host allocator's own, so that one taken on one side of
// the window module may be given back on the other. While a limit is set,
// the program's blocks are written down with the bytes they hold, and
// `free` and `delete` look there first; the count is of the bytes asked for.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "dos/dos.hpp"

namespace dos {

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_limit{SIZE_MAX};
std::atomic<size_t> g_baseline{0};  // held when the limit was set
// Raised by the first limit: from then on a block given back may be one of
// the program's written down.
std::atomic<bool> g_written_down{false};

// The table's own nodes come straight from the host, so that writing a
// block down never comes back here.
template <class T>
struct HostAllocator {
  using value_type = T;
  HostAllocator() = default;
  template <class U>
  HostAllocator(const HostAllocator<U>&) {}
  T* allocate(size_t n) {
    if (void* p = std::malloc(n * sizeof(T))) return static_cast<T*>(p);
    throw std::bad_alloc();
  }
  void deallocate(T* p, size_t) { std::free(p); }
  friend bool operator==(const HostAllocator&, const HostAllocator&) { return true; }
};

using Blocks = std::unordered_map<void*, size_t, std::hash<void*>, std::equal_to<void*>,
                                  HostAllocator<std::pair<void* const, size_t>>>;

// Never destroyed: blocks are given back until the very end. Other threads
// (the terminal's writer) give blocks back too.
std::mutex& blocks_lock() {
  static auto* m = new (std::malloc(sizeof(std::mutex))) std::mutex();
  return *m;
}
Blocks& blocks() {
  static auto* b = new (std::malloc(sizeof(Blocks))) Blocks();
  return *b;
}

bool limited() { return g_limit.load(std::memory_order_relaxed) != SIZE_MAX; }

bool room_for(size_t n) {
  const size_t limit = g_limit.load(std::memory_order_relaxed);
  if (limit == SIZE_MAX) return true;
  const size_t base = g_baseline.load(std::memory_order_relaxed);
  const size_t in_use = g_in_use.load(std::memory_order_relaxed);
  const size_t used = in_use > base ? in_use - base : 0;
  return n <= limit && used <= limit - n;
}

void release(size_t n) {
  size_t used = g_in_use.load(std::memory_order_relaxed);
  // A block taken before the baseline may be given back after it: never below 0.
  while (!g_in_use.compare_exchange_weak(used, used > n ? used - n : 0, std::memory_order_relaxed)) {
  }
}

void write_down(void* p, size_t size) {
  const std::lock_guard<std::mutex> hold(blocks_lock());
  blocks()[p] = size;
  g_in_use.fetch_add(size, std::memory_order_relaxed);
}

// The bytes that `p` holds for the program; 0 for any other block.
size_t held_by(void* p) {
  if (!g_written_down.load(std::memory_order_relaxed)) return 0;
  const std::lock_guard<std::mutex> hold(blocks_lock());
  const auto it = blocks().find(p);
  return it == blocks().end() ? 0 : it->second;
}

// The bytes that `p` held for the program, struck out; 0 for any other block.
size_t strike_out(void* p) {
  if (!g_written_down.load(std::memory_order_relaxed)) return 0;
  const std::lock_guard<std::mutex> hold(blocks_lock());
  const auto it = blocks().find(p);
  if (it == blocks().end()) return 0;
  const size_t size = it->second;
  blocks().erase(it);
  release(size);
  return size;
}

void* host_block(size_t size, size_t align) {
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  return std::aligned_alloc(align, (size + align - 1) / align * align);
}

// A block of the program's: null when the limit or the host refuses it.
void* take(size_t size, size_t align) {
  if (!room_for(size)) return nullptr;
  void* p = host_block(size, align);
  if (p && limited()) write_down(p, size);
  return p;
}

void give_back(void* p) {
  if (!p) return;
  strike_out(p);
  std::free(p);
}

}  // namespace

void* malloc(size_t size) { return take(size, 0); }

void* calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  void* p = take(count * size, 0);
  if (p) std::memset(p, 0, count * size);
  return p;
}

void* realloc(void* p, size_t size) {
  if (!p) return dos::malloc(size);
  if (size == 0) {
    give_back(p);
    return nullptr;
  }
  const size_t old = held_by(p);
  if (size > old && !room_for(size - old)) return nullptr;  // the block stays as it was
  void* q = std::realloc(p, size);
  if (!q) return nullptr;
  if (old) strike_out(p);
  if (limited()) write_down(q, size);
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
  if (bytes != SIZE_MAX) g_written_down.store(true, std::memory_order_relaxed);
  g_baseline.store(g_in_use.load(std::memory_order_relaxed), std::memory_order_relaxed);
  g_limit.store(bytes, std::memory_order_relaxed);
}

}  // namespace dos

// ------------------------------------------------------------ C++'s new

namespace dos {
namespace {

// The ordinary new: the host's containers, never counted.
void* host_new(size_t size, size_t align) {
  void* p = host_block(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}

// new (std::nothrow): the program's own, null at the limit.
void* program_new(size_t size, size_t align) noexcept { return take(size == 0 ? 1 : size, align); }

}  // namespace
}  // namespace dos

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
