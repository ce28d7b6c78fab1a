// The ZUP library against zlib's Huffman-only coder, one operation per run,
// so that the driver (bench_compresor.py) can take each one's peak memory:
//
//   zup_bench gen text|binary FILE MIB     writes the benchmark's data
//   zup_bench zup-c|zup-d|zlib-c|zlib-d IN OUT
//
// An operation prints its seconds (files opened to files closed) and, for
// zup-c, the longest code.
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "zup/zup.hpp"

namespace {

// Sizes both the input and the output buffer of `zlib_run`: 128 * 1024 = 131072 bytes each.
constexpr size_t kChunk = 128 * 1024;  // the library's block, for zlib too

// Messages go to stderr, so stdout holds just the `name=value` result lines. `[[noreturn]]` lets
// callers go on without a branch for the failed case.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "zup_bench: %s\n", what);
  std::exit(1);
}

// Never returns null: a file that cannot be opened ends the process with its name as the message.
FILE* open(const char* name, const char* mode) {
  FILE* f = std::fopen(name, mode);
  if (!f) fail(name);
  return f;
}

// English-like text: words of a Zipf-distributed vocabulary, sentences
// with capitals and punctuation, lines of at most 72 characters.
void generate_text(FILE* out, size_t bytes) {
  static const char* const kWords[] = {
      "the",     "of",        "and",     "to",          "a",         "in",         "is",         "that",
      "for",     "it",        "as",      "was",         "with",      "be",         "by",         "on",
      "not",     "he",        "this",    "are",         "or",        "his",        "from",       "at",
      "which",   "but",       "have",    "an",          "had",       "they",       "you",        "were",
      "their",   "one",       "all",     "we",          "can",       "her",        "has",        "there",
      "been",    "if",        "more",    "when",        "will",      "would",      "who",        "so",
      "no",      "time",      "people",  "year",        "way",       "day",        "man",        "thing",
      "woman",   "life",      "child",   "world",       "school",    "state",      "family",     "student",
      "group",   "country",   "problem", "hand",        "part",      "place",      "case",       "week",
      "company", "system",    "program", "question",    "work",      "government", "number",     "night",
      "point",   "home",      "water",   "room",        "mother",    "area",       "money",      "story",
      "fact",    "month",     "lot",     "right",       "study",     "book",       "eye",        "job",
      "word",    "business",  "issue",   "side",        "kind",      "head",       "house",      "service",
      "friend",  "father",    "power",   "hour",        "game",      "line",       "end",        "member",
      "law",     "car",       "city",    "community",   "name",      "president",  "team",       "minute",
      "idea",    "kid",       "body",    "information", "back",      "parent",     "face",       "others",
      "level",   "office",    "door",    "health",      "person",    "art",        "war",        "history",
      "party",   "result",    "change",  "morning",     "reason",    "research",   "girl",       "guy",
      "moment",  "air",       "teacher", "force",       "education", "file",       "compressed", "tree",
      "code",    "frequency", "table",   "byte",        "bit",       "list",       "reader",     "writer",
      "format",  "course"};
  const size_t n = std::size(kWords);
  std::vector<double> weight(n);
  // Weight falls with the position in the list: 1 for "the", 0.5 for "of", about 0.33 for "and".
  // Reordering `kWords` therefore changes the byte statistics of the generated text.
  for (size_t i = 0; i < n; ++i) weight[i] = 1.0 / double(i + 1);
  // A fixed seed makes repeated runs of one build produce the same text, so timings and sizes can
  // be compared.
  std::mt19937 rng(1992);
  std::discrete_distribution<size_t> word(weight.begin(), weight.end());
  std::uniform_int_distribution<int> sentence(4, 18), comma(0, 9);
  std::string text, line;
  size_t written = 0;
  while (written < bytes) {
    const int words = sentence(rng);
    for (int w = 0; w < words; ++w) {
      std::string token = kWords[word(rng)];
      if (w == 0) token[0] = char(std::toupper(token[0]));
      // The last word closes the sentence, with "?" about once in ten and "." otherwise; any other
      // word takes a comma about once in ten.
      if (w + 1 == words)
        token += comma(rng) == 0 ? "?" : ".";
      else if (comma(rng) == 0)
        token += ",";
      // The 1 is the space that would join the token to the line. With 66 characters in the line,
      // a 5-character token still fits (72) and a 6-character one starts a new line.
      if (line.size() + token.size() + 1 > 72) {
        text += line + "\n";
        line.clear();
      }
      line += line.empty() ? token : " " + token;
    }
    // Text is written in batches of just over 1 MiB. The unfinished `line` is not part of the
    // batch and carries over into the next one.
    if (text.size() > (1 << 20)) {
      // The last batch is cut to what is still owed, so the file has exactly `bytes` bytes even if
      // that splits a word.
      const size_t k = std::min(text.size(), bytes - written);
      std::fwrite(text.data(), 1, k, out);
      written += k;
      text.clear();
    }
  }
}

