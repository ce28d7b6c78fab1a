// atol and atoi with the old library's widths.
#include "dos/stdlib.hpp"

#include <gtest/gtest.h>

namespace {

// Digits past the width keep only their low bits: 70000 - 65536 = 4464 for atoi, and 3000000000 -
// 4294967296 = -1294967296 for atol. Text with no leading number gives 0.
TEST(Atol, ReadsThePrefixAndWrapsAtItsWidth) {
  struct {
    const char* text;
    int32_t atol;
    int16_t atoi;
  } cases[] = {
      {"5/4/1993", 5, 5},
      {"  -12abc", -12, -12},
      {"\t+7", 7, 7},
      {"x1", 0, 0},
      {"", 0, 0},
      {"70000", 70000, 4464},
      {"3000000000", -1294967296, 24064},
      {"-2147483648", INT32_MIN, 0},
      {"99999999999", 1215752191, -6145},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dos::atol(c.text), c.atol) << c.text;
    EXPECT_EQ(dos::atoi(c.text), c.atoi) << c.text;
  }
}

}  // namespace
