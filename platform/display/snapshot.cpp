// PNG pictures of the screen (libpng): graphics at the mode's resolution
// through its palette, text in the 8x8 bitmap font of the graphics library.
#include "display/snapshot.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "core/machine.hpp"
#include "graphics/font_data.hpp"

namespace platform {

namespace {

// Turns the machine's screen into packed 24-bit RGB and writes such an image to a PNG file. The
// renderer takes the framebuffer path only in graphics mode with positive dimensions; anything
// else is drawn as text cells. Both paths store pixels row by row from the top, three bytes each
// with no row padding, and the writer relies on that layout.
void put_rgb(RgbImage& img, size_t pixel, Rgb c) {
  img.rgb[pixel * 3] = static_cast<uint8_t>(c >> 16);
  img.rgb[pixel * 3 + 1] = static_cast<uint8_t>(c >> 8);
  img.rgb[pixel * 3 + 2] = static_cast<uint8_t>(c);
}

}  // namespace

RgbImage render_screen(const Machine& m) {
  RgbImage img;
  if (m.mode == VideoMode::Graphics && m.fb.width > 0 && m.fb.height > 0) {
    // The framebuffer at its own resolution, through its palette.
    img.width = m.fb.width;
    img.height = m.fb.height;
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    // A pixel buffer shorter than width times height leaves the remaining pixels zero, which is
    // black; a longer one is cut off.
    size_t n = std::min(m.fb.pixels.size(), static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < n; ++i) put_rgb(img, i, m.fb.palette[m.fb.pixels[i] & 15]);
    return img;
  }
  // Text mode: the 80x25 cells in the 8x8 bitmap font, 640x200.
  img.width = kCols * 8;
  img.height = kRows * 8;
  img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const Cell& c = m.text.at(col, row);
      // With blinking enabled, attribute bit 7 is not part of the background: 0x9E gives
      // background 1, but 9 when blinking is off.
      int bg = m.blink_enabled ? (c.attr >> 4) & 7 : c.attr >> 4;
      for (int y = 0; y < 8; ++y) {
        uint8_t bits = gfx::kFont8x8[c.ch][y];
        for (int x = 0; x < 8; ++x) {
          // Bit 7 of a font row is its leftmost pixel.
          bool ink = (bits >> (7 - x)) & 1;
          put_rgb(img, static_cast<size_t>(row * 8 + y) * img.width + col * 8 + x,
                  kDosPalette[ink ? (c.attr & 15) : bg]);
        }
      }
    }
  return img;
}

bool write_png(const std::string& path, const RgbImage& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so a failure in any later png call also lands in
  // this cleanup. The null checks come first because png_jmpbuf needs a valid struct.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, const_cast<png_bytep>(image.rgb.data() + static_cast<size_t>(y) * image.width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a late write error still turns the result false.
  return std::fclose(f) == 0;
}

}  // namespace platform
