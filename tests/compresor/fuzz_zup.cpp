// The fuzz target of the ZUP reader (and of the writer's round trip). Built
// with libFuzzer when clang is there (README.md); the robustness test runs
// the same entry over damaged files in every build.
#include <cstdlib>
#include <memory>
#include <vector>

#include "zup/zup.hpp"

namespace {

// Counts what a reader writes and refuses past a limit, so the one-value
// form's up to 4 GiB of copies end early instead of filling memory.
class Discard final : public zup::Output {
 public:
  bool write(const uint8_t*, size_t n) override {
    if (n > kLimit - written) return false;
    written += n;
    return true;
  }
  static constexpr size_t kLimit = 64 << 20;
  size_t written = 0;
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* reader = new zup::Decompressor;
  zup::MemoryInput in({data, size});
  zup::Frequencies frequencies;
  Discard out;
  const zup::Status header = reader->read_header(in, frequencies);
  if (header == zup::Status::ok) {
    const zup::Status s = reader->decode(in, out);
    // Every decoded byte takes at least one data bit, but for the one-value
    // form, whose table and tail byte end the file.
    if (s == zup::Status::ok && out.written > 8 * size) check(size == 4 + 6 * (size_t{data[3]} + 1) + 1);
  } else {
    check(out.written == 0);
  }

  // The same bytes as a source come back unchanged.
  static auto* writer = new zup::Compressor;
  std::vector<uint8_t> packed, back;
  zup::MemoryInput counting({data, size}), coding({data, size});
  zup::MemoryOutput to_packed(packed);
  check(writer->count(counting, frequencies) == zup::Status::ok);
  writer->prepare(frequencies);
  check(writer->write_header(to_packed) == zup::Status::ok);
  check(writer->encode(coding, to_packed) == zup::Status::ok);
  zup::MemoryInput from_packed(packed);
  zup::MemoryOutput to_back(back);
  check(reader->read_header(from_packed, frequencies) == zup::Status::ok);
  check(reader->decode(from_packed, to_back) == zup::Status::ok);
  check(back == std::vector<uint8_t>(data, data + size));
  return 0;
}
