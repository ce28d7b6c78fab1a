// Writing: the counting pass, the header and the coding pass. The coding
// pass puts whole codes into a 64-bit accumulator and stores it eight bytes
// at a time, several codes per store when the longest code allows it.
#include <algorithm>

#include "internal.hpp"

namespace zup {

namespace {

constexpr int kFastLength = 56;  // longest code a fast entry holds

uint64_t code_bits(const Code& c, int from, int count) {
  const int word = from / 64, offset = from % 64;
  uint64_t v = c.bits[word] << offset;
  if (offset != 0 && word < 3) v |= c.bits[word + 1] >> (64 - offset);
  return v & (~uint64_t{0} << (64 - count));
}

}  // namespace

size_t write_header(const Frequencies& frequencies, uint8_t* out) {
  std::copy_n(kSignature, 3, out);
  size_t at = 4;
  int distinct = 0;
  for (int v = 0; v < 256; ++v) {
    const uint32_t f = frequencies[v];
    if (f == 0) continue;
    ++distinct;
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = 0;
    for (int b = 0; b < 4; ++b) out[at + 2 + b] = static_cast<uint8_t>(f >> (8 * b));
    at += 6;
  }
  // 256 values and none at all both give 255: a reader takes it as 256.
  out[3] = static_cast<uint8_t>(distinct - 1);
  return at;
}

Status Compressor::count(Input& in, Frequencies& frequencies) {
  // Four tables, so that a run of one value does not wait on one counter.
  std::array<std::array<uint32_t, 256>, 4> part{};
  uint64_t total = 0;
  for (;;) {
    const ptrdiff_t r = detail::read_block(in, in_.data(), kBlock);
    if (r < 0) return Status::read_failed;
    if (r == 0) break;
    total += static_cast<uint64_t>(r);
    if (total >= (uint64_t{1} << 32)) return Status::too_large;
    const uint8_t* p = in_.data();
    const size_t n = static_cast<size_t>(r);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
#pragma GCC unroll 8
      for (int k = 0; k < 8; ++k) ++part[k & 3][(word >> (8 * k)) & 0xFF];
    }
    for (; i < n; ++i) ++part[0][p[i]];
  }
  for (int v = 0; v < 256; ++v) frequencies[v] = part[0][v] + part[1][v] + part[2][v] + part[3][v];
  return Status::ok;
}

void CodeWriter::prepare(const CodeTree& tree) {
  codes_ = tree.codes();
  longest_ = 0;
  for (int v = 0; v < 256; ++v) {
    const Code& c = codes_[v];
    longest_ = std::max<int>(longest_, c.length);
    if (c.length == 0)
      fast_[v] = kNoCode;
    else if (c.length <= kFastLength)
      fast_[v] = (c.bits[0] >> (64 - c.length)) << 8 | c.length;
    else
      fast_[v] = 0;
  }
  acc_ = 0;
  nbits_ = 0;
  seen_ = 0;
  used_ = 0;
}

size_t CodeWriter::room() const {
  // Bytes whose longest codes still fit, with room for one 8-byte store.
  const size_t free = kCapacity - used_;
  return free < 16 ? 0 : (free - 16) * 8 / static_cast<size_t>(longest_);
}

namespace {

// The accumulator holds the newest bits at its low end (older ones above
// them are shifted out unused); a store writes its `n` newest bits as the
// top of eight bytes and moves on by the whole bytes among them.
inline void store(uint8_t*& out, uint64_t acc, unsigned& n) {
  detail::store_be64(out, (acc << (63 - n)) << 1);
  out += n >> 3;
  n &= 7;
}

}  // namespace

template <int K>
void CodeWriter::put_short(const uint8_t* p, size_t count) {
  uint64_t acc = acc_, seen = seen_;
  unsigned n = nbits_;
  uint8_t* out = out_.data() + used_;
  const uint64_t* table = fast_.data();
  size_t i = 0;
  // K codes of at most 56 / K bits fit after the 7 bits a store may leave.
  for (; i + K <= count; i += K) {
    // The group's codes are joined apart from the accumulator, so that one
    // group need not wait for the one before.
    uint64_t group = 0;
    unsigned length = 0;
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
      const uint64_t e = table[p[i + k]];
      const unsigned l = static_cast<unsigned>(e & 0x7F);
      group = group << l | e >> 8;
      length += l;
      seen |= e;
    }
    acc = acc << length | group;
    n += length;
    store(out, acc, n);
  }
  for (; i < count; ++i) {
    const uint64_t e = table[p[i]];
    const unsigned length = static_cast<unsigned>(e & 0x7F);
    acc = acc << length | e >> 8;
    n += length;
    seen |= e;
    store(out, acc, n);
  }
  acc_ = acc;
  nbits_ = n;
  seen_ = seen;
  used_ = static_cast<size_t>(out - out_.data());
}

