// The fuzz targets' input read as a stream of choices: a byte, a 16-bit or
// a 32-bit value at a time; past its end it reads zeros, so every input,
// however short, means something.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t word() {
    const unsigned lo = byte();
    return static_cast<uint16_t>(lo | byte() << 8);
  }
  uint32_t dword() {
    const uint32_t lo = word();
    return lo | static_cast<uint32_t>(word()) << 16;
  }
  bool done() const { return pos_ >= size_; }
  /// What is left, whole.
  const uint8_t* rest(size_t& n) {
    n = size_ - pos_;
    const uint8_t* p = data_ + pos_;
    pos_ = size_;
    return p;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
