// Helpers shared by the library's sources, not part of its interface.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "zup/zup.hpp"

namespace zup::detail {

/// Reads into `buffer` until it holds `n` bytes or the input ends: the byte
/// count, or -1 when the input failed.
inline ptrdiff_t read_block(Input& in, uint8_t* buffer, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ptrdiff_t r = in.read(buffer + got, n - got);
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ptrdiff_t>(got);
}

inline uint64_t to_big_endian(uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
  return v;
}

inline void store_be64(uint8_t* out, uint64_t v) {
  v = to_big_endian(v);
  std::memcpy(out, &v, 8);
}

inline uint64_t load_be64(const uint8_t* in) {
  uint64_t v;
  std::memcpy(&v, in, 8);
  return to_big_endian(v);
}

}  // namespace zup::detail
