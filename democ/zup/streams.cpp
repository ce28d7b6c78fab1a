// The inputs and outputs over stdio streams and memory, and the in-memory
// shortcuts.
#include <algorithm>
#include <memory>
#include <new>

#include "internal.hpp"

namespace zup {

// A short count is passed on as it is, and only zero bytes with the error flag set become -1, so
// bytes read before a failure still reach the caller.
ptrdiff_t FileInput::read(uint8_t* buffer, size_t n) {
  const size_t r = std::fread(buffer, 1, n, f_);
  // A folder opens for reading: its first read fails, and that is an error,
  // not an empty file.
  if (r == 0 && std::ferror(f_)) return -1;
  return static_cast<ptrdiff_t>(r);
}

bool FileOutput::write(const uint8_t* data, size_t n) { return std::fwrite(data, 1, n, f_) == n; }

ptrdiff_t MemoryInput::read(uint8_t* buffer, size_t n) {
  // With 10 bytes left and a chunk of 4, calls for 8 return 4, 4, 2 and then 0, the end.
  const size_t k = std::min({n, chunk_, data_.size()});
  std::copy_n(data_.data(), k, buffer);
  data_ = data_.subspan(k);
  return static_cast<ptrdiff_t>(k);
}

bool MemoryOutput::write(const uint8_t* data, size_t n) {
  // The size test comes first because the subtraction would wrap if the vector already held more
  // than the limit. Bytes present beforehand count too.
  if (out_.size() > limit_ || n > limit_ - out_.size()) return false;
  out_.insert(out_.end(), data, data + n);
  return true;
}

std::unique_ptr<Compressor> make_compressor() {
  return std::unique_ptr<Compressor>(new (std::nothrow) Compressor);
}

std::unique_ptr<Decompressor> make_decompressor() {
  return std::unique_ptr<Decompressor>(new (std::nothrow) Decompressor);
}

Status compress(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  auto c = std::make_unique<Compressor>();
  Frequencies frequencies;
  MemoryInput counting(data);
  if (const Status s = c->count(counting, frequencies); s != Status::ok) return s;
  c->prepare(frequencies);
  MemoryOutput sink(out);
  if (const Status s = c->write_header(sink); s != Status::ok) return s;
  // count() used up the first input, so the coding pass needs a fresh view of the same bytes.
  MemoryInput coding(data);
  return c->encode(coding, sink);
}

Status decompress(std::span<const uint8_t> data, std::vector<uint8_t>& out, size_t limit) {
  auto d = std::make_unique<Decompressor>();
  Frequencies frequencies;
  MemoryInput in(data);
  if (const Status s = d->read_header(in, frequencies); s != Status::ok) return s;
  MemoryOutput sink(out, limit);
  // Decoding carries on in the same input, after the header.
  return d->decode(in, sink);
}

}  // namespace zup
