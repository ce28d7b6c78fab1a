// The buffer of a C++ file stream over a descriptor that the platform has
// opened itself (core/host_file.hpp), so that the stream reads and writes
// the very file whose type was looked at. Reads and writes may alternate
// (fstream): what was read ahead is given back before a write or a seek.
#pragma once

#include <streambuf>

namespace dos::detail {

class DescriptorBuf final : public std::streambuf {
 public:
  explicit DescriptorBuf(int fd);
  ~DescriptorBuf() override;
  DescriptorBuf(const DescriptorBuf&) = delete;
  DescriptorBuf& operator=(const DescriptorBuf&) = delete;
  /// Writes what waits and closes the descriptor; false if either failed.
  bool close();

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  bool write_out();
  bool give_back_read_ahead();

  int fd_;
  char in_[4096];
  char out_[4096];
};

}  // namespace dos::detail