// Skewed binary: small values far more often than large ones (a geometric
// law), with every value present now and then, so rare values get long codes.
void generate_binary(FILE* out, size_t bytes) {
  std::mt19937 rng(1993);
  std::geometric_distribution<int> small(0.08);
  std::uniform_int_distribution<int> any(0, 255), rare(0, 99999);
  std::vector<uint8_t> block(1 << 20);
  for (size_t written = 0; written < bytes;) {
    // About one byte in 100000 is drawn evenly from 0 to 255; the rest follow the geometric law,
    // with a mean of 11.5. The clamp to 255 keeps a larger draw from wrapping round to a small
    // value.
    for (uint8_t& b : block) b = uint8_t(rare(rng) == 0 ? any(rng) : std::min(small(rng), 255));
    const size_t k = std::min(block.size(), bytes - written);
    std::fwrite(block.data(), 1, k, out);
    written += k;
  }
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Works in two passes: one counts the byte frequencies the code is prepared from, the other
// encodes. The input must therefore be seekable, not a pipe.
void zup_compress(FILE* in, FILE* out) {
  auto c = std::make_unique<zup::Compressor>();
  zup::FileInput input(in);
  zup::FileOutput output(out);
  zup::Frequencies f;
  if (c->count(input, f) != zup::Status::ok) fail("count");
  c->prepare(f);
  // Counting has consumed the file, so it goes back to the start for `encode` to read the same
  // bytes.
  std::rewind(in);
  // `||` fixes the order: the header goes out first, and `encode` runs only if that succeeded.
  if (c->write_header(output) != zup::Status::ok || c->encode(input, output) != zup::Status::ok)
    fail("encode");
  std::printf("longest_code=%d\n", c->longest_code());
}

// One pass is enough: `decode` continues on the same input from where `read_header` stopped.
void zup_decompress(FILE* in, FILE* out) {
  auto d = std::make_unique<zup::Decompressor>();
  zup::FileInput input(in);
  zup::FileOutput output(out);
  zup::Frequencies f;
  if (d->read_header(input, f) != zup::Status::ok || d->decode(input, output) != zup::Status::ok)
    fail("decode");
}

void zlib_run(FILE* in, FILE* out, bool compress) {
  // The zeroed struct selects zlib's default allocators and gives `inflateInit2` the empty input
  // it expects to find.
  z_stream z{};
  // `Z_HUFFMAN_ONLY` turns off string matching, leaving entropy coding alone, which is what makes
  // the comparison with ZUP fair.
  const int init = compress ? deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY)
                            : inflateInit2(&z, 15);
  if (init != Z_OK) fail("zlib init");
  std::vector<uint8_t> ib(kChunk), ob(kChunk);
  int r = Z_OK;
  bool end = false;
  while (r != Z_STREAM_END) {
    if (z.avail_in == 0 && !end) {
      z.avail_in = unsigned(std::fread(ib.data(), 1, kChunk, in));
      z.next_in = ib.data();
      // Only a read of zero bytes marks the end, so a short last block is still processed as
      // ordinary input.
      end = z.avail_in == 0;
    }
    z.next_out = ob.data();
    z.avail_out = unsigned(kChunk);
    // Once input has ended, `Z_FINISH` is repeated with a fresh output buffer until zlib reports
    // `Z_STREAM_END`. An empty input goes straight to this and still yields a valid stream.
    r = compress ? deflate(&z, end ? Z_FINISH : Z_NO_FLUSH) : inflate(&z, Z_NO_FLUSH);
    // `Z_BUF_ERROR` is not fatal: it means this call could make no progress, and the next turn
    // brings new input or output space.
    if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) fail("zlib");
    std::fwrite(ob.data(), 1, kChunk - z.avail_out, out);
    // With input exhausted and nothing produced, `inflate` can never reach the end of the stream;
    // without this check the loop would spin forever.
    if (!compress && end && r != Z_STREAM_END && z.avail_out == kChunk) fail("zlib: truncated stream");
  }
  compress ? deflateEnd(&z) : inflateEnd(&z);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "gen") {
    FILE* out = open(argv[3], "wb");
    // MIB to bytes: 64 << 20 is 67108864.
    const size_t bytes = size_t(std::atol(argv[4])) << 20;
    std::string_view(argv[2]) == "text" ? generate_text(out, bytes) : generate_binary(out, bytes);
    return std::fclose(out) == 0 ? 0 : 1;
  }
  if (argc != 4) fail("usage: zup_bench gen text|binary FILE MIB | zup-c|zup-d|zlib-c|zlib-d IN OUT");
  const std::string_view op = argv[1];
  const auto t0 = std::chrono::steady_clock::now();
  FILE* in = open(argv[2], "rb");
  FILE* out = open(argv[3], "wb");
  if (op == "zup-c")
    zup_compress(in, out);
  else if (op == "zup-d")
    zup_decompress(in, out);
  else if (op == "zlib-c" || op == "zlib-d")
    zlib_run(in, out, op == "zlib-c");
  else
    fail("unknown operation");
  // `fclose` flushes what stdio still buffers, so that write falls inside the measured time and
  // its failure is reported.
  if (std::fclose(in) != 0 || std::fclose(out) != 0) fail("close");
  std::printf("seconds=%.6f\n", seconds_since(t0));
  return 0;
}
