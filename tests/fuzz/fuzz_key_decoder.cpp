// The terminal's key decoder: the same keys however the bytes are split
// over reads (arriving within the ESC timeout), and only valid keys.
//
// Input: the first byte seeds how the rest is split; the rest is what the
// terminal sends. Corpus: corpus/key_decoder/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "key_decoder.hpp"

namespace {

using platform::term::Key;
using platform::term::KeyDecoder;

// All the keys of `bytes` fed in pieces of the sizes `next_size` gives, at
// one instant, then whatever is pending resolved when its time is up.
template <class NextSize>
std::vector<Key> decode(const uint8_t* bytes, size_t n, NextSize next_size) {
  KeyDecoder d;
  std::vector<Key> keys;
  for (size_t at = 0; at < n;) {
    size_t k = next_size();
    if (k > n - at) k = n - at;
    d.feed(bytes + at, k, 1000, keys);
    at += k;
  }
  if (d.pending()) d.expire(d.deadline_us(), keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint32_t seed = data[0] * 2654435761u + 1;
  const uint8_t* bytes = data + 1;
  const size_t n = size - 1;
  const std::vector<Key> whole = decode(bytes, n, [&] { return n; });
  const std::vector<Key> single = decode(bytes, n, [] { return size_t{1}; });
  const std::vector<Key> pieces = decode(bytes, n, [&] {
    seed = seed * 1103515245u + 12345u;
    return size_t{1} + (seed >> 16) % 7;
  });
  if (whole != single || whole != pieces) {
    std::fprintf(stderr, "the keys depend on how the %zu bytes were split (%zu, %zu, %zu keys)\n", n,
                 whole.size(), single.size(), pieces.size());
    std::abort();
  }
  for (Key k : whole)
    if (k < 1 || (k > 255 && (k & ~0xFF) != 0x100)) {
      std::fprintf(stderr, "an invalid key %d\n", k);
      std::abort();
    }
  return 0;
}
