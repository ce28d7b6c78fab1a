// Pictures of the screen as PNG files: the graphics framebuffer at its own
// resolution, or the text screen drawn with the 8x16 code page 437 font.
// The picture is made without any library (snapshot.cpp); only the PNG
// writer needs libpng (png_file.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/display.hpp"

namespace platform {

/// An RGB picture, 3 bytes a pixel, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

/// What `frame` shows, as a picture.
RgbImage render_screen(const Frame& frame);
/// Writes an RGB picture as PNG; false on failure (errno tells why when the
/// file could not be created).
bool write_png(const std::string& path, const RgbImage& image);

}  // namespace platform
