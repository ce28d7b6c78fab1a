// The C++ streams of the lesson programs, on the console. cin reads the
// data model's integers as scanf does (an int16_t as %d, so 40000 gives
// -25536; an int32_t as %ld), and refuses an integer the model has not (a
// 64-bit one); everything else is the standard extraction.
// The file streams take code page 437 names and know "con".
#pragma once

#include <cstdint>
#include <fstream>
#include <iostream>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <type_traits>
#include <utility>

namespace dos {

/// Standard input with the DOS integers. Shares std::cin's buffer (and so
/// the C streams' input), once the console is routed.
class Istream : public std::istream {
 public:
  Istream() : std::istream(nullptr) {}
  Istream& operator>>(int16_t& v);
  Istream& operator>>(uint16_t& v);
  Istream& operator>>(int32_t& v);
  Istream& operator>>(uint32_t& v);
  /// Everything else as std::istream reads it, but an integer: one of 16 or
  /// 32 bits that is none of the four above (a 32-bit host's long) is read
  /// as the model's of its size, so that cin and printf agree on it; a wider
  /// one has no place in the model and is refused.
  template <class T>
  Istream& operator>>(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char> &&
                  !std::is_same_v<U, signed char> && !std::is_same_v<U, unsigned char>) {
      static_assert(sizeof(U) == 2 || sizeof(U) == 4,
                    "cin: the DOS data model has no integer of this size (int16_t, int32_t and "
                    "their unsigned forms are its int and long)");
      using Model =
          std::conditional_t<sizeof(U) == 2, std::conditional_t<std::is_signed_v<U>, int16_t, uint16_t>,
                             std::conditional_t<std::is_signed_v<U>, int32_t, uint32_t>>;
      Model m{};
      if (*this >> m) v = static_cast<U>(m);
    } else {
      static_cast<std::istream&>(*this) >> std::forward<T>(v);
    }
    return *this;
  }
  /// Makes the stream ready for a question asked again after a failed read:
  /// the state is cleared and, after unreadable text, the rest of its line is
  /// dropped. After an end of file nothing is dropped, so the next read waits
  /// for new keys.
  void recover();
};

extern Istream cin;
inline std::ostream& cout = std::cout;
inline std::ostream& cerr = std::cerr;

namespace detail {
class DescriptorBuf;

/// The buffer behind a file stream: a host file, or the console for "con".
class FileBuffers {
 protected:
  FileBuffers();
  ~FileBuffers();
  std::streambuf* open_buffer(const char* name, std::ios::openmode mode);
  bool is_open_buffer() const { return console_ != nullptr || file_ != nullptr; }
  bool close_buffer();
  std::unique_ptr<DescriptorBuf> file_;
  std::unique_ptr<std::streambuf> console_;
};
}  // namespace detail

template <class Base, std::ios::openmode kDefault>
class basic_file_stream : private detail::FileBuffers, public Base {
 public:
  basic_file_stream() : Base(nullptr) {}
  explicit basic_file_stream(const char* name, std::ios::openmode mode = kDefault) : Base(nullptr) {
    open(name, mode);
  }
  void open(const char* name, std::ios::openmode mode = kDefault) {
    std::streambuf* b = open_buffer(name, mode | kDefault);
    this->rdbuf(b);  // also clears the state
    if (!b) this->setstate(std::ios::failbit);
  }
  bool is_open() const { return is_open_buffer(); }
  void close() {
    if (!close_buffer()) this->setstate(std::ios::failbit);
  }
};

using ifstream = basic_file_stream<std::istream, std::ios::in>;
using ofstream = basic_file_stream<std::ostream, std::ios::out>;
using fstream = basic_file_stream<std::iostream, std::ios::in | std::ios::out>;

}  // namespace dos
