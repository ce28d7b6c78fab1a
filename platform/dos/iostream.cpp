// cin's integers, read with scanf's own integer reader so that the two
// agree on every input: 40000 into a 16-bit int gives -25536, as "%d" does.
#include "dos/iostream.hpp"

#include <cstdio>
#include <limits>

#include "scan_source.hpp"

namespace dos {

Istream cin;

namespace {

class StreambufSource : public fmt::ScanSource {
 public:
  explicit StreambufSource(std::streambuf* b) : b_(b) {}
  int get() override {
    const int c = b_->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      ended_ = true;
      return EOF;
    }
    ++count;
    return c;
  }
  // The character itself goes back: the console's buffer has no get area
  // to step back into, only a put-back of a given character.
  void unget(int c) override {
    if (c == EOF) return;
    b_->sputbackc(static_cast<char>(c));
    --count;
  }
  bool ended() const { return ended_; }

 private:
  std::streambuf* b_;
  bool ended_ = false;
};

// Reads one integer; on failure the value stays as it was and failbit is
// set, as the old streams did.
template <class T>
void extract(std::istream& in, T& v, bool wide) {
  std::istream::sentry ok(in);
  if (!ok) return;
  StreambufSource src(in.rdbuf());
  uint32_t value;
  std::ios::iostate state = std::ios::goodbit;
  if (fmt::read_integer(src, 10, 0x7FFFFFFF, value)) {
    v = wide ? static_cast<T>(value) : static_cast<T>(static_cast<uint16_t>(value));
  } else {
    state |= std::ios::failbit;
  }
  if (src.ended()) state |= std::ios::eofbit;
  in.setstate(state);
}

}  // namespace

Istream& Istream::operator>>(int16_t& v) {
  extract(*this, v, false);
  return *this;
}
Istream& Istream::operator>>(uint16_t& v) {
  extract(*this, v, false);
  return *this;
}
Istream& Istream::operator>>(int32_t& v) {
  extract(*this, v, true);
  return *this;
}
Istream& Istream::operator>>(uint32_t& v) {
  extract(*this, v, true);
  return *this;
}

void Istream::recover() {
  const bool ended = eof();
  clear();
  if (!ended) ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace dos
