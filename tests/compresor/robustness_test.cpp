// Damaged compressed files: every cut, every byte changed, random changes
// and random data behind valid tables go through the fuzz target, which
// aborts on an unbounded output or a failed round trip; the sanitizer
// build catches any read or write outside the data.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "zup/zup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

void run(const Bytes& file) { LLVMFuzzerTestOneInput(file.data(), file.size()); }

std::vector<Bytes> samples() {
  std::mt19937 rng(99);
  std::vector<Bytes> sources;
  for (std::string_view s : {"aab", "abracadabra", "aaaaaaaa", "", "ab"})
    sources.emplace_back(s.begin(), s.end());
  Bytes text, random, all;
  for (int i = 0; i < 1500; ++i) text.push_back(uint8_t("el arbol de codigos\r\n"[rng() % 21]));
  for (int i = 0; i < 700; ++i) random.push_back(uint8_t(rng()));
  for (int v = 0; v < 256; ++v) all.push_back(uint8_t(v));
  sources.push_back(text);
  sources.push_back(random);
  sources.push_back(all);
  std::vector<Bytes> files;
  for (const Bytes& s : sources) {
    Bytes f;
    EXPECT_EQ(zup::compress(s, f), zup::Status::ok);
    files.push_back(f);
  }
  // A table whose sums wrap into a chain: codes of about 250 bits.
  Bytes chain = {'Z', 'U', 'P', 255};
  for (int v = 0; v < 256; ++v) {
    const uint32_t f = v < 2 ? 1 : 0xFFFFFFFF;
    chain.insert(chain.end(),
                 {uint8_t(v), 0, uint8_t(f), uint8_t(f >> 8), uint8_t(f >> 16), uint8_t(f >> 24)});
  }
  for (int i = 0; i < 300; ++i) chain.push_back(uint8_t(rng() | 0xF0));
  chain.push_back(5);
  files.push_back(chain);
  return files;
}

TEST(Robustness, EveryCutOfEachSample) {
  for (const Bytes& f : samples())
    for (size_t n = 0; n <= f.size(); ++n) run(Bytes(f.begin(), f.begin() + ptrdiff_t(n)));
}

TEST(Robustness, EveryByteChangedOfEachSample) {
  for (const Bytes& f : samples()) {
    // The long tables: their ends whole, one byte in seven of the middle.
    for (size_t i = 0; i < f.size(); ++i) {
      if (f.size() > 300 && i >= 64 && i + 64 < f.size() && i % 7 != 0) continue;
      for (uint8_t change : {0x01, 0x80, 0xFF}) {
        Bytes g = f;
        g[i] ^= change;
        run(g);
      }
    }
  }
}

TEST(Robustness, RandomChangesAndRandomData) {
  std::mt19937 rng(2024);
  const std::vector<Bytes> files = samples();
  for (int k = 0; k < 3000; ++k) {
    Bytes g = files[rng() % files.size()];
    const int changes = 1 + int(rng() % 8);
    for (int c = 0; c < changes && !g.empty(); ++c) {
      switch (rng() % 3) {
        case 0:
          g[rng() % g.size()] = uint8_t(rng());
          break;
        case 1:
          g.erase(g.begin() + ptrdiff_t(rng() % g.size()));
          break;
        default:
          g.insert(g.begin() + ptrdiff_t(rng() % (g.size() + 1)), uint8_t(rng()));
          break;
      }
    }
    run(g);
  }
  for (int k = 0; k < 500; ++k) {
    // A valid-looking start: signature, any count byte, then random bytes.
    Bytes g = {'Z', 'U', 'P', uint8_t(rng())};
    const size_t n = rng() % 2000;
    for (size_t i = 0; i < n; ++i) g.push_back(uint8_t(rng()));
    run(g);
  }
}

}  // namespace
