#include "child_output.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ChildOutput, BecomesConsoleBytesAcrossPieces) {
  std::string pending;
  EXPECT_EQ(child_output_to_cp437("a\nb\t", pending), "a\r\nb\t");
  EXPECT_EQ(child_output_to_cp437("ñ€", pending), "\xA4?");
  std::string cut = "x\xC3";  // 'x' and the first byte of "ñ"
  EXPECT_EQ(child_output_to_cp437(cut, pending), "x");
  EXPECT_EQ(child_output_to_cp437("\xB1y", pending), "\xA4y");
  EXPECT_EQ(child_output_to_cp437("\xC3z", pending), "?z");  // a broken sequence
  EXPECT_TRUE(pending.empty());
}

}  // namespace
}  // namespace platform
