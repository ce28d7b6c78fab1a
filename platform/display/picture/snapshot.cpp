// Pictures of the screen: graphics at the mode's resolution through its
// palette, text in the 8x16 code page 437 font (640x400).
#include "picture/snapshot.hpp"

#include <algorithm>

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

}  // namespace platform
