// The parser of the terminal's replies to the start-up queries: it never
// invents a byte (what it hands on as keys is the input less whole
// replies, in order), its numbers stay bounded, and the choice made from
// the replies is the same however the bytes are split over reads.
//
// Input: the first byte seeds how the rest is split; the rest is what the
// terminal sends. Corpus: corpus/replies/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image_choice.hpp"
#include "probe.hpp"

namespace {

using namespace platform::term;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

bool subsequence(std::string_view part, std::string_view whole) {
  size_t i = 0;
  for (char c : whole)
    if (i < part.size() && part[i] == c) ++i;
  return i == part.size();
}

// The choice when the bytes arrive in pieces of the sizes `next_size` gives.
template <class NextSize>
std::string choose(const uint8_t* bytes, size_t n, NextSize next_size, Graphics& graphics) {
  platform::TerminalSettings settings;
  settings.term = "xterm-256color";
  ImageChoice choice;
  choice.begin(settings, 80, 25, 0, 0, 0);
  std::string keys;
  for (size_t at = 0; at < n;) {
    size_t k = next_size();
    if (k > n - at) k = n - at;
    choice.input(bytes + at, k, 1000, keys);
    at += k;
  }
  choice.expire(~uint64_t{0}, keys);
  graphics = choice.graphics();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Replies are short; the choice gives up on a flood, which is covered by
  // its own limit.
  if (size == 0 || size > 2048) return 0;
  uint32_t seed = data[0] * 2654435761u + 1;
  const uint8_t* bytes = data + 1;
  const size_t n = size - 1;
  const std::string_view all(reinterpret_cast<const char*>(bytes), n);

  const ReplyScan scan = scan_replies(all);
  if (!subsequence(scan.keys, all)) fail("the keys are not the input less its replies");
  const TerminalReplies& r = scan.replies;
  for (int v : {r.cell_w, r.cell_h, r.text_w, r.text_h})
    if (v < 0 || v >= 100000) fail("a size out of bounds");
  if ((r.sixel || r.kitty) && !r.answered && r.sixel) fail("sixel without the device attributes");

  Graphics whole, single, pieces;
  const std::string k1 = choose(
      bytes, n, [&] { return n; }, whole);
  const std::string k2 = choose(
      bytes, n, [] { return size_t{1}; }, single);
  const std::string k3 = choose(
      bytes, n,
      [&] {
        seed = seed * 1103515245u + 12345u;
        return size_t{1} + (seed >> 16) % 9;
      },
      pieces);
  if (k1 != scan.keys) fail("the choice's keys differ from the parser's");
  if (k1 != k2 || k1 != k3 || whole != single || whole != pieces)
    fail("the choice depends on how the bytes were split");
  return 0;
}
