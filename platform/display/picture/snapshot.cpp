// PNG pictures of the screen (libpng): graphics at the mode's resolution
// through its palette, text in the 8x16 code page 437 font (640x400).
#include "picture/snapshot.hpp"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "core/machine.hpp"
#include "picture/text_render.hpp"

namespace platform {

namespace {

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
    size_t n = std::min(m.fb.pixels.size(), static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < n; ++i) put_rgb(img, i, m.fb.palette[m.fb.pixels[i] & 15]);
    return img;
  }
  // Text mode: the 8x16 renderer the window uses, blinking text and the
  // cursor on, so a picture here and the window show the same pixels.
  return render_text_image(m.text, m.blink_enabled);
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
