// The ZUP compressed file format of the lesson-10 compressor.
//
// A file holds the signature "ZUP", a count byte (records - 1), one 6-byte
// record (value, filler, 32-bit little-endian frequency) per byte value of
// the source in ascending order, the codes of the source's bytes packed
// most significant bit first, and a tail byte telling how many bits of the
// last data byte are valid (1 to 8). The codes are not stored: writer and
// reader build the same tree from the table by a fixed list rule
// (FrequencyList), so that rule, quirks included, is part of the format.
//
// Coding is table-driven: the tree gives a code table once, and the data is
// read and written in large blocks through fixed buffers, so memory does not
// grow with the file. Codes can reach 255 bits (the list rule is not optimal
// and its sums wrap); both directions handle any length.
//
// Files of no byte or of one distinct byte value hold no data byte: the
// writer gives them the table alone and the tail byte 8, and the reader
// restores them from the table (nothing, or the value `frequency` times).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zup {

/// Occurrences of each byte value.
using Frequencies = std::array<uint32_t, 256>;

inline constexpr uint8_t kSignature[3] = {'Z', 'U', 'P'};
/// Signature, count byte and 256 records.
inline constexpr size_t kMaxHeader = 4 + 6 * 256;
/// The deepest leaf of a tree of 256 leaves.
inline constexpr int kMaxCodeLength = 255;

enum class Status : uint8_t {
  ok,
  read_failed,     // the input reported an error
  write_failed,    // the output refused bytes
  not_compressed,  // the first three bytes are not the signature
  corrupt,         // ends inside the table or before the data, or data that the table cannot decode
  source_changed,  // the coding pass read a byte without a code, or another length than the count
  too_large,       // the source holds 2^32 bytes or more: its counts would wrap
};

/// Where bytes come from: up to `n` bytes, 0 at the end, -1 on an error.
class Input {
 public:
  virtual ~Input() = default;
  virtual ptrdiff_t read(uint8_t* buffer, size_t n) = 0;
};

/// Where bytes go: false when they could not all be written.
class Output {
 public:
  virtual ~Output() = default;
  virtual bool write(const uint8_t* data, size_t n) = 0;
};

class FileInput final : public Input {
 public:
  explicit FileInput(FILE* f) : f_(f) {}
  ptrdiff_t read(uint8_t* buffer, size_t n) override;

 private:
  FILE* f_;
};

class FileOutput final : public Output {
 public:
  explicit FileOutput(FILE* f) : f_(f) {}
  bool write(const uint8_t* data, size_t n) override;

 private:
  FILE* f_;
};

/// Bytes in memory, handed out `chunk` at a time (small chunks exercise the
/// block boundaries).
class MemoryInput final : public Input {
 public:
  explicit MemoryInput(std::span<const uint8_t> data, size_t chunk = SIZE_MAX) : data_(data), chunk_(chunk) {}
  ptrdiff_t read(uint8_t* buffer, size_t n) override;

 private:
  std::span<const uint8_t> data_;
  size_t chunk_;
};

/// Appends to a vector; refuses to hold more than `limit` bytes.
class MemoryOutput final : public Output {
 public:
  explicit MemoryOutput(std::vector<uint8_t>& out, size_t limit = SIZE_MAX) : out_(out), limit_(limit) {}
  bool write(const uint8_t* data, size_t n) override;

 private:
  std::vector<uint8_t>& out_;
  size_t limit_;
};

/// The frequency list the tree is built from. An element goes in front of
/// the first element of greater frequency; when there is none, or that one
/// is the last of the list, it goes at the end (even after a greater last
/// one, so the end of the list can be out of order). Among equal
/// frequencies the earlier stays in front.
class FrequencyList {
 public:
  struct Element {
    uint32_t frequency;
    int16_t node;
  };
  static constexpr int kCapacity = 256 + 255;  // every leaf and every merge, each inserted once

  bool empty() const { return begin_ == end_; }
  int size() const { return end_ - begin_; }
  Element front() const { return {frequency_[begin_], node_[begin_]}; }
  void insert(Element e);
  Element pop_front();
  /// The frequencies from the head on.
  std::vector<uint32_t> frequencies() const;

 private:
  // The list in order in [begin_, end_): the head leaves from the front,
  // and the end grows at most once per insertion.
  std::array<uint32_t, kCapacity> frequency_{};
  std::array<int16_t, kCapacity> node_{};
  int begin_ = 0;
  int end_ = 0;
};

/// A code, bit 0 nearest the root: bit i is bit 63 - i % 64 of bits[i / 64].
struct Code {
  uint8_t length = 0;
  std::array<uint64_t, 4> bits{};
  /// The code as text of '0' and '1' (for tests and messages).
  std::string text() const;
};

/// The code tree of a table. Nodes 0..255 are the leaves of those byte
/// values, 256 and up the merged nodes; the head and the next element of
/// each merge become its child 0 and child 1.
class CodeTree {
 public:
  static constexpr int kNone = -1;
  explicit CodeTree(const Frequencies& frequencies);

  /// Byte values with a non-zero frequency.
  int leaves() const { return leaves_; }
  /// The root: a leaf when there is one leaf, kNone when there is none.
  int root() const { return root_; }
  static bool is_leaf(int node) { return node < 256; }
  int child(int node, int bit) const { return children_[node - 256][bit]; }
  /// The code of every byte value (length 0 for absent values and for a lone leaf).
  std::array<Code, 256> codes() const;

