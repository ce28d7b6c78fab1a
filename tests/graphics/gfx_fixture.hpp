// A graphics screen started on the default adapter for each test, and small
// readers of the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/machine.hpp"
#include "dos/graphics.hpp"
#include "graphics/adapter.hpp"

namespace gfx_test {

inline const platform::Framebuffer& fb() { return platform::machine().fb(); }

inline uint8_t px(int x, int y) { return fb().pixels[static_cast<size_t>(y) * fb().width + x]; }

inline int count(uint8_t color) {
  int n = 0;
  for (uint8_t p : fb().pixels) n += p == color;
  return n;
}

inline int lit() { return static_cast<int>(fb().pixels.size()) - count(0); }

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
/// Bounding box of the pixels that are not colour 0.
inline Box ink_box() {
  Box b;
  for (int y = 0; y < fb().height; ++y)
    for (int x = 0; x < fb().width; ++x)
      if (px(x, y)) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
  return b;
}

/// Starts graphics on the adapter named as MAGIRO_GRAPHICS would name it.
inline int start(const char* adapter = nullptr) {
  platform::gfx::install_hardware(platform::gfx::parse_hardware(adapter ? adapter : ""));
  int gd = dos::DETECT, gm = 0;
  dos::initgraph(&gd, &gm, "");
  return dos::graphresult();
}

class Gfx : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(start(), dos::grOk); }
  void TearDown() override {
    dos::closegraph();
    platform::gfx::install_hardware(platform::gfx::Hardware{});
  }
};

}  // namespace gfx_test