void CodeWriter::put_long(const uint8_t* p, size_t count) {
  uint64_t acc = acc_;
  unsigned n = nbits_;
  uint8_t* out = out_.data() + used_;
  for (size_t i = 0; i < count; ++i) {
    const Code& c = codes_[p[i]];
    if (c.length == 0) seen_ |= kNoCode;
    // In pieces of at most 32 bits, each stored before the next.
    for (int from = 0; from < c.length; from += 32) {
      const int piece = std::min(32, c.length - from);
      acc = acc << piece | code_bits(c, from, piece) >> (64 - piece);
      n += static_cast<unsigned>(piece);
      store(out, acc, n);
    }
  }
  acc_ = acc;
  nbits_ = n;
  used_ = static_cast<size_t>(out - out_.data());
}

void CodeWriter::put(const uint8_t* p, size_t n) {
  switch (longest_ <= kFastLength ? std::min(8, kFastLength / longest_) : 0) {
    case 8:
      put_short<8>(p, n);
      break;
    case 7:
      put_short<7>(p, n);
      break;
    case 6:
      put_short<6>(p, n);
      break;
    case 5:
      put_short<5>(p, n);
      break;
    case 4:
      put_short<4>(p, n);
      break;
    case 3:
      put_short<3>(p, n);
      break;
    case 2:
      put_short<2>(p, n);
      break;
    case 1:
      put_short<1>(p, n);
      break;
    default:
      put_long(p, n);
      break;
  }
}

std::span<const uint8_t> CodeWriter::drain() {
  const std::span<const uint8_t> out(out_.data(), used_);
  // The caller writes the bytes before the next put: restarting the count
  // now keeps them where they are until then.
  used_ = 0;
  return out;
}

void CodeWriter::finish() {
  if (nbits_ != 0) out_[used_++] = static_cast<uint8_t>(acc_ << (8 - nbits_));
  out_[used_++] = static_cast<uint8_t>(nbits_ != 0 ? nbits_ : 8);
  acc_ = 0;
  nbits_ = 0;
}

void Compressor::prepare(const Frequencies& frequencies) {
  frequencies_ = frequencies;
  total_ = 0;
  for (uint32_t f : frequencies) total_ += f;
  const CodeTree tree(frequencies);
  leaves_ = tree.leaves();
  lone_value_ = leaves_ == 1 ? static_cast<uint8_t>(tree.root()) : 0;
  if (leaves_ >= 2) writer_.prepare(tree);
}

Status Compressor::write_header(Output& out) const {
  uint8_t header[kMaxHeader];
  const size_t n = zup::write_header(frequencies_, header);
  return out.write(header, n) ? Status::ok : Status::write_failed;
}

Status Compressor::encode(Input& in, Output& out) {
  uint64_t seen = 0;
  uint8_t other = 0;
  const auto write = [&](std::span<const uint8_t> bytes) { return out.write(bytes.data(), bytes.size()); };
  for (;;) {
    const ptrdiff_t r = detail::read_block(in, in_.data(), kBlock);
    if (r < 0) return Status::read_failed;
    if (r == 0) break;
    seen += static_cast<uint64_t>(r);
    if (seen > total_) return Status::source_changed;
    const uint8_t* p = in_.data();
    size_t left = static_cast<size_t>(r);
    if (leaves_ <= 1) {
      // No code to write: the bytes only have to be the counted ones.
      for (size_t i = 0; i < left; ++i) other |= p[i] ^ lone_value_;
      if (other != 0) return Status::source_changed;
      continue;
    }
    while (left > 0) {
      if (writer_.room() < 1024 && !write(writer_.drain())) return Status::write_failed;
      const size_t take = std::min(left, writer_.room());
      writer_.put(p, take);
      p += take;
      left -= take;
    }
    if (writer_.met_value_without_code()) return Status::source_changed;
  }
  if (seen != total_) return Status::source_changed;
  if (leaves_ <= 1) {
    const uint8_t tail = 8;
    return out.write(&tail, 1) ? Status::ok : Status::write_failed;
  }
  writer_.finish();
  return write(writer_.drain()) ? Status::ok : Status::write_failed;
}

}  // namespace zup