 private:
  std::array<std::array<int16_t, 2>, 255> children_{};
  int root_ = kNone;
  int leaves_ = 0;
};

/// Signature, count byte and the records of the non-zero frequencies, into
/// `out` (kMaxHeader bytes); returns the header's length.
size_t write_header(const Frequencies& frequencies, uint8_t* out);

/// The bit packing of the coding pass: the codes of a tree's byte values,
/// most significant bit first, into a buffer that the caller drains. Whole
/// codes go into a 64-bit accumulator stored eight bytes at a time, several
/// codes per store when the longest code allows it; codes longer than 56
/// bits go in pieces.
class CodeWriter {
 public:
  static constexpr size_t kCapacity = 128 * 1024;

  /// Takes the codes of `tree` (two leaves or more) and starts empty.
  void prepare(const CodeTree& tree);
  /// How many bytes put() takes now whatever their codes.
  size_t room() const;
  /// Appends the codes of `n` bytes (n <= room()); a value without a code
  /// adds nothing and is remembered.
  void put(const uint8_t* p, size_t n);
  /// The complete bytes so far; the buffer then starts again.
  std::span<const uint8_t> drain();
  /// Adds the last partial byte (zeros below its bits) and the tail byte.
  void finish();
  bool met_value_without_code() const { return (seen_ & kNoCode) != 0; }
  int longest_code() const { return longest_; }

 private:
  static constexpr uint64_t kNoCode = 0x80;
  template <int K>
  void put_short(const uint8_t* p, size_t n);
  void put_long(const uint8_t* p, size_t n);

  int longest_ = 0;
  // Codes of up to 56 bits: the code in bits 8 and up, its length in bits
  // 0..6, bit 7 set for a value without a code.
  std::array<uint64_t, 256> fast_{};
  std::array<Code, 256> codes_{};
  // The newest `nbits_` bits (under 8 between calls) at the low end.
  uint64_t acc_ = 0;
  unsigned nbits_ = 0;
  uint64_t seen_ = 0;
  size_t used_ = 0;
  std::array<uint8_t, kCapacity + 16> out_{};
};

/// Writing a compressed file: the counting pass, the header, the coding
/// pass. About 270 KB (buffers included): allocate it, do not put it on a
/// small stack.
class Compressor {
 public:
  static constexpr size_t kBlock = 128 * 1024;

  /// The counting pass: the frequencies of `in`'s bytes, read to its end.
  Status count(Input& in, Frequencies& frequencies);
  /// Builds the tree and the code table for these frequencies.
  void prepare(const Frequencies& frequencies);
  /// The header of the prepared frequencies.
  Status write_header(Output& out) const;
  /// The coding pass over `in` (the source again, from its start): the data
  /// bytes and the tail byte. The source must still hold what was counted:
  /// a value without a code or another length is source_changed.
  Status encode(Input& in, Output& out);
  int longest_code() const { return writer_.longest_code(); }

 private:
  Frequencies frequencies_{};
  uint64_t total_ = 0;
  int leaves_ = 0;
  uint8_t lone_value_ = 0;
  CodeWriter writer_;
  std::array<uint8_t, kBlock> in_{};
};

/// Reading a compressed file: the header, then the data. About 280 KB.
class Decompressor {
 public:
  static constexpr size_t kBlock = 128 * 1024;
  static constexpr int kTableBits = 12;

  /// Reads and checks the signature and the table: not_compressed, corrupt
  /// (the file ends inside the table) or read_failed. `frequencies` gets the
  /// table (a repeated value keeps its last record).
  Status read_header(Input& in, Frequencies& frequencies);
  /// Decodes the data after the header into `out`: corrupt when the file
  /// ends before a data byte and the tail byte, or when its table has no
  /// tree to decode data with; each decoded byte takes at least one bit.
  Status decode(Input& in, Output& out);

 private:
  bool fill(Input& in);
  bool flush(Output& out);
  void build_table(const CodeTree& tree);
  Status decode_tree(Input& in, Output& out, const CodeTree& tree);
  Status write_copies(Output& out, uint8_t value, uint32_t count);

  Frequencies frequencies_{};
  bool empty_form_ = false;
  // Input window: bytes [pos_, len_) of in_ are unread.
  size_t pos_ = 0;
  size_t len_ = 0;
  bool at_end_ = false;
  bool failed_ = false;
  size_t out_used_ = 0;
  // For the next 12 bits: up to three whole codes' symbols, or the node a
  // longer code reaches; the bits they use.
  std::array<uint32_t, 1 << kTableBits> table_{};
  std::array<uint8_t, kBlock + 8> in_{};
  std::array<uint8_t, kBlock + 16> out_{};
};

/// A new Compressor, or null when there is not memory for it.
std::unique_ptr<Compressor> make_compressor();
/// A new Decompressor, or null when there is not memory for it.
std::unique_ptr<Decompressor> make_decompressor();

/// In-memory shortcuts over the two classes.
Status compress(std::span<const uint8_t> data, std::vector<uint8_t>& out);
Status decompress(std::span<const uint8_t> data, std::vector<uint8_t>& out, size_t limit = SIZE_MAX);

}  // namespace zup
