// The old C library's character table and limits: the values the lesson
// programs show, independent of the host's locale and data model.
#include <gtest/gtest.h>

#include <string>

#include "dos/ctype.hpp"
#include "dos/format.hpp"
#include "dos/limits.hpp"
#include "dos/stdio.hpp"

namespace {

std::string printed(const char* format, long long v) {
  std::string out;
  const dos::fmt::Arg args[] = {dos::fmt::Arg(v, dos::fmt::Arg::from_value{})};
  dos::fmt::print_append(out, format, args, 1);
  return out;
}

TEST(Ctype, TableByRanges) {
  struct Range {
    int first, last, bits;
  } ranges[] = {
      {0, 8, 32},    {9, 13, 33},   {14, 31, 32},   {32, 32, 1},    {33, 47, 64},
      {48, 57, 2},   {58, 64, 64},  {65, 70, 20},   {71, 90, 4},    {91, 96, 64},
      {97, 102, 24}, {103, 122, 8}, {123, 126, 64}, {127, 127, 32}, {128, 255, 0},
  };
  int next = 0;
  for (const Range& r : ranges) {
    ASSERT_EQ(r.first, next) << "the ranges cover every code once";
    for (int c = r.first; c <= r.last; ++c) EXPECT_EQ(dos::ctype_bits(c), r.bits) << "code " << c;
    next = r.last + 1;
  }
  EXPECT_EQ(next, 256);
  EXPECT_EQ(dos::ctype_bits(-1), 0);  // EOF
  EXPECT_EQ(dos::ctype_bits(static_cast<signed char>('A')), 20);
  EXPECT_EQ(dos::ctype_bits(static_cast<signed char>(0xA4)), 0);  // ñ as a signed char
}

TEST(Ctype, TestsGiveTheMaskedBits) {
  // isalnum, isalpha, isdigit, iscntrl, islower, isupper, ispunct, isspace, isxdigit,
  // isascii, isprint, isgraph.
  struct Case {
    int c;
    int v[12];
  } cases[] = {
      {'a', {8, 8, 0, 0, 8, 0, 0, 0, 16, 1, 1, 1}},  {'G', {4, 4, 0, 0, 0, 4, 0, 0, 0, 1, 1, 1}},
      {'5', {2, 0, 2, 0, 0, 0, 0, 0, 2, 1, 1, 1}},   {' ', {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0}},
      {'\t', {0, 0, 0, 32, 0, 0, 0, 1, 0, 1, 0, 0}}, {'~', {0, 0, 0, 0, 0, 0, 64, 0, 0, 1, 1, 1}},
      {127, {0, 0, 0, 32, 0, 0, 0, 0, 0, 1, 0, 0}},  {0xA0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // á
      {0xFF, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    const int got[12] = {dos::isalnum(k.c),  dos::isalpha(k.c), dos::isdigit(k.c), dos::iscntrl(k.c),
                         dos::islower(k.c),  dos::isupper(k.c), dos::ispunct(k.c), dos::isspace(k.c),
                         dos::isxdigit(k.c), dos::isascii(k.c), dos::isprint(k.c), dos::isgraph(k.c)};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(got[i], k.v[i]) << "code " << k.c << ", test " << i;
  }
}

TEST(Ctype, Conversions) {
  EXPECT_EQ(dos::toupper('a'), 'A');
  EXPECT_EQ(dos::toupper('z'), 'Z');
  EXPECT_EQ(dos::toupper('A'), 'A');
  EXPECT_EQ(dos::toupper(0x81), 0x81);  // ü stays: no classes above 127
  EXPECT_EQ(dos::tolower('Z'), 'z');
  EXPECT_EQ(dos::tolower('{'), '{');
  EXPECT_EQ(dos::tolower(0x9A), 0x9A);
  // The unchecked forms shift whatever they get.
  EXPECT_EQ(dos::_toupper('a'), 'A');
  EXPECT_EQ(dos::_toupper('5'), 21);
  EXPECT_EQ(dos::_tolower('a'), 129);
  EXPECT_EQ(dos::toascii(0xC1), 0x41);
}

TEST(Limits, TheSixteenBitModel) {
  using L = dos::limits;
  EXPECT_EQ(L::char_bit, 8);
  EXPECT_EQ(L::char_max, 127);
  EXPECT_EQ(L::char_min, -128);
  EXPECT_EQ(L::schar_max, 127);
  EXPECT_EQ(L::schar_min, -128);
  EXPECT_EQ(L::uchar_max, 255);
  EXPECT_EQ(L::shrt_max, 32767);
  EXPECT_EQ(L::shrt_min, -32768);
  EXPECT_EQ(L::ushrt_max, 65535);
  EXPECT_EQ(L::int_max, 32767);
  EXPECT_EQ(L::int_min, -32768);
  EXPECT_EQ(L::uint_max, 65535u);
  EXPECT_EQ(L::long_max, 2147483647);
  EXPECT_EQ(L::long_min, -2147483647 - 1);
  EXPECT_EQ(L::ulong_max, 4294967295u);
  // Each is at the edge of its width: one more wraps as the old machine did.
  EXPECT_EQ(printed("%d", L::int_max + 1), "-32768");
  EXPECT_EQ(printed("%u", L::uint_max + 1), "0");
  EXPECT_EQ(printed("%ld", static_cast<long long>(L::long_max) + 1), "-2147483648");
  EXPECT_EQ(printed("%lu", static_cast<long long>(L::ulong_max) + 1), "0");
}

}  // namespace
