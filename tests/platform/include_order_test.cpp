// A lesson may include the host's headers before and after the lesson API:
// inside `magiro` the DOS names are found whatever the order.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <iostream>

#include "dos/lesson.hpp"

#include <cstdio>
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include <type_traits>

namespace magiro::include_order {

static_assert(std::is_same_v<decltype(printf), const dos::fmt::Printf>);
static_assert(std::is_same_v<decltype(fprintf), const dos::fmt::Fprintf>);
static_assert(std::is_same_v<decltype(fgets), const dos::fmt::Fgets>);
static_assert(std::is_same_v<decltype(cin), dos::Istream>);
static_assert(std::is_same_v<ifstream, dos::ifstream>);
static_assert(std::is_same_v<decltype(sizeof(char)), size_t>);
static_assert(static_cast<char>(0x80) < 0, "the data model's char is signed");

TEST(IncludeOrder, TheDosNamesWinOverTheHostsInAModule) {
  EXPECT_EQ(&rand, &dos::rand);
  EXPECT_EQ(&read, &dos::read);
  EXPECT_EQ(&time, &dos::time);
  EXPECT_EQ(&malloc, &dos::malloc);
  char buf[16];
  sprintf(buf, "%d", 70000);  // the 16-bit int
  EXPECT_STREQ(buf, "4464");
}

}  // namespace magiro::include_order
