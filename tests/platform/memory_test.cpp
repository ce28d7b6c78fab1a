// The program's memory limit holds what a program takes for itself (malloc
// and its family, new (std::nothrow)) and nothing of the host's containers,
// which take the ordinary new: those never fail at the limit and never use
// up its room, however much they hold or give back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dos/dos.hpp"

namespace {

class MemoryLimit : public ::testing::Test {
 protected:
  void TearDown() override { dos::set_memory_limit(SIZE_MAX); }
  /// What the program holds now beyond what it held before the test.
  size_t held() const { return dos::memory_in_use() - before_; }

 private:
  size_t before_ = dos::memory_in_use();
};

TEST_F(MemoryLimit, OnlyTheProgramsOwnAllocationsCount) {
  dos::set_memory_limit(100);
  // The host's containers: far past the limit, and no room used.
  std::vector<uint8_t> big(1 << 20, 1);
  std::string text(5000, 'x');
  auto boxed = std::make_unique<std::vector<int>>(300);
  EXPECT_EQ(big.back(), 1);
  void* all = dos::malloc(100);
  EXPECT_NE(all, nullptr);
  EXPECT_EQ(dos::malloc(1), nullptr);
  char* more = new (std::nothrow) char[1];
  EXPECT_EQ(more, nullptr);
  // Giving back a container's block returns none of the program's room.
  big = {};
  text = {};
  boxed.reset();
  EXPECT_EQ(dos::malloc(1), nullptr);
  dos::free(all);
  char* block = new (std::nothrow) char[100];
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(dos::calloc(1, 1), nullptr);
  delete[] block;
  EXPECT_EQ(held(), 0u);
}

TEST_F(MemoryLimit, EachCallHoldsWhatItAsksFor) {
  struct Case {
    const char* what;
    size_t limit;
    void* (*take)();
    bool fits;
    bool by_new = false;  // given back with delete[], not free
  };
  const Case cases[] = {
      {"malloc at the limit", 64, [] { return dos::malloc(64); }, true},
      {"malloc past it", 64, [] { return dos::malloc(65); }, false},
      {"calloc at the limit", 64, [] { return dos::calloc(8, 8); }, true},
      {"calloc past it", 64, [] { return dos::calloc(13, 5); }, false},
      {"calloc that overflows", SIZE_MAX, [] { return dos::calloc(SIZE_MAX / 2, 3); }, false},
      {"strdup of 3 letters", 4, [] { return static_cast<void*>(dos::strdup("abc")); }, true},
      {"strdup of 4", 4, [] { return static_cast<void*>(dos::strdup("abcd")); }, false},
      {"new (nothrow) at the limit", 40, [] { return static_cast<void*>(new (std::nothrow) int32_t[10]); },
       true, true},
      {"new (nothrow) past it", 40, [] { return static_cast<void*>(new (std::nothrow) int32_t[11]); }, false,
       true},
      {"a limit of 0", 0, [] { return dos::malloc(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dos::set_memory_limit(c.limit);
    void* p = c.take();
    EXPECT_EQ(p != nullptr, c.fits);
    if (c.by_new)
      delete[] static_cast<int32_t*>(p);
    else
      dos::free(p);
    EXPECT_EQ(held(), 0u);
  }
}

TEST_F(MemoryLimit, ReallocGrowsWithinTheLimitAndKeepsTheBlock) {
  dos::set_memory_limit(100);
  auto* p = static_cast<char*>(dos::malloc(10));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 10; ++i) p[i] = static_cast<char>('a' + i);
  auto* q = static_cast<char*>(dos::realloc(p, 100));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::string(q, 10), "abcdefghij");
  EXPECT_EQ(dos::realloc(q, 101), nullptr);  // refused: q is still held
  EXPECT_EQ(held(), 100u);
  q = static_cast<char*>(dos::realloc(q, 20));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(held(), 20u);
  EXPECT_EQ(dos::realloc(q, 0), nullptr);  // frees it, as the old library did
  EXPECT_EQ(held(), 0u);
}

TEST_F(MemoryLimit, OverAlignedNewComesBackAligned) {
  struct alignas(64) Line {
    char bytes[64];
  };
  dos::set_memory_limit(64);
  auto* mine = new (std::nothrow) Line;
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(mine) % 64, 0u);
  auto host = std::make_unique<Line[]>(1000);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(host.get()) % 64, 0u);
  EXPECT_EQ(new (std::nothrow) Line, nullptr);
  delete mine;
  EXPECT_EQ(held(), 0u);
}

}  // namespace
