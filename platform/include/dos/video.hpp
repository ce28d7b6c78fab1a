// The text screen's video memory, reached as the old programs reached it:
// through far pointers to segment B800h (colour adapters) or B000h
// (Hercules). A byte stored in the screen's 4000 bytes changes that cell's
// character (even offsets) or attribute (odd offsets) at once, without
// moving the cursor and without scrolling.
#pragma once

#include <cstdint>

namespace dos {

/// Segments where the adapters keep their text screen.
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;

/// One byte of video memory, as a far pointer designates it.
class video_byte {
 public:
  /// Stores the low 8 bits of `value`.
  video_byte& operator=(int value);
  video_byte& operator=(const video_byte& other) { return *this = static_cast<int>(other.value()); }
  operator uint8_t() const { return value(); }

 private:
  friend class far_ptr;
  explicit video_byte(uint32_t linear) : linear_(linear) {}
  uint8_t value() const;
  uint32_t linear_;
};

/// A real-mode far pointer (segment:offset) into video memory. Arithmetic
/// moves the offset only, which wraps at 64 KB as a far pointer's does. The
/// text page of the adapter present (B000h on Hercules, else B800h) is the
/// machine's text screen; elsewhere in video memory stores are lost and reads
/// give 0. Any address outside video memory ends the run as a fault.
class far_ptr {
 public:
  constexpr far_ptr() = default;
  constexpr far_ptr(uint16_t segment, uint16_t offset) : segment_(segment), offset_(offset) {}
  constexpr uint16_t segment() const { return segment_; }
  constexpr uint16_t offset() const { return offset_; }

  constexpr far_ptr operator+(int32_t n) const {
    return far_ptr(segment_, static_cast<uint16_t>(offset_ + static_cast<uint32_t>(n)));
  }
  constexpr far_ptr operator-(int32_t n) const {
    return *this + static_cast<int32_t>(0u - static_cast<uint32_t>(n));
  }
  constexpr far_ptr& operator+=(int32_t n) { return *this = *this + n; }
  constexpr far_ptr& operator++() { return *this += 1; }
  constexpr far_ptr operator++(int) {
    far_ptr before = *this;
    *this += 1;
    return before;
  }
  video_byte operator*() const { return video_byte(linear()); }
  video_byte operator[](int32_t n) const { return *(*this + n); }
  constexpr bool operator==(const far_ptr&) const = default;

 private:
  constexpr uint32_t linear() const { return static_cast<uint32_t>(segment_) * 16u + offset_; }
  uint16_t segment_ = 0;
  uint16_t offset_ = 0;
};

/// The far pointer to `offset` in `segment`.
constexpr far_ptr MK_FP(uint16_t segment, uint16_t offset) { return far_ptr(segment, offset); }

}  // namespace dos
