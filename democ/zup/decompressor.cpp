// Reading: the header, then the data through a table that gives, for the
// next 12 bits, up to two whole codes, or the node where a longer code
// stands after them. The file ends with the last data byte and the tail
// byte, known only at the end of the input, so the last two bytes read are
// always held back until the input says it has no more.
#include <algorithm>

#include "internal.hpp"

namespace zup {

namespace {

constexpr int kT = Decompressor::kTableBits;

}  // namespace

bool Decompressor::fill(Input& in) {
  if (pos_ > 0) {
    std::memmove(in_.data(), in_.data() + pos_, len_ - pos_);
    len_ -= pos_;
    pos_ = 0;
  }
  while (!at_end_ && len_ < kBlock) {
    const ptrdiff_t r = in.read(in_.data() + len_, kBlock - len_);
    if (r < 0) {
      failed_ = at_end_ = true;
      return false;
    }
    if (r == 0)
      at_end_ = true;
    else
      len_ += static_cast<size_t>(r);
  }
  return true;
}

bool Decompressor::flush(Output& out) {
  const bool ok = out_used_ == 0 || out.write(out_.data(), out_used_);
  out_used_ = 0;
  return ok;
}

Status Decompressor::read_header(Input& in, Frequencies& frequencies) {
  frequencies_ = {};
  frequencies = {};
  pos_ = len_ = 0;
  at_end_ = failed_ = empty_form_ = false;
  if (!fill(in)) return Status::read_failed;
  if (len_ < 3 || !std::equal(kSignature, kSignature + 3, in_.data())) return Status::not_compressed;
  if (len_ < 4) return Status::corrupt;
  const size_t records = size_t{in_[3]} + 1;
  // The buffer holds the longest table, so a short one means the file ends.
  if (len_ - 4 < 6 * records) {
    // The writer's form of an empty source: count byte 255, no record, the tail byte.
    if (records == 256 && len_ - 4 == 1) {
      empty_form_ = true;
      pos_ = len_;
      return Status::ok;
    }
    return Status::corrupt;
  }
  for (size_t r = 0; r < records; ++r) {
    const uint8_t* rec = in_.data() + 4 + 6 * r;
    uint32_t f = 0;
    for (int b = 3; b >= 0; --b) f = f << 8 | rec[2 + b];
    frequencies_[rec[0]] = f;  // a repeated value: the last record holds
  }
  pos_ = 4 + 6 * records;
  frequencies = frequencies_;
  return Status::ok;
}

Status Decompressor::write_copies(Output& out, uint8_t value, uint32_t count) {
  std::fill_n(out_.data(), kBlock, value);
  while (count > 0) {
    const size_t n = std::min<size_t>(count, kBlock);
    if (!out.write(out_.data(), n)) return Status::write_failed;
    count -= static_cast<uint32_t>(n);
  }
  return Status::ok;
}

Status Decompressor::decode(Input& in, Output& out) {
  out_used_ = 0;
  if (empty_form_) return Status::ok;
  if (len_ - pos_ < 2 && !fill(in)) return Status::read_failed;
  const size_t rest = len_ - pos_;
  const CodeTree tree(frequencies_);
  if (rest == 0) return Status::corrupt;
  if (rest == 1) {
    // Only the tail byte: the writer's form of a source of one distinct value.
    if (tree.leaves() == 1)
      return write_copies(out, static_cast<uint8_t>(tree.root()), frequencies_[tree.root()]);
    return Status::corrupt;
  }
  // A lone leaf (or none) would take no bit per byte: such data has no meaning.
  if (tree.leaves() < 2) return Status::corrupt;
  return decode_tree(in, out, tree);
}

namespace {

// Entry fields: the symbols (bits 0..23), or for a count of 0 the node
// reached after kT bits; the bits used (24..27); the symbol count (28..29).
constexpr uint32_t entry(uint32_t symbols, unsigned length, unsigned count) {
  return symbols | length << 24 | count << 28;
}
constexpr unsigned entry_length(uint32_t e) { return (e >> 24) & 15; }
constexpr unsigned entry_count(uint32_t e) { return e >> 28; }

// Entries of one code each: every code of up to kT bits fills the entries
// that start with it; a longer code leaves the node it reaches after kT bits.
void fill_single(const CodeTree& tree, int node, uint32_t prefix, int depth, uint32_t* table) {
  if (CodeTree::is_leaf(node)) {
    std::fill_n(table + (prefix << (kT - depth)), size_t{1} << (kT - depth),
                entry(static_cast<uint32_t>(node), static_cast<unsigned>(depth), 1));
  } else if (depth == kT) {
    table[prefix] = entry(static_cast<uint32_t>(node), kT, 0);
  } else {
    fill_single(tree, tree.child(node, 0), prefix << 1, depth + 1, table);
    fill_single(tree, tree.child(node, 1), prefix << 1 | 1, depth + 1, table);
  }
}

}  // namespace

void Decompressor::build_table(const CodeTree& tree) {
  std::array<uint32_t, 1 << kT> single;
  fill_single(tree, tree.root(), 0, 0, single.data());
  constexpr uint32_t kMask = (1u << kT) - 1;
  for (uint32_t bits = 0; bits <= kMask; ++bits) {
    uint32_t e = single[bits];
    // Up to three codes: the bits after the codes taken, zeros after them,
    // find the next one, which counts if it ends within the real bits.
    while (entry_count(e) != 0 && entry_count(e) < 3 && entry_length(e) < kT) {
      const uint32_t next = single[(bits << entry_length(e)) & kMask];
      const unsigned length = entry_length(e) + entry_length(next);
      if (entry_count(next) != 1 || length > kT) break;
      e = entry((e & 0xFFFFFF) | (next & 0xFF) << (8 * entry_count(e)), length, entry_count(e) + 1);
    }
    table_[bits] = e;
  }
}

Status Decompressor::decode_tree(Input& in, Output& out, const CodeTree& tree) {
  build_table(tree);
  const int root = tree.root();
  int node = root;
  uint64_t bits = 0;  // left-aligned; the top `count` bits are the next ones
  unsigned count = 0;
  uint8_t* o = out_.data();
  out_used_ = 0;
  size_t used = 0;

  for (;;) {
    // Bytes before `full_end` are data bytes whose 8 bits all count.
    const size_t full_end = len_ - 2;
    while (pos_ + 8 <= full_end) {
      if (used > kBlock - 16) {
        out_used_ = used;
        if (!flush(out)) return Status::write_failed;
        used = 0;
      }
      // Refill to 56..63 bits; the bits below `count` are the true next
      // ones too, so loading them again is harmless.
      bits |= detail::load_be64(in_.data() + pos_) >> count;
      pos_ += (63 - count) >> 3;
      count |= 56;
      if (node == root) {
        // Four lookups of 12 bits fit in the 56 bits; each stores its
        // entry's three symbol bytes and keeps the ones it holds.
        for (int k = 0; k < 4; ++k) {
          const uint32_t e = table_[bits >> (64 - kT)];
          const unsigned length = entry_length(e);
          bits <<= length;
          count -= length;
          if (entry_count(e) == 0) {
            node = static_cast<int>(e & 0xFFFFFF);
            break;
          }
          o[used] = static_cast<uint8_t>(e);
          o[used + 1] = static_cast<uint8_t>(e >> 8);
          o[used + 2] = static_cast<uint8_t>(e >> 16);
          used += entry_count(e);
        }
        if (node == root) continue;
      }
      // Inside a code longer than the table: one bit at a time.
      while (count > 0) {
        node = tree.child(node, static_cast<int>(bits >> 63));
        bits <<= 1;
        --count;
        if (CodeTree::is_leaf(node)) {
          o[used++] = static_cast<uint8_t>(node);
          node = root;
          break;
        }
      }
    }
    if (at_end_) break;
    if (!fill(in)) return Status::read_failed;
  }

  // The end: the bits in hand, the last full bytes, then the valid bits of
  // the last data byte (a tail byte above 8 gives no more than its 8 bits).
  const auto take = [&](uint64_t b, unsigned n) -> bool {
    for (; n > 0; --n, b <<= 1) {
      node = tree.child(node, static_cast<int>(b >> 63));
      if (CodeTree::is_leaf(node)) {
        o[used++] = static_cast<uint8_t>(node);
        node = root;
        if (used == kBlock) {
          out_used_ = used;
          if (!flush(out)) return false;
          used = 0;
        }
      }
    }
    return true;
  };
  bool ok = take(bits, count);
  for (; ok && pos_ < len_ - 2; ++pos_) ok = take(uint64_t{in_[pos_]} << 56, 8);
  if (ok) ok = take(uint64_t{in_[len_ - 2]} << 56, std::min<unsigned>(in_[len_ - 1], 8));
  // What is left of an unfinished code is dropped.
  out_used_ = used;
  if (!ok || !flush(out)) return Status::write_failed;
  return Status::ok;
}

}  // namespace zup
