// Raw RGB has three bytes a pixel, so each pixel is exactly four base64
// characters: the picture is encoded by copying a four-character word per
// pixel from a table of its colours, with no RGB buffer in between. A PNG
// is written by libpng into memory and then base64-coded. Either is then
// cut into the protocol's chunks.
#include "kitty.hpp"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace platform::term {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The protocol's largest chunk of payload, in base64 characters.
constexpr size_t kChunk = 4096;

void base64_triple(const uint8_t* s, char* d) {
  const uint32_t v = static_cast<uint32_t>(s[0]) << 16 | static_cast<uint32_t>(s[1]) << 8 | s[2];
  d[0] = kAlphabet[(v >> 18) & 63];
  d[1] = kAlphabet[(v >> 12) & 63];
  d[2] = kAlphabet[(v >> 6) & 63];
  d[3] = kAlphabet[v & 63];
}

void append_int(std::string& out, long v) { out += std::to_string(v); }

// The payload `b64` (base64 already) as chunks: the control data on the
// first, only the "more" flag on the others.
void chunks(const std::string& control, const char* b64, size_t n, std::string& out) {
  out.reserve(out.size() + n + (n / kChunk + 1) * 16 + control.size());
  size_t at = 0;
  do {
    const size_t len = n - at < kChunk ? n - at : kChunk;
    const bool more = at + len < n;
    out += "\x1b_G";
    if (at == 0) {
      out += control;
      if (more) out += ",m=1";
    } else {
      out += more ? "m=1" : "m=0";
    }
    out += ';';
    out.append(b64 + at, len);
    out += "\x1b\\";
    at += len;
  } while (at < n);
}

void png_append(png_structp png, png_bytep data, png_size_t n) {
  auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  v->insert(v->end(), data, data + n);
}
void png_flush(png_structp) {}

}  // namespace

void append_base64(const uint8_t* data, size_t n, std::string& out) {
  const size_t at = out.size();
  out.resize(at + (n + 2) / 3 * 4);
  char* d = out.data() + at;
  size_t i = 0;
  for (; i + 3 <= n; i += 3, d += 4) base64_triple(data + i, d);
  if (i < n) {
    uint8_t last[3] = {data[i], i + 1 < n ? data[i + 1] : uint8_t{0}, 0};
    base64_triple(last, d);
    d[3] = '=';
    if (i + 1 == n) d[2] = '=';
  }
}

void KittyEncoder::png(const IndexedView& img, const std::array<uint32_t, 16>& palette) {
  png_.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    png_.clear();
    return;
  }
  png_set_write_fn(png, &png_, png_append, png_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i)
    colours[i] = png_color{static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                           static_cast<png_byte>(palette[i])};
  png_set_PLTE(png, info, colours, 16);
  // A picture of few colours: no filter, the fastest zlib level, runs.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  row_.resize(static_cast<size_t>(img.width + 1) / 2);
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* src = img.pixels + static_cast<size_t>(y) * img.stride;
    for (int x = 0; x + 1 < img.width; x += 2)
      row_[static_cast<size_t>(x / 2)] = static_cast<uint8_t>((src[x] & 15) << 4 | (src[x + 1] & 15));
    if (img.width & 1) row_.back() = static_cast<uint8_t>((src[img.width - 1] & 15) << 4);
    png_write_row(png, row_.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void KittyEncoder::send(const IndexedView& img, const std::array<uint32_t, 16>& palette,
                        const std::string& control, std::string& out) {
  if (format_ == KittyFormat::Png) {
    png(img, palette);
    b64_.clear();
    append_base64(png_.data(), png_.size(), b64_);
    chunks(control + ",f=100", b64_.data(), b64_.size(), out);
    return;
  }
  // Raw RGB: a pixel's three bytes are four base64 characters of its own.
  char words[16][4];
  for (int c = 0; c < 16; ++c) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(palette[c] >> 16), static_cast<uint8_t>(palette[c] >> 8),
                            static_cast<uint8_t>(palette[c])};
    base64_triple(rgb, words[c]);
  }
  b64_.resize(static_cast<size_t>(img.width) * img.height * 4);
  char* d = b64_.data();
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* row = img.pixels + static_cast<size_t>(y) * img.stride;
    for (int x = 0; x < img.width; ++x, d += 4) std::memcpy(d, words[row[x] & 15], 4);
  }
  chunks(control + ",f=24,s=" + std::to_string(img.width) + ",v=" + std::to_string(img.height), b64_.data(),
         b64_.size(), out);
}

void KittyEncoder::show(const IndexedView& img, const std::array<uint32_t, 16>& palette, uint32_t id,
                        std::string& out) {
  if (img.width <= 0 || img.height <= 0) return;
  control_ = "a=T,q=2,C=1,p=1,i=";
  append_int(control_, id);
  send(img, palette, control_, out);
}

void KittyEncoder::patch(const IndexedView& img, const std::array<uint32_t, 16>& palette, uint32_t id, int x,
                         int y, std::string& out) {
  if (img.width <= 0 || img.height <= 0) return;
  // Frame 1 is the image itself; X=1 replaces its pixels instead of
  // blending over them.
  control_ = "a=f,r=1,X=1,q=2,i=";
  append_int(control_, id);
  control_ += ",x=";
  append_int(control_, x);
  control_ += ",y=";
  append_int(control_, y);
  send(img, palette, control_, out);
}

void KittyEncoder::remove(uint32_t id, std::string& out) {
  out += "\x1b_Ga=d,d=I,q=2,i=";
  append_int(out, id);
  out += "\x1b\\";
}

}  // namespace platform::term
