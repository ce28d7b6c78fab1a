// The ZUP format: the list rule, the worked examples byte for byte, round
// trips through the block boundaries, the forms with no data byte, and the
// reader's and writer's failures.
#include "zup/zup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zup::Status;
using Bytes = std::vector<uint8_t>;

// The view takes a literal up to its first zero byte, so files holding a 0 are written as brace
// lists instead.
Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// One table entry of six bytes: the value, a zero, then the frequency with its low byte first. For
// 1000, which is 0x3E8, the last four bytes are E8 03 00 00.
Bytes record(uint8_t value, uint32_t frequency) {
  return {value,
          0,
          uint8_t(frequency),
          uint8_t(frequency >> 8),
          uint8_t(frequency >> 16),
          uint8_t(frequency >> 24)};
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A function that returns a value cannot use ASSERT_EQ, so a failed status is recorded here and
// the test goes on with whatever out holds.
Bytes compressed(const Bytes& data) {
  Bytes out;
  EXPECT_EQ(zup::compress(data, out), Status::ok);
  return out;
}

Bytes restored(const Bytes& file) {
  Bytes out;
  EXPECT_EQ(zup::decompress(file, out), Status::ok);
  return out;
}

// The signature alone. Each expected file adds its own count byte, which is the number of records
// minus one.
const Bytes kHeaderStart = bytes("ZUP");

// ------------------------------------------------------------ the list rule

TEST(FrequencyList, InsertionRuleExamples) {
  // The starting list is itself built with insert(). This works because each one is given in
  // ascending order, and a frequency not below the ones present goes to the end.
  struct Case {
    std::vector<uint32_t> list;
    uint32_t inserted;
    std::vector<uint32_t> expected;
  };
  const Case cases[] = {
      {{1, 5}, 3, {1, 5, 3}},        // stops at the last element: appended after the greater 5
      {{1, 5, 9}, 3, {1, 3, 5, 9}},  // before the first greater
      {{5}, 3, {5, 3}},              // the head is the last: appended
      {{5, 9}, 3, {3, 5, 9}},        // a new head
      {{}, 3, {3}},
      {{3, 3}, 3, {3, 3, 3}},
      {{2, 4, 4, 8, 9}, 4, {2, 4, 4, 4, 8, 9}},  // after the equal ones
      {{2, 4, 4, 8}, 4, {2, 4, 4, 8, 4}},        // the first greater is the last: appended
  };
  for (const Case& c : cases) {
    zup::FrequencyList list;
    for (uint32_t f : c.list) list.insert({f, 0});
    list.insert({c.inserted, 0});
    EXPECT_EQ(list.frequencies(), c.expected);
  }
}

// The 1 goes in front because the first greater element, node 7, is not the last one. The three
// equal nodes keep their order of insertion, which the codes depend on: another order among equals
// would give another tree and unreadable files.
TEST(FrequencyList, AmongEqualFrequenciesTheEarlierStaysInFront) {
  zup::FrequencyList list;
  for (int16_t node : {7, 8, 9}) list.insert({4, node});
  list.insert({1, 10});
  std::vector<int16_t> order;
  while (!list.empty()) order.push_back(list.pop_front().node);
  EXPECT_EQ(order, (std::vector<int16_t>{10, 7, 8, 9}));
}

// ------------------------------------------------------------ worked examples

TEST(Format, ThreeBytesAAB) {
  // With a = 2 in the list, b = 1 meets a greater element that is also the last, so it is
  // appended. The list is a, b and the codes are 0 and 1. The bits 001 padded with zeros make
  // 0x20, and 3 is the number of bits used in it.
  const Bytes file = compressed(bytes("aab"));
  EXPECT_EQ(file, cat({kHeaderStart, {1}, record('a', 2), record('b', 1), {0x20, 3}}));
  EXPECT_EQ(file.size(), 18u);
  EXPECT_EQ(restored(file), bytes("aab"));
}

// The values enter in byte order and the list becomes c1 d1 r2 a5 b2. Merging c and d gives 2,
// placed after r; r with that gives 4, placed before a; that with a gives 9, appended after b. So
// b, at the front of the last pair, gets the one-bit code although a is more frequent.
TEST(Format, Abracadabra) {
  zup::Frequencies f{};
  for (char c : std::string_view("abracadabra")) ++f[uint8_t(c)];
  const auto codes = zup::CodeTree(f).codes();
  EXPECT_EQ(codes['b'].text(), "0");
  EXPECT_EQ(codes['a'].text(), "11");
  EXPECT_EQ(codes['r'].text(), "100");
  EXPECT_EQ(codes['c'].text(), "1010");
  EXPECT_EQ(codes['d'].text(), "1011");

  // The codes take 10 bits for a, 2 for b, 6 for r and 4 each for c and d: 26 bits, which is three
  // whole bytes and two bits of a fourth, hence the tail byte 2.
  const Bytes file = compressed(bytes("abracadabra"));
  EXPECT_EQ(file, cat({kHeaderStart,
                       {4},
                       record('a', 5),
                       record('b', 2),
                       record('c', 1),
                       record('d', 1),
                       record('r', 2),
                       {0xD3, 0xAE, 0xF4, 0xC0, 2}}));
  EXPECT_EQ(restored(file), bytes("abracadabra"));
}

TEST(Format, StreamEndingOnAByteBoundaryHasTailByteEight) {
  // a and b are 4 each: a is 0, b is 1, and 8 bits fill one byte exactly.
  EXPECT_EQ(compressed(bytes("abababab")),
            cat({kHeaderStart, {1}, record('a', 4), record('b', 4), {0x55, 8}}));
  // 16 bits: two whole bytes and still no partial one.
  EXPECT_EQ(compressed(bytes("aaaabbbbbbbbaaaa")),
            cat({kHeaderStart, {1}, record('a', 8), record('b', 8), {0x0F, 0xF0, 8}}));
}

// The source runs from 255 down to 0, so the ascending records show that the table order comes
// from the values and not from their first appearance.
TEST(Format, AllByteValuesGiveCountByte255And256RecordsInOrder) {
  Bytes data;
  for (int k = 0; k < 3; ++k)
    for (int v = 255; v >= 0; --v) data.push_back(uint8_t(v));
  const Bytes file = compressed(data);
  // This has to be an ASSERT: the loop below builds iterators up to 4 + 6 * 256, which would pass
  // the end of a shorter file.
  ASSERT_GT(file.size(), 4u + 6 * 256);
  EXPECT_EQ(file[3], 255);
  for (int v = 0; v < 256; ++v) {
    const Bytes rec(file.begin() + 4 + 6 * v, file.begin() + 10 + 6 * v);
    EXPECT_EQ(rec, record(uint8_t(v), 3)) << v;
  }
  EXPECT_EQ(restored(file), data);
}

// A single leaf has no branch and so no bits. The file is 3 + 1 + 6 + 1 = 11 bytes, and the reader
// gets the length from the frequency alone.
TEST(Format, OneDistinctValueIsTheTableAndTailByteAndComesBack) {
  const Bytes file = compressed(Bytes(1000, 'x'));
  EXPECT_EQ(file, cat({kHeaderStart, {0}, record('x', 1000), {8}}));
  EXPECT_EQ(file.size(), 11u);
  EXPECT_EQ(restored(file), Bytes(1000, 'x'));
  // Two records of one value make one leaf too: the last record counts.
  EXPECT_EQ(restored(cat({kHeaderStart, {1}, record('y', 9), record('y', 3), {8}})), bytes("yyy"));
}

// The count byte is the number of records minus one in eight bits, so no records gives 255, the
// same as 256 records. What marks the empty source is that exactly one byte, the tail, follows it.
TEST(Format, EmptySourceIsFiveBytesAndComesBackEmpty) {
  const Bytes file = compressed({});
  EXPECT_EQ(file, cat({kHeaderStart, {0xFF, 8}}));
  Bytes out{1, 2, 3};
  out.clear();
  EXPECT_EQ(zup::decompress(file, out), Status::ok);
  EXPECT_TRUE(out.empty());
}

// ------------------------------------------------------------ what the reader takes as defined

TEST(Reader, RebuildsTheListFromTheValuesWhateverTheRecordOrder) {
  // These are the data bytes of the Abracadabra test. They decode only if the tree is built in
  // value order: inserting r, d, a, c, b as they come would give other codes.
  const Bytes data = {0xD3, 0xAE, 0xF4, 0xC0, 2};
  const Bytes shuffled = cat({kHeaderStart,
                              {4},
                              record('r', 2),
                              record('d', 1),
                              record('a', 5),
                              record('c', 1),
                              record('b', 2),
                              data});
  EXPECT_EQ(restored(shuffled), bytes("abracadabra"));
}

// The count byte 3 announces four records. Replaced and zero ones are counted there too, although
// only two leaves result.
TEST(Reader, ARepeatedRecordReplacesAndAZeroRecordIsLeftOut) {
  // (a, 7) is replaced by (a, 2); (q, 0) is no leaf: the tree of "aab".
  const Bytes file =
      cat({kHeaderStart, {3}, record('a', 7), record('q', 0), record('b', 1), record('a', 2), {0x20, 3}});
  EXPECT_EQ(restored(file), bytes("aab"));
}

// The frequencies are not compared with what is decoded: the table says two a's and one b, yet
// aabbaaaa is accepted. With two or more leaves they only shape the tree, and the data and tail
// byte set the length.
TEST(Reader, TailByteOutsideOneToEightIsNotReported) {
  // aab's bits 001 then 1 (b): 0x30. Tail 0 takes no bit of the last byte;
  // above 8 it takes the 8 bits there are, the zeros giving a's.
  const Bytes head = cat({kHeaderStart, {1}, record('a', 2), record('b', 1)});
  struct Case {
    Bytes data;
    std::string expected;
  };
  // The tail byte applies to the last data byte only. In {0xFF, 0x30, 0} the 0xFF is taken whole
  // and gives eight b's, while 0x30 gives nothing.
  const Case cases[] = {
      {{0x30, 4}, "aabb"},     {{0x30, 0}, ""},         {{0xFF, 0x30, 0}, "bbbbbbbb"},
      {{0x30, 8}, "aabbaaaa"}, {{0x30, 9}, "aabbaaaa"}, {{0x30, 255}, "aabbaaaa"},
  };
  for (const Case& c : cases) EXPECT_EQ(restored(cat({head, c.data})), bytes(c.expected));
}

TEST(Reader, SumsWrapModulo2To32) {
  // The list is a(1), b, c(1), d (b and d 0xFFFFFFFF): a + b wraps to 0 and
  // becomes the head, (a, b) + c is 1 and goes after d. Without the wrap
  // every value would get two bits.
  zup::Frequencies f{};
  f['a'] = 1;
  f['b'] = 0xFFFFFFFF;
  f['c'] = 1;
  f['d'] = 0xFFFFFFFF;
  const auto codes = zup::CodeTree(f).codes();
  EXPECT_EQ(codes['d'].text(), "0");
  EXPECT_EQ(codes['a'].text(), "100");
  EXPECT_EQ(codes['b'].text(), "101");
  EXPECT_EQ(codes['c'].text(), "11");
  // 0x97 is 100 101 11, that is a, b, c. The next zero byte gives eight d's, and the tail 2 takes
  // two more from the last byte, ten in all.
  const Bytes file = cat({kHeaderStart,
                          {3},
                          record('a', 1),
                          record('b', 0xFFFFFFFF),
                          record('c', 1),
                          record('d', 0xFFFFFFFF),
                          {0x97, 0x00, 0x00, 2}});
  EXPECT_EQ(restored(file), bytes("abcdddddddddd"));
}

// ------------------------------------------------------------ long codes

// Two values of 1 and 254 of 0xFFFFFFFF: every merged sum wraps below the
// head, so each merge takes the last one again and the tree is a chain.
zup::Frequencies chain_table() {
  // The sums run 2, 1, 0 and then 0xFFFFFFFF, which ties with the remaining leaves and goes behind
  // them. The next two leaves start again at 0xFFFFFFFE, and from there each sum is one lower and
  // stays at the head, so the longest code is 251 bits.
  zup::Frequencies f;
  f.fill(0xFFFFFFFF);
  f[0] = f[1] = 1;
  return f;
}

TEST(LongCodes, CodeWriterAndReaderAgreeOnCodesOf255Bits) {
  const zup::Frequencies f = chain_table();
  const zup::CodeTree tree(f);
  const auto codes = tree.codes();
  const int longest = std::max_element(codes.begin(), codes.end(), [](const auto& a, const auto& b) {
                        return a.length < b.length;
                      })->length;
  EXPECT_GE(longest, 250);
  EXPECT_LE(longest, zup::kMaxCodeLength);

  std::mt19937 rng(7);
  // The random data does not follow the frequencies in f, and need not: the tree only has to hold
  // a leaf for each value that occurs, and here all 256 have one.
  Bytes data(5000);
  for (uint8_t& b : data) b = uint8_t(rng());
  auto writer = std::make_unique<zup::CodeWriter>();
  writer->prepare(tree);
  EXPECT_EQ(writer->longest_code(), longest);
  // The buffer is made as large as a header can be, because write_header() fills it through a bare
  // pointer. The count it returns then cuts the vector to the part written.
  Bytes file(zup::kMaxHeader);
  file.resize(zup::write_header(f, file.data()));
  for (size_t at = 0; at < data.size();) {
    const size_t n = std::min(data.size() - at, writer->room());
    // Since at is below the size, n is 0 only when the writer has no room left. Draining takes the
    // finished bytes out, and the continue asks for the room again without moving on in the data.
    if (n == 0) {
      const auto done = writer->drain();
      file.insert(file.end(), done.begin(), done.end());
      continue;
    }
    writer->put(data.data() + at, n);
    at += n;
  }
  // finish() comes before the last drain, so that what it adds to the stream still reaches the
  // file. Without it the end of the data would be missing.
  writer->finish();
  const auto done = writer->drain();
  file.insert(file.end(), done.begin(), done.end());
  EXPECT_FALSE(writer->met_value_without_code());
  EXPECT_EQ(restored(file), data);
}

// The weights start at 1000000 and shrink by the skew at each value. A skew of 1.0 gives equal
// frequencies and codes of similar length, while 0.3 falls to the floor of 1 after about a dozen
// values and gives long ones.
TEST(LongCodes, WriterAndReaderAgreeAcrossTheShortCodeLayouts) {
  // Code lengths from 1 to past 56 bits select each way of packing codes.
  std::mt19937 rng(3);
  for (int distinct : {2, 3, 5, 9, 17, 40, 120, 256}) {
    for (double skew : {1.0, 0.6, 0.3}) {
      zup::Frequencies f{};
      double w = 1e9;
      // Small weights truncate to 0, which would leave the value out of the tree while the data
      // still uses it. The floor of 1 keeps a code for each value below distinct.
      for (int v = 0; v < distinct; ++v, w *= skew) f[v] = std::max<uint32_t>(1, uint32_t(w / 1e3));
      const zup::CodeTree tree(f);
      Bytes data(20000);
      for (uint8_t& b : data) b = uint8_t(rng() % distinct);
      auto writer = std::make_unique<zup::CodeWriter>();
      writer->prepare(tree);
      Bytes file(zup::kMaxHeader);
      file.resize(zup::write_header(f, file.data()));
      for (size_t at = 0; at < data.size();) {
        // There is no branch for n equal to 0 here. The loop relies on room() being above 0 after
        // each drain, otherwise at would stop advancing.
        const size_t n = std::min(data.size() - at, writer->room());
        writer->put(data.data() + at, n);
        at += n;
        const auto done = writer->drain();
        file.insert(file.end(), done.begin(), done.end());
      }
      writer->finish();
      const auto done = writer->drain();
      file.insert(file.end(), done.begin(), done.end());
      EXPECT_EQ(restored(file), data)
          << distinct << " values, skew " << skew << ", longest " << writer->longest_code();
    }
  }
}

// ------------------------------------------------------------ round trips

Bytes text_like(size_t n, uint32_t seed) {
  static const char* const words[] = {"el ",  "fichero ", "comprimido ", "de ",     "la ",
                                      "\r\n", "lección ", "árbol ",      "código ", "bits, ",
                                      "y ",   "una ",     "tabla. "};
  std::mt19937 rng(seed);
  Bytes out;
  while (out.size() < n) {
    const std::string_view w = words[rng() % std::size(words)];
    out.insert(out.end(), w.begin(), w.end());
  }
  // The loop adds whole words and can pass n. The cut may fall inside a word or a two-byte letter,
  // which does not matter because the data is treated as bytes.
  out.resize(n);
  return out;
}

TEST(RoundTrip, TableOfInputsThroughEveryBlockBoundary) {
  std::mt19937 rng(11);
  Bytes all_values;
  for (int v = 0; v < 256; ++v) all_values.push_back(uint8_t(v));
  Bytes control;  // bytes 0, 26 (Ctrl-Z), CR and LF among others
  // The modulus 5 covers the characters written in the literal, the leading zero included, and
  // leaves out its terminator.
  for (int k = 0; k < 5000; ++k) control.push_back(uint8_t("\0\x1a\r\nA"[rng() % 5]));
  Bytes random(300000);
  for (uint8_t& b : random) b = uint8_t(rng());
  Bytes skewed(400000);
  std::geometric_distribution<int> geometric(0.35);
  // The distribution has no upper bound. Clamping at 255 keeps a large draw from wrapping round to
  // a small, frequent value.
  for (uint8_t& b : skewed) b = uint8_t(std::min(255, geometric(rng)));
  // The single y makes a second leaf, so each x takes one bit and the run passes through the block
  // coder. Without it the file would be only a table and a tail byte.
  Bytes run = Bytes(3 * zup::Compressor::kBlock + 17, 'x');
  run[run.size() / 2] = 'y';

  struct Case {
    const char* name;
    Bytes data;
  };
  const Case cases[] = {
      {"two bytes", bytes("ab")},
      {"all 256 values", all_values},
      {"0, 26, CR, LF", control},
      {"a long run and one other byte", run},
      {"random", random},
      {"skewed", skewed},
      {"text over several blocks", text_like(2 * zup::Decompressor::kBlock + 5, 1)},
      {"text of one block exactly", text_like(zup::Decompressor::kBlock, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = compressed(c.data);
    // Any reading pace gives the same bytes.
    for (size_t chunk : {size_t{1} << 20, size_t{4093}, size_t{1}}) {
      // One-byte reads cost a call per byte, so the larger files are tried at the two bigger paces
      // only.
      if (chunk == 1 && file.size() > 100000) continue;
      auto d = std::make_unique<zup::Decompressor>();
      zup::MemoryInput in(file, chunk);
      zup::Frequencies f;
      // read_header() has to run first on the same input: it builds what decode() needs and leaves
      // the input where the data starts.
      ASSERT_EQ(d->read_header(in, f), Status::ok);
      Bytes out;
      zup::MemoryOutput sink(out);
      ASSERT_EQ(d->decode(in, sink), Status::ok);
      EXPECT_TRUE(out == c.data) << "chunk " << chunk;
    }
  }
}

// Compressing takes two passes over the source: count() for the frequencies, then prepare(),
// write_header() and encode(). Each pass uses up its input, so the second gets a new one. The read
// sizes 777 and 1000 differ to show that neither pass depends on how the source is split.
TEST(RoundTrip, CompressingInSmallReadsGivesTheSameFile) {
  const Bytes data = text_like(zup::Compressor::kBlock + 999, 5);
  const Bytes whole = compressed(data);
  auto c = std::make_unique<zup::Compressor>();
  zup::Frequencies f;
  zup::MemoryInput counting(data, 777);
  ASSERT_EQ(c->count(counting, f), Status::ok);
  c->prepare(f);
  Bytes out;
  zup::MemoryOutput sink(out);
  ASSERT_EQ(c->write_header(sink), Status::ok);
  zup::MemoryInput coding(data, 1000);
  ASSERT_EQ(c->encode(coding, sink), Status::ok);
  EXPECT_TRUE(out == whole);
}

// ------------------------------------------------------------ failures

TEST(Reader, DamagedFilesStopWithTheirStatus) {
  const Bytes aab = compressed(bytes("aab"));
  // Dropping the last two bytes, 0x20 and the tail 3, leaves the signature, the count byte and
  // both records.
  const Bytes head_aab(aab.begin(), aab.end() - 2);
  struct Case {
    const char* name;
    Bytes file;
    Status expected;
  };
  // A file whose first three bytes are not the signature is not_compressed; from there on, damage
  // is corrupt. The cut at 9 bytes leaves five of the six bytes of the first record. A single byte
  // after a two-leaf table can only be the tail, so the data is missing.
  const Case cases[] = {
      {"empty file", {}, Status::not_compressed},
      {"two bytes", bytes("ZU"), Status::not_compressed},
      {"another signature", bytes("ZUQ\x01"), Status::not_compressed},
      {"lower case", bytes("zup"), Status::not_compressed},
      {"signature only", bytes("ZUP"), Status::corrupt},
      {"ends inside a record", Bytes(aab.begin(), aab.begin() + 9), Status::corrupt},
      {"ends after the table", head_aab, Status::corrupt},
      {"one byte after the table", cat({head_aab, {0x20}}), Status::corrupt},
      {"count 255, no records, nothing after", cat({kHeaderStart, {0xFF}}), Status::corrupt},
      {"count 255, two bytes after", cat({kHeaderStart, {0xFF, 8, 8}}), Status::corrupt},
      {"one record then data", cat({kHeaderStart, {0}, record('a', 5), {0x00, 8}}), Status::corrupt},
      {"two records of one value then data",
       cat({kHeaderStart, {1}, record('a', 5), record('a', 1), {0xFF, 0xFF, 8}}), Status::corrupt},
      {"zero frequencies then data", cat({kHeaderStart, {1}, record('a', 0), record('b', 0), {0x00, 8}}),
       Status::corrupt},
      {"zero frequencies, tail only", cat({kHeaderStart, {0}, record('a', 0), {8}}), Status::corrupt},
  };
  for (const Case& c : cases) {
    Bytes out;
    EXPECT_EQ(zup::decompress(c.file, out), c.expected) << c.name;
    // These failures are found before a byte is written, so the caller gets no partial output.
    EXPECT_TRUE(out.empty()) << c.name;
  }
}

// Hands out its data and then reports an error where an ordinary input would report its end, so a
// reader that confuses the two returns the wrong status.
class FailingInput final : public zup::Input {
 public:
  explicit FailingInput(Bytes data) : data_(std::move(data)) {}
  ptrdiff_t read(uint8_t* buffer, size_t n) override {
    if (data_.empty()) return -1;
    const size_t k = std::min(n, data_.size());
    std::copy_n(data_.begin(), k, buffer);
    data_.erase(data_.begin(), data_.begin() + ptrdiff_t(k));
    return ptrdiff_t(k);
  }

 private:
  Bytes data_;
};

TEST(Errors, AFailingReadIsReportedInEachPass) {
  auto c = std::make_unique<zup::Compressor>();
  zup::Frequencies f;
  FailingInput counting(bytes("abc"));
  EXPECT_EQ(c->count(counting, f), Status::read_failed);
  const Bytes abc = bytes("abc");
  zup::MemoryInput ok(abc);
  ASSERT_EQ(c->count(ok, f), Status::ok);
  c->prepare(f);
  Bytes out;
  zup::MemoryOutput sink(out);
  // The source is also one byte shorter than the one counted. The read error has to win over
  // source_changed.
  FailingInput coding(bytes("ab"));
  EXPECT_EQ(c->encode(coding, sink), Status::read_failed);

  auto d = std::make_unique<zup::Decompressor>();
  FailingInput nothing({});
  EXPECT_EQ(d->read_header(nothing, f), Status::read_failed);
  const Bytes file = compressed(text_like(3 * zup::Decompressor::kBlock, 3));
  // The cut lies past the table, so the header reads well and the error comes up in decode(). The
  // file must be longer than kBlock + 5 bytes for these iterators to be valid, hence the source of
  // three blocks.
  FailingInput cut(Bytes(file.begin(), file.begin() + zup::Decompressor::kBlock + 5));
  ASSERT_EQ(d->read_header(cut, f), Status::ok);
  EXPECT_EQ(d->decode(cut, sink), Status::read_failed);
}

TEST(Errors, ARefusedWriteIsReported) {
  const Bytes data = text_like(zup::Compressor::kBlock * 3, 4);
  auto c = std::make_unique<zup::Compressor>();
  zup::Frequencies f;
  zup::MemoryInput counting(data);
  ASSERT_EQ(c->count(counting, f), Status::ok);
  c->prepare(f);
  Bytes out;
  // Two or more records already need 16 bytes with the signature and count byte, so a limit of 10
  // refuses the header.
  zup::MemoryOutput tiny(out, 10);
  EXPECT_EQ(c->write_header(tiny), Status::write_failed);
  zup::MemoryOutput small(out, 1000);
  zup::MemoryInput coding(data);
  EXPECT_EQ(c->encode(coding, small), Status::write_failed);

  const Bytes file = compressed(data);
  Bytes restored_part;
  EXPECT_EQ(zup::decompress(file, restored_part, 5000), Status::write_failed);
  EXPECT_LE(restored_part.size(), 5000u);
  Bytes copies;
  // A single repeated value is restored from its frequency without reading any data bits. The
  // limit has to hold on that path too: 100 bytes do not fit in 99.
  EXPECT_EQ(zup::decompress(compressed(Bytes(100, 'z')), copies, 99), Status::write_failed);
}

TEST(Errors, ASourceThatChangedBetweenThePassesIsReported) {
  struct Case {
    const char* name;
    Bytes counted, coded;
  };
  // A value without a code is one sign of change and a different total is the other. In
  // abracadabraa each byte has a code and only the length, 12 against 11, gives it away; in aaab
  // the length agrees and the b does.
  const Case cases[] = {
      {"a byte without a code", bytes("abracadabra"), bytes("abracadabrz")},
      {"shorter", bytes("abracadabra"), bytes("abracadab")},
      {"longer", bytes("abracadabra"), bytes("abracadabraa")},
      {"one value, then another", bytes("aaaa"), bytes("aaab")},
      {"empty, then not", {}, bytes("a")},
      {"one value, then shorter", bytes("aaaa"), bytes("aa")},
  };
  for (const Case& c : cases) {
    auto k = std::make_unique<zup::Compressor>();
    zup::Frequencies f;
    zup::MemoryInput counting(c.counted);
    ASSERT_EQ(k->count(counting, f), Status::ok);
    k->prepare(f);
    Bytes out;
    zup::MemoryOutput sink(out);
    zup::MemoryInput coding(c.coded);
    EXPECT_EQ(k->encode(coding, sink), Status::source_changed) << c.name;
  }
}

// Yields zeros without copying: 4 GiB in a second or two.
class Zeros final : public zup::Input {
 public:
  explicit Zeros(uint64_t n) : left_(n) {}
  ptrdiff_t read(uint8_t* buffer, size_t n) override {
    // Only the first call fills the buffer. Later ones rely on the caller passing the same buffer
    // again with its contents untouched, so this class suits a plain counting pass and not a
    // reader that changes buffers.
    if (first_) std::fill_n(buffer, n, 0), first_ = false;
    // The minimum is taken in 64 bits, because 2^32 cast to a 32-bit size_t would become 0 and
    // look like the end of the input.
    const size_t k = size_t(std::min<uint64_t>(n, left_));
    left_ -= k;
    return ptrdiff_t(k);
  }

 private:
  uint64_t left_;
  bool first_ = true;
};

// Frequencies are 32 bits wide, so 2^32 equal bytes would wrap to a count of 0. The total has to
// be refused from exactly that size on.
TEST(Errors, FourGibibytesOrMoreAreTooLargeToCount) {
  auto c = std::make_unique<zup::Compressor>();
  zup::Frequencies f;
  Zeros below(zup::Compressor::kBlock * 3);
  ASSERT_EQ(c->count(below, f), Status::ok);
  EXPECT_EQ(f[0], zup::Compressor::kBlock * 3);
#if defined(__SANITIZE_ADDRESS__)
  // The skip returns from the test at this point, so the check of the small input above still runs
  // in a sanitizer build.
  GTEST_SKIP() << "reading 4 GiB is too slow under the sanitizers";
#endif
  Zeros at_limit(uint64_t{1} << 32);
  EXPECT_EQ(c->count(at_limit, f), Status::too_large);
}

}  // namespace
