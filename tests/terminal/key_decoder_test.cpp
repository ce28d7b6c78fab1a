// The decoder is checked against the byte sequences real terminals send,
// split at every point, with the ESC timeout, and on random input.
#include "key_decoder.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform::term {
namespace {

// Builds the expected value of a key with no character code: the scan code in the low byte with
// 0x100 above it. X(72), the up arrow, is 0x148. Scan codes must fit in a byte, or they would run
// into the marker bit.
constexpr Key X(int scan) { return 0x100 | scan; }

// Decodes a whole string with a fresh decoder. The closing expire, one full timeout after the
// bytes, makes the decoder give up whatever it still holds, so a lone or unfinished ESC shows in
// the result.
std::vector<Key> decode(const std::string& bytes, uint64_t t = 0) {
  KeyDecoder d;
  std::vector<Key> out;
  d.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), t, out);
  d.expire(t + kEscTimeoutUs, out);
  return out;
}

struct Case {
  const char* what;
  // A std::string rather than a C string, because a case may contain a zero byte; such a case has
  // to pass its length.
  std::string bytes;
  std::vector<Key> keys;
};

const std::vector<Case>& cases() {
  // Some literals are split because a hex escape takes in every hex digit that follows: "\xC3"
  // joined to "a" would be read as one escape. The overlong case, E0 81 81, carries the bits of
  // 0x41, so a decoder that skipped the length check would produce an extra 'A'.
  static const std::vector<Case> k = {
      {"letters", "aZ5 ", {'a', 'Z', '5', ' '}},
      {"enter as CR and as LF", "\r\n", {13, 13}},
      {"backspace as DEL and BS", "\x7f\b", {8, 8}},
      {"tab, Ctrl-Z, Ctrl-@", std::string("\t\x1a\0", 3), {9, 26, X(3)}},
      {"accented letters to CP437",
       "áéíóúüñÑ¿¡",
       {0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0x81, 0xA4, 0xA5, 0xA8, 0xAD}},
      {"box drawing and symbols", "│≤≥", {0xB3, 0xF3, 0xF2}},
      {"code points CP437 lacks are dropped", "a€😀b", {'a', 'b'}},
      {"broken UTF-8 is dropped",
       "\xC3"
       "a\x80\xFF"
       "b",
       {'a', 'b'}},
      {"overlong UTF-8 is dropped",
       "\xE0\x81\x81"
       "c",
       {'c'}},
      {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
      {"application-mode arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {X(72), X(80), X(77), X(75)}},
      {"xterm Home End", "\x1b[H\x1b[F\x1bOH\x1bOF", {X(71), X(79), X(71), X(79)}},
      {"VT220 editing keys",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {X(71), X(82), X(83), X(79), X(73), X(81)}},
      {"rxvt Home End", "\x1b[7~\x1b[8~", {X(71), X(79)}},
      {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
      {"F1-F5 VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {X(59), X(60), X(61), X(62), X(63)}},
      {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {X(59), X(60), X(61), X(62), X(63)}},
      {"F6-F12",
       "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {X(64), X(65), X(66), X(67), X(68), X(133), X(134)}},
      {"Ctrl arrows xterm", "\x1b[1;5D\x1b[1;5C\x1b[1;5A\x1b[1;5B", {X(115), X(116), X(141), X(145)}},
      {"Ctrl arrows rxvt", "\x1bOd\x1bOc", {X(115), X(116)}},
      {"Shift arrows are plain arrows", "\x1b[1;2A\x1b[a\x1b[d", {X(72), X(72), X(75)}},
      {"Alt arrows", "\x1b[1;3A\x1b[1;3D", {X(152), X(155)}},
      {"Ctrl editing keys",
       "\x1b[5;5~\x1b[6;5~\x1b[1;5H\x1b[1;5F\x1b[5^",
       {X(132), X(118), X(119), X(117), X(132)}},
      {"shifted function keys",
       "\x1b[1;2P\x1b[15;2~\x1b[24;2~\x1bO2Q\x1b[25~",
       {X(84), X(88), X(136), X(85), X(86)}},
      {"Ctrl and Alt function keys",
       "\x1b[1;5P\x1b[21;5~\x1b[1;3S\x1b[23;3~",
       {X(94), X(103), X(107), X(139)}},
      {"rxvt shifted editing key", "\x1b[3$", {X(83)}},
      {"Shift-Tab", "\x1b[Z", {X(15)}},
      {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {13, '0', '9', '+'}},
      {"Alt letters and digits",
       "\x1bx\x1bQ\x1b"
       "1\x1b"
       "0",
       {X(45), X(16), X(120), X(129)}},
      {"ESC and a non-letter", "\x1b.", {27, '.'}},
      {"ESC ESC", "\x1b\x1b", {27, 27}},
      {"ESC before an arrow", "\x1b\x1b[A", {27, X(72)}},
      {"ESC before Enter", "\x1b\r", {27, 13}},
      {"reports and unknown sequences are dropped",
       "a\x1b[?1;2c\x1b[200~\x1b[I\x1b[99~\x1b[1;2;3;4;5Xb",
       {'a', 'b'}},
      {"a kitty graphics reply and the terminal's size reports are dropped",
       "a\x1b_Gi=19783;OK\x1b\\\x1b[6;16;8t\x1b[4;480;640tb",
       {'a', 'b'}},
      {"an application string ended by a key's sequence", "\x1b_Gi=1;E\x1b[Ac", {X(72), 'c'}},
      {"sequence cut by a control byte", "\x1b[1;5\r", {13}},
      {"keys after a sequence", "\x1b[Aab", {X(72), 'a', 'b'}},
  };
  return k;
}

TEST(KeyDecoder, KnownSequences) {
  for (const Case& c : cases()) EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, SequencesSplitAcrossReads) {
  // Bytes that arrive one read at a time, close together, decode the same.
  for (const Case& c : cases()) {
    KeyDecoder d;
    std::vector<Key> out;
    uint64_t t = 0;
    for (char ch : c.bytes) {
      uint8_t b = static_cast<uint8_t>(ch);
      d.feed(&b, 1, t, out);
      // The 1000 us step has to stay below kEscTimeoutUs, or the ESC of a split sequence would
      // come out as a key of its own.
      t += 1000;
    }
    d.expire(t + kEscTimeoutUs, out);
    EXPECT_EQ(out, c.keys) << c.what;
  }
}

TEST(KeyDecoder, EscAloneAfterTheTimeout) {
  KeyDecoder d;
  std::vector<Key> out;
  const uint8_t esc = 0x1b;
  d.feed(&esc, 1, 1000, out);
  EXPECT_TRUE(out.empty());
  // Stops the test here if nothing is held, since the deadline read next belongs to the held ESC.
  ASSERT_TRUE(d.pending());
  EXPECT_EQ(d.deadline_us(), 1000 + kEscTimeoutUs);
  // The deadline is inclusive: one microsecond before it nothing comes out, exactly on it the 27
  // does.
  d.expire(1000 + kEscTimeoutUs - 1, out);
  EXPECT_TRUE(out.empty());
  d.expire(1000 + kEscTimeoutUs, out);
  EXPECT_EQ(out, std::vector<Key>{27});
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, BytesAfterTheTimeoutAreNewKeys) {
  struct Timed {
    uint64_t second_at;
    std::vector<Key> keys;
  };
  // With the second read at 5000 us, ESC and "[A" join into the up arrow. One microsecond past the
  // timeout they are three separate keys.
  for (const Timed& c : {Timed{5000, {X(72)}}, Timed{kEscTimeoutUs + 1, {27, '[', 'A'}}}) {
    KeyDecoder d;
    std::vector<Key> out;
    d.feed(reinterpret_cast<const uint8_t*>("\x1b"), 1, 0, out);
    // No expire is called between the two reads, so feed itself has to compare the new time with
    // the deadline and release the old ESC before it takes the new bytes.
    d.feed(reinterpret_cast<const uint8_t*>("[A"), 2, c.second_at, out);
    EXPECT_EQ(out, c.keys) << c.second_at;
  }
  // An unfinished sequence gives back its ESC and the keys that were typed.
  KeyDecoder d;
  std::vector<Key> out;
  d.feed(reinterpret_cast<const uint8_t*>("\x1b[1"), 3, 0, out);
  d.expire(kEscTimeoutUs, out);
  EXPECT_EQ(out, (std::vector<Key>{27, '[', '1'}));
  // An unfinished UTF-8 character is dropped.
  out.clear();
  d.feed(reinterpret_cast<const uint8_t*>("\xC3"), 1, 0, out);
  d.expire(kEscTimeoutUs, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, RandomBytesGiveOnlyValidCodes) {
  // The fixed seed, used with plain remainders instead of library distributions, gives the same
  // byte stream on every run, so a failure can be repeated.
  std::mt19937 rng(12345);
  KeyDecoder d;
  std::vector<Key> out;
  uint64_t t = 0;
  // Bytes biased towards the ones that start and shape sequences.
  const uint8_t interesting[] = {0x1b, '[', 'O', ';', '1', '5', '~', 'A', 0xC3, 0xE2, 0x80, 0xF0, 0x7f, 0};
  std::vector<uint8_t> chunk;
  for (int round = 0; round < 20000; ++round) {
    // Lengths go from 0 to 11, so empty reads are covered too.
    chunk.resize(rng() % 12);
    for (uint8_t& b : chunk)
      b = (rng() % 2) ? interesting[rng() % sizeof interesting] : static_cast<uint8_t>(rng());
    // About one round in four jumps a whole timeout, which cuts any sequence in progress; the
    // others advance less than 2 ms and let sequences continue across chunks.
    t += (rng() % 4 == 0) ? kEscTimeoutUs : rng() % 2000;
    d.feed(chunk.data(), chunk.size(), t, out);
    // Called in only about one round in eight, so overdue bytes are often left for the next feed
    // to deal with.
    if (rng() % 8 == 0) d.expire(t, out);
  }
  d.expire(t + kEscTimeoutUs, out);
  EXPECT_FALSE(d.pending());
  // Keeps the loop below from passing merely because few or no keys came out.
  EXPECT_GT(out.size(), 1000u);
  for (Key k : out) {
    const bool plain = k >= 1 && k <= 255;
    // The bits above the low byte must be exactly 0x100 and the scan code must not be zero: 0x148
    // passes, 0x100 and 0x248 fail.
    const bool extended = (k & ~0xFF) == 0x100 && (k & 0xFF) != 0;
    ASSERT_TRUE(plain || extended) << k;
  }
}

}  // namespace
}  // namespace platform::term
