// Pictures of the screen: graphics at the mode's resolution through its
// palette, text in the 8x16 code page 437 font (640x400). No library: the
// PNG files are png_file.cpp's.
#include "picture/snapshot.hpp"

#include <algorithm>

#include "picture/text_render.hpp"

namespace platform {

namespace {

void put_rgb(RgbImage& img, size_t pixel, Rgb c) {
  img.rgb[pixel * 3] = static_cast<uint8_t>(c >> 16);
  img.rgb[pixel * 3 + 1] = static_cast<uint8_t>(c >> 8);
  img.rgb[pixel * 3 + 2] = static_cast<uint8_t>(c);
}

}  // namespace

RgbImage render_screen(const Frame& f) {
  RgbImage img;
  const Framebuffer& fb = *f.fb;
  if (f.mode == VideoMode::Graphics && fb.width > 0 && fb.height > 0) {
    // The framebuffer at its own resolution, through its palette.
    img.width = fb.width;
    img.height = fb.height;
    img.rgb.resize(static_cast<size_t>(img.width) * img.height * 3);
    size_t n = std::min(fb.pixels.size(), static_cast<size_t>(img.width) * img.height);
    for (size_t i = 0; i < n; ++i) put_rgb(img, i, fb.palette[fb.pixels[i] & 15]);
    return img;
  }
  // Text mode: the 8x16 renderer the window uses, blinking text and the
  // cursor on, so a picture here and the window show the same pixels.
  return render_text_image(*f.text, f.blink_enabled);
}

}  // namespace platform
