// The module's new and delete are the program's. The module carries its own
// copy of the C++ runtime, whose new and delete would be private to it;
// strings and buffers pass between the module and the program, and the
// program's allocator keeps a header ahead of each block
// (platform/dos/memory.cpp), so both sides must take and give back through
// it. Defined here with default visibility, these are found in the program
// that loads the module, which exports its own.
#include <cstddef>
#include <new>

extern "C" {
void* magiro_host_allocate(size_t size, size_t align) noexcept;
void magiro_host_release(void* p) noexcept;
}

namespace {

void* take(size_t size, size_t align) {
  void* p = magiro_host_allocate(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t size) { return take(size, 0); }
void* operator new[](size_t size) { return take(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return magiro_host_allocate(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return magiro_host_allocate(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return take(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return take(size, static_cast<size_t>(a)); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return magiro_host_allocate(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return magiro_host_allocate(size, static_cast<size_t>(a));
}
void operator delete(void* p) noexcept { magiro_host_release(p); }
void operator delete[](void* p) noexcept { magiro_host_release(p); }
void operator delete(void* p, size_t) noexcept { magiro_host_release(p); }
void operator delete[](void* p, size_t) noexcept { magiro_host_release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { magiro_host_release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { magiro_host_release(p); }
void operator delete(void* p, std::align_val_t) noexcept { magiro_host_release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { magiro_host_release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { magiro_host_release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { magiro_host_release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { magiro_host_release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { magiro_host_release(p); }
