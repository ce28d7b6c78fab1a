// PNG pictures of the screen (libpng).
#include "display/snapshot.hpp"

#include <png.h>

#include <cstdio>

#include "core/machine.hpp"

namespace platform {

RgbImage render_screen(const Machine& m) {
  RgbImage img;
  if (m.mode == VideoMode::Graphics && m.fb.width > 0) {
    img.width = m.fb.width;
    img.height = m.fb.height;
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    for (size_t i = 0; i < m.fb.pixels.size(); ++i) {
      Rgb c = m.fb.palette[m.fb.pixels[i] & 15];
      img.rgb[i * 3] = static_cast<uint8_t>(c >> 16);
      img.rgb[i * 3 + 1] = static_cast<uint8_t>(c >> 8);
      img.rgb[i * 3 + 2] = static_cast<uint8_t>(c);
    }
    return img;
  }
  // Text mode until the font renderer lands: each cell as its background,
  // with a bar of the foreground colour where a glyph stands.
  img.width = kCols * 8;
  img.height = kRows * 16;
  img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const Cell& c = m.text.at(x / 8, y / 16);
      bool ink = c.ch != ' ' && c.ch != 0 && (y % 16) >= 4 && (y % 16) < 12 && (x % 8) >= 1 && (x % 8) < 7;
      Rgb col = kDosPalette[ink ? (c.attr & 15) : ((c.attr >> 4) & 7)];
      size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
      img.rgb[i] = static_cast<uint8_t>(col >> 16);
      img.rgb[i + 1] = static_cast<uint8_t>(col >> 8);
      img.rgb[i + 2] = static_cast<uint8_t>(col);
    }
  return img;
}

bool write_png(const std::string& path, const RgbImage& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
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
  return std::fclose(f) == 0;
}

}  // namespace platform
