#include "descriptor_buf.hpp"

#include <unistd.h>

#include <cerrno>

namespace dos::detail {

DescriptorBuf::DescriptorBuf(int fd) : fd_(fd) {
  setg(in_, in_, in_);
  setp(out_, out_ + sizeof out_);
}

DescriptorBuf::~DescriptorBuf() { close(); }

bool DescriptorBuf::close() {
  if (fd_ < 0) return true;
  const bool written = write_out();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return written && closed;
}

bool DescriptorBuf::write_out() {
  const char* p = pbase();
  while (p < pptr()) {
    const ssize_t n = ::write(fd_, p, static_cast<size_t>(pptr() - p));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      setp(out_, out_ + sizeof out_);
      return false;
    }
    p += n;
  }
  setp(out_, out_ + sizeof out_);
  return true;
}

// The descriptor stands where the stream's reader does, not past what was
// read ahead (a device that cannot seek keeps what it gave).
bool DescriptorBuf::give_back_read_ahead() {
  const off_t ahead = egptr() - gptr();
  setg(in_, in_, in_);
  return ahead == 0 || ::lseek(fd_, -ahead, SEEK_CUR) >= 0 || errno == ESPIPE;
}

DescriptorBuf::int_type DescriptorBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd_ < 0 || !write_out()) return traits_type::eof();
  for (;;) {
    const ssize_t n = ::read(fd_, in_, sizeof in_);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return traits_type::eof();
    setg(in_, in_, in_ + n);
    return traits_type::to_int_type(*gptr());
  }
}

DescriptorBuf::int_type DescriptorBuf::overflow(int_type c) {
  if (fd_ < 0 || !give_back_read_ahead() || !write_out()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorBuf::sync() {
  if (fd_ < 0) return -1;
  return write_out() && give_back_read_ahead() ? 0 : -1;
}

DescriptorBuf::pos_type DescriptorBuf::seekoff(off_type off, std::ios_base::seekdir dir,
                                               std::ios_base::openmode) {
  if (sync() != 0) return pos_type(off_type(-1));
  const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
  return at < 0 ? pos_type(off_type(-1)) : pos_type(static_cast<off_type>(at));
}

DescriptorBuf::pos_type DescriptorBuf::seekpos(pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace dos::detail
