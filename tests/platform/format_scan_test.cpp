#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/stdio.hpp"

TEST(DosPrintf, ConversionsTakeTheOldWidths) {
  char buf[128];
  struct {
    std::string got, want;
  } cases[] = {
      {(dos::sprintf(buf, "%d", 70000), buf), "4464"},  // an int is 16 bits
      {(dos::sprintf(buf, "%ld", int32_t{70000}), buf), "70000"},
      {(dos::sprintf(buf, "%u", -1), buf), "65535"},
      {(dos::sprintf(buf, "%x %X", 0x1abcd, 0xbeef), buf), "abcd BEEF"},
      {(dos::sprintf(buf, "%p", uint16_t{0x00af}), buf), "00AF"},
      {(dos::sprintf(buf, "%8p|", uint16_t{1}), buf), "    0001|"},
      {(dos::sprintf(buf, "%Lg", 1.0L / 3), buf), "0.333333"},
      {(dos::sprintf(buf, "%5.2f|%-6s|%c", 3.14159, "ab", 'z'), buf), " 3.14|ab    |z"},
      {(dos::sprintf(buf, "%*d|%-*d|", 4, 7, 3, 8), buf), "   7|8  |"},
      {(dos::sprintf(buf, "%2u: %c --> %c", 3, 'a', 'c'), buf), " 3: a --> c"},
      {(dos::sprintf(buf, "100%%"), buf), "100%"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Where the data model does not decide, the engine does what glibc does.
TEST(DosPrintf, FlagsWidthsAndPercentAsTheCLibrary) {
  const char* formats[] = {"[%+5%]",        "[%-5%|%05%]", "[%-+ #0-+ #0-+5d]", "[%++++++++++++5d]",
                           "[%0-8d|%-08d]", "[% +d|%+ d]", "[%#5x|%#o]"};
  for (const char* f : formats) {
    char ours[64], host[64];
    const int n = dos::snprintf(ours, sizeof ours, f, 42, 42);
    EXPECT_EQ(n, std::snprintf(host, sizeof host, f, 42, 42)) << f;
    EXPECT_STREQ(ours, host) << f;
  }
}

TEST(DosPrintf, AWidthOrPrecisionPastIntFailsAsTheCLibraryDoes) {
  for (const char* f :
       {"ab%2147483648d", "ab%.2147483648d", "ab%99999999999999999999999d", "ab%2147483648%"}) {
    char buf[16] = "xxxxxxxxxxxxxxx";
    errno = 0;
    EXPECT_EQ(dos::snprintf(buf, sizeof buf, f, 1), -1) << f;
    EXPECT_EQ(errno, EOVERFLOW) << f;
    EXPECT_STREQ(buf, "ab") << f;  // what came before the conversion
  }
  // A "*" takes an int of the data model: INT_MIN's low 16 bits are 0, and
  // -32768 is a left-justified width of 32768.
  char buf[8];
  EXPECT_EQ(dos::snprintf(buf, sizeof buf, "%*d|", INT_MIN, 7), 2);
  EXPECT_STREQ(buf, "7|");
  EXPECT_EQ(dos::snprintf(buf, sizeof buf, "%*d|", -32768, 7), 32769);
  EXPECT_STREQ(buf, "7      ");
  EXPECT_EQ(dos::snprintf(buf, sizeof buf, "%.*d|", INT_MIN, 7), 2);  // a negative precision is none
}

TEST(DosPrintf, SnprintfNeverWritesPastTheBuffer) {
  char buf[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(dos::snprintf(buf, 4, "%s", "abcdef"), 6);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(buf[4], 'x');
}

TEST(DosScanf, SixteenBitIntegersWrapAndNeverWriteMoreThanTwoBytes) {
  struct {
    const char* in;
    int16_t want;
  } cases[] = {{"65541", 5}, {"-1", -1}, {"32768", -32768}, {"  +12x", 12}, {"4294967301", 5}};
  for (auto& c : cases) {
    int16_t v[2] = {0, 0x7777};
    EXPECT_EQ(dos::sscanf(c.in, "%d", &v[0]), 1) << c.in;
    EXPECT_EQ(v[0], c.want) << c.in;
    EXPECT_EQ(v[1], 0x7777) << c.in;  // the neighbour is untouched
  }
}

// Integer prefixes and widths: the value and the characters taken agree
// with glibc (the values fit in 16 bits).
TEST(DosScanf, PrefixesAndWidthsAsTheCLibrary) {
  const char* inputs[] = {"0x1F", "-0x1F", "0x", "0xg", "019", "+", "-", "0X1f", "  077z", "+0x7"};
  const char* formats[] = {"%o%n", "%x%n",  "%1x%n", "%2x%n", "%3x%n",
                           "%i%n", "%2i%n", "%3i%n", "%1i%n", "%d%n"};
  for (const char* in : inputs)
    for (const char* f : formats) {
      int16_t ours = 99, ours_n = -1;
      int host = 99, host_n = -1;
      const int r = dos::sscanf(in, f, &ours, &ours_n);
      EXPECT_EQ(r, std::sscanf(in, f, &host, &host_n)) << in << " " << f;
      EXPECT_EQ(ours, static_cast<int16_t>(host)) << in << " " << f;
      EXPECT_EQ(ours_n, host_n) << in << " " << f;
    }
}

// The end of the input before any conversion has completed gives EOF,
// whatever literal characters matched first; after one, the count.
TEST(DosScanf, EndOfInputCountsOnlyCompletedConversions) {
  int16_t a = 9, b = 9;
  char c[4];
  EXPECT_EQ(dos::sscanf("0", "0%3o", &a), EOF);
  EXPECT_EQ(dos::sscanf("x", "x %d", &a), EOF);
  EXPECT_EQ(dos::sscanf("ab", "%3c", c), EOF);  // fewer characters than the width
  EXPECT_EQ(dos::sscanf("5", "%*d%d", &a), 0);  // one completed, none stored
  EXPECT_EQ(dos::sscanf("3", "%d %d", &a, &b), 1);
  EXPECT_EQ(dos::sscanf("3 ab", "%d %3c", &a, c), 1);
}

TEST(DosScanf, OtherConversions) {
  int32_t l = 0;
  uint16_t p = 0, u = 0;
  float f = 0;
  double d = 0;
  char s[8] = {}, c[3] = {};
  EXPECT_EQ(
      dos::sscanf("-70000 fff8 65535 1.5 2e3 hello xy", "%ld %p %u %f %lf %7s %2c", &l, &p, &u, &f, &d, s, c),
      7);
  EXPECT_EQ(l, -70000);
  EXPECT_EQ(p, 0xFFF8);
  EXPECT_EQ(u, 65535);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, 2000.0);
  EXPECT_STREQ(s, "hello");
  EXPECT_EQ(std::string(c, 2), "xy");
}

TEST(DosScanf, FailuresAndEndOfInput) {
  int16_t a = 9, b = 9;
  EXPECT_EQ(dos::sscanf("abc", "%d", &a), 0);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(dos::sscanf("", "%d", &a), EOF);
  EXPECT_EQ(dos::sscanf("   ", "%d", &a), EOF);
  EXPECT_EQ(dos::sscanf("4 -", "%d %d", &a, &b), 1);
  EXPECT_EQ(b, 9);
  char word[4];
  EXPECT_EQ(dos::sscanf("abcdefgh", "%3s", word), 1);
  EXPECT_STREQ(word, "abc");
  char set[8];
  EXPECT_EQ(dos::sscanf("abc123", "%[a-c]", set), 1);
  EXPECT_STREQ(set, "abc");
  int16_t n = 0;
  EXPECT_EQ(dos::sscanf("12 34", "%d%n", &a, &n), 1);
  EXPECT_EQ(n, 2);
}

// %d, %i, %u without flags, width or precision have digits of their own;
// they must be the host's, at every width of the data model.
TEST(DosPrintf, PlainDecimalsAsTheHostWritesThem) {
  // clang-format off
  const int64_t values[] = {0, 1, -1, 9, 10, -10, 99, 32767, -32768, 32768, 65535, 65536, 99999, -99999,
                            2147483647, -2147483647 - 1, 4294967295, 1234567890123};
  // clang-format on
  char got[64], want[64];
  for (int64_t v : values) {
    SCOPED_TRACE(v);
    dos::sprintf(got, "a%db", v);
    std::snprintf(want, sizeof want, "a%db", static_cast<int16_t>(v));
    EXPECT_STREQ(got, want);
    dos::sprintf(got, "%i", v);
    std::snprintf(want, sizeof want, "%d", static_cast<int16_t>(v));
    EXPECT_STREQ(got, want);
    dos::sprintf(got, "%ld|", v);
    std::snprintf(want, sizeof want, "%d|", static_cast<int32_t>(v));
    EXPECT_STREQ(got, want);
    dos::sprintf(got, "%u", v);
    std::snprintf(want, sizeof want, "%u", static_cast<uint16_t>(v));
    EXPECT_STREQ(got, want);
    dos::sprintf(got, "%lu", v);
    std::snprintf(want, sizeof want, "%u", static_cast<uint32_t>(v));
    EXPECT_STREQ(got, want);
    dos::sprintf(got, "%hd", v);
    std::snprintf(want, sizeof want, "%d", static_cast<int16_t>(v));
    EXPECT_STREQ(got, want);
  }
}

// A const array that is not constexpr cannot be read while the call is
// compiled: it is checked when the call runs, like any format that is not a
// literal, and it works when it fits.
const char kFormatoEntero[] = "%d|";
TEST(DosPrintfDeathTest, AConstArrayFormatIsCheckedWhenTheCallRuns) {
  static const char decimal[] = "%ld";
  char buf[16];
  dos::sprintf(buf, kFormatoEntero, int16_t{-7});
  EXPECT_STREQ(buf, "-7|");
  dos::sprintf(buf, decimal, int32_t{70000});
  EXPECT_STREQ(buf, "70000");
  EXPECT_DEATH(dos::sprintf(buf, kFormatoEntero, 1.5), "sprintf: .*argumento 1");
}
