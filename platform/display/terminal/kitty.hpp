// The kitty graphics protocol (kitty, WezTerm, Konsole...): the picture as
// one image placed at the cursor, updated by replacing rectangles of it.
// Pixels go as raw RGB or as a PNG (libpng, four bits a pixel with the
// picture's palette, fast zlib level), base64 in chunks of 4096 characters
// as the protocol asks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image.hpp"

namespace platform::term {

enum class KittyFormat { Rgb, Png };

class KittyEncoder {
 public:
  explicit KittyEncoder(KittyFormat format = KittyFormat::Rgb) : format_(format) {}
  KittyFormat format() const { return format_; }

  /// Transmits `image` as image `id` and shows it (placement 1) with its
  /// top-left corner at the cursor; the cursor does not move and the
  /// terminal sends no reply.
  void show(const IndexedView& image, const std::array<uint32_t, 16>& palette, uint32_t id, std::string& out);
  /// Overwrites the rectangle of image `id` at (x, y) in its pixels with
  /// `image`; what shows it follows.
  void patch(const IndexedView& image, const std::array<uint32_t, 16>& palette, uint32_t id, int x, int y,
             std::string& out);
  /// Deletes image `id`, its placements and its data.
  static void remove(uint32_t id, std::string& out);

 private:
  void send(const IndexedView& image, const std::array<uint32_t, 16>& palette, const std::string& control,
            std::string& out);
  void png(const IndexedView& image, const std::array<uint32_t, 16>& palette);

  KittyFormat format_;
  std::string control_;
  std::vector<uint8_t> png_;
  std::vector<uint8_t> row_;
  std::string b64_;
};

/// Standard base64 (with padding) of `n` bytes, appended to `out`.
void append_base64(const uint8_t* data, size_t n, std::string& out);

}  // namespace platform::term
