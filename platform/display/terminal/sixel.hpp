// Sixel images of an indexed picture of at most 16 colours, for the
// terminals that show them (xterm as a VT340, mlterm, foot, WezTerm,
// Konsole...). The palette is the picture's own, so no colour quantisation is
// needed: each band of six rows is sent colour by colour, run-length coded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image.hpp"

namespace platform::term {

class SixelEncoder {
 public:
  /// Appends one sixel image (DCS q ... ST) of `image`, colours from
  /// `palette` (0xRRGGBB). Square pixels; pixels are drawn exactly where the
  /// image has them, so an image drawn over an older one replaces it.
  void encode(const IndexedView& image, const std::array<uint32_t, 16>& palette, std::string& out);

 private:
  std::vector<uint8_t> masks_;  // per colour, per column: the band's six bits
};

}  // namespace platform::term
