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
  for (const char* bad : {"{Enter", "{nonsense}", "{wait x}", "€"}) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_FALSE(parse_key_script(bad, items, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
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
  };
  for (auto& c : cases) {
    size_t i = 0;
    EXPECT_EQ(decode_utf8(c.in, i), c.cp) << c.in;
    EXPECT_EQ(i, c.next) << c.in;
  }
}
