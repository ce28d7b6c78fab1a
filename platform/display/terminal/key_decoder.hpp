// Terminal input bytes to DOS key codes. Pure: no I/O and no clock of its
// own; the caller passes the arrival time so that a lone ESC can be told
// from the start of an escape sequence. Understands the xterm, VT220, rxvt
// and Linux console forms of the cursor and function keys, and UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::term {

/// A decoded key: 1..255 is a plain code (code page 437); 0x100 | scan is an
/// extended key, which reaches the keyboard queue as 0 followed by the scan
/// code (KeyQueue::push_key).
using Key = int;

/// How long a lone ESC waits for the rest of a sequence by default.
constexpr uint64_t kEscTimeoutUs = 25000;

class KeyDecoder {
 public:
  explicit KeyDecoder(uint64_t esc_timeout_us = kEscTimeoutUs) : timeout_us_(esc_timeout_us) {}

  /// Decodes `n` bytes that arrived at `now_us`, appending whole keys to `out`.
  /// An incomplete sequence is kept for the next call.
  void feed(const uint8_t* data, size_t n, uint64_t now_us, std::vector<Key>& out);

  /// True while an incomplete sequence waits for more bytes.
  bool pending() const { return len_ > 0; }
  /// The instant at which the pending bytes are given up (valid while pending()).
  uint64_t deadline_us() const { return started_us_ + timeout_us_; }

  /// Resolves a pending sequence whose time is up at `now_us`: a lone ESC
  /// becomes 27, ESC and an unfinished sequence become 27 and the keys typed
  /// after it; an unfinished UTF-8 character or application string (ESC _)
  /// is dropped.
  void expire(uint64_t now_us, std::vector<Key>& out);

 private:
  enum class Kind { None, Esc, Utf8, Apc };
  void byte(uint8_t b, std::vector<Key>& out);
  void start_escape_body(uint8_t b, std::vector<Key>& out);
  void flush_as_typed(std::vector<Key>& out);
  void finish_sequence(std::vector<Key>& out);
  void plain(uint8_t b, std::vector<Key>& out);

  static constexpr size_t kMaxSeq = 32;
  uint64_t timeout_us_;
  uint64_t started_us_ = 0;
  Kind kind_ = Kind::None;
  uint8_t seq_[kMaxSeq] = {};
  size_t len_ = 0;
  size_t utf8_need_ = 0;  // total length of the UTF-8 character being collected
  bool apc_esc_ = false;  // inside an APC string, the last byte was ESC
};

}  // namespace platform::term
