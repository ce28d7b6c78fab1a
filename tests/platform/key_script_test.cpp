/*
 * A script text is parsed into a list of items, and the items' kinds, key codes and wait times are
 * checked one after another. Text in braces names a key, a command or a mode, and plain text is
 * read as UTF-8 and turned into code page 437. The last test takes the UTF-8 decoder alone, since
 * a bad byte sequence in a script has to end as a parse error.
 */
#include "key_script.hpp"

#include <gtest/gtest.h>

#include "core/cp437.hpp"
#include "core/machine.hpp"

using namespace platform;

TEST(KeyScript, CharactersNamedKeysAndCommands) {
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(parse_key_script("añ{Enter}{wait 250}{F1}{Del}{ctrl-z}{ahead}x{/ahead}{dump}{code 200}\n",
                               items, error))
      << error;
  // {ahead} and {/ahead} add no items of their own; they only mark the x between them, which
  // leaves eleven.
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items[0].key, 'a');
  EXPECT_EQ(items[1].key, 0xA4);  // ñ in code page 437
  EXPECT_EQ(items[2].key, 13);
  EXPECT_EQ(items[3].kind, ScriptItem::Wait);
  EXPECT_EQ(items[3].ms, 250u);
  EXPECT_EQ(items[4].key, extended_key(59));
  EXPECT_EQ(items[5].key, extended_key(83));
  EXPECT_EQ(items[6].key, 26);
  EXPECT_TRUE(items[7].ahead);
  EXPECT_EQ(items[8].kind, ScriptItem::Dump);
  EXPECT_EQ(items[9].key, 200);
  EXPECT_EQ(items[10].key, 13);  // a line end is Enter
}

TEST(KeyScript, ErrorsAreReported) {
  // A wait past 32 bits would wrap to a short one; C0 80 is an overlong 0.
  for (const std::string& bad : std::initializer_list<std::string>{
           "{Enter", "{nonsense}", "{wait x}", "€", "{wait 4294967296}", "{wait -1}",
           "{wait 99999999999999999999999}", "\xC0\x80", "a\xE0\x80\xAF", std::string(1, '\0')}) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(parse_key_script(bad, items, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  std::vector<ScriptItem> items;
  std::string error;
  ASSERT_TRUE(parse_key_script("{wait 4294967295}", items, error)) << error;
  EXPECT_EQ(items[0].ms, 4294967295u);
}

TEST(Utf8, DecodesAndReportsBadAndCutSequences) {
  struct {
    std::string in;
    long cp;
    size_t next;
  } cases[] = {
      {"a", 'a', 1},
      {"\xC3\xB1", 0xF1, 2},
      {"\xE2\x94\x8C", 0x250C, 3},
      {"\x80x", kUtf8Malformed, 1},
      {"\xC3z", kUtf8Malformed, 1},
      {"\xE2\x94", kUtf8Truncated, 0},
      // Overlong forms, a surrogate and a code past U+10FFFF are no characters.
      {"\xC0\x80x", kUtf8Malformed, 2},
      {"\xC1\xBF", kUtf8Malformed, 2},
      {"\xE0\x80\x80", kUtf8Malformed, 3},
      {"\xF0\x80\x80\x80", kUtf8Malformed, 4},
      {"\xED\xA0\x80", kUtf8Malformed, 3},
      {"\xF4\x90\x80\x80", kUtf8Malformed, 4},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
  };
  for (auto& c : cases) {
    // The index moves past what was decoded: C3 B1 gives 3 * 64 + 0x31 = 0xF1 and leaves 2. A bad
    // lead byte is skipped alone, so the z after C3 is still read, while a cut sequence leaves the
    // index where it was.
    size_t i = 0;
    EXPECT_EQ(decode_utf8(c.in, i), c.cp) << c.in;
    EXPECT_EQ(i, c.next) << c.in;
  }
}
