// The image is sent band by band (six rows each): for every colour present
// in the band, its six-bit column masks run-length coded, then a carriage
// return to the band's start for the next colour. The sixteen colours are
// defined before the data; raster attributes give square pixels and the
// size, and pixels left unset stay as they were (no background fill), so
// the last band of a height that is not a multiple of six covers nothing
// below the image.
#include "sixel.hpp"

#include <cstring>

#include "escapes.hpp"

namespace platform::term {
namespace {

char* put_run(char* p, char ch, int n) {
  if (n >= 4) {
    *p++ = '!';
    p = put_int(p, n);
    *p++ = ch;
    return p;
  }
  while (n-- > 0) *p++ = ch;
  return p;
}

// A channel of 0..255 as the percentage sixel colours are given in.
int percent(uint32_t v) { return static_cast<int>((v * 100 + 127) / 255); }

}  // namespace

void SixelEncoder::encode(const IndexedView& img, const std::array<uint32_t, 16>& palette, std::string& out) {
  const int w = img.width, h = img.height;
  if (w <= 0 || h <= 0) return;
  const size_t W = static_cast<size_t>(w);
  masks_.assign(16 * W, 0);

  // Room for the header and the colours, and then for the largest band:
  // every colour, every column its own character, plus its selection.
  const size_t band_max = 16 * (W + 8) + 8;
  size_t at = out.size();
  out.resize(at + 64 + 16 * 20 + band_max);
  char* p = out.data() + at;
  std::memcpy(p, "\x1bP0;1;0q\"1;1;", 13);
  p += 13;
  p = put_int(p, w);
  *p++ = ';';
  p = put_int(p, h);
  // All the colours first: xterm draws with a register defined inside the
  // data only from the next band on.
  for (int c = 0; c < 16; ++c) {
    const uint32_t rgb = palette[static_cast<size_t>(c)];
    *p++ = '#';
    p = put_int(p, c);
    *p++ = ';';
    *p++ = '2';
    *p++ = ';';
    p = put_int(p, percent((rgb >> 16) & 255));
    *p++ = ';';
    p = put_int(p, percent((rgb >> 8) & 255));
    *p++ = ';';
    p = put_int(p, percent(rgb & 255));
  }

  for (int y0 = 0; y0 < h; y0 += 6) {
    const int n = h - y0 < 6 ? h - y0 : 6;
    at = static_cast<size_t>(p - out.data());
    if (out.size() < at + band_max) out.resize(at + band_max + out.size() / 2);
    p = out.data() + at;

    bool seen[16] = {};
    for (int r = 0; r < n; ++r) {
      const uint8_t* row = img.pixels + static_cast<size_t>(y0 + r) * img.stride;
      const uint8_t bit = static_cast<uint8_t>(1u << r);
      for (size_t x = 0; x < W; ++x) {
        const unsigned c = row[x] & 15u;
        masks_[c * W + x] |= bit;
        seen[c] = true;
      }
    }
    if (y0 > 0) *p++ = '-';  // to the next band
    bool first = true;
    for (int c = 0; c < 16; ++c) {
      if (!seen[c]) continue;
      uint8_t* m = &masks_[static_cast<size_t>(c) * W];
      size_t end = W;
      while (end > 0 && m[end - 1] == 0) --end;
      if (!first) *p++ = '$';  // back to the band's start
      first = false;
      *p++ = '#';
      p = put_int(p, c);
      for (size_t x = 0; x < end;) {
        const uint8_t v = m[x];
        size_t j = x + 1;
        while (j < end && m[j] == v) ++j;
        p = put_run(p, static_cast<char>(63 + v), static_cast<int>(j - x));
        x = j;
      }
      std::memset(m, 0, end);
    }
  }
  *p++ = '\x1b';
  *p++ = '\\';
  out.resize(static_cast<size_t>(p - out.data()));
}

}  // namespace platform::term
