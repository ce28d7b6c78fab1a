// The page both graphics benchmarks draw: a title-screen spiral of about 600
// segments, the boxed title in triplex and the invitation in the bitmap font.
#pragma once

#include <cmath>

#include "dos/graphics.hpp"

inline void typical_page(int k) {
  using namespace dos;
  cleardevice();
  setcolor(1 + k % 15);
  moveto(320, 240);
  for (int i = 1; i <= 600; ++i) {
    double a = i * (97.3 + k) * 0.017453292519943295, r = i * 0.9;
    lineto(static_cast<int>(320 + r * std::sin(a)), static_cast<int>(240 + r * std::cos(a)));
  }
  setfillstyle(SOLID_FILL, 1 + k % 15);
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
  bar(50, 200, 590, 280);
  settextjustify(CENTER_TEXT, BOTTOM_TEXT);
  outtextxy(320, 235, "MAGIRO DE C/C++ Versi\xA2n 1.0");
  settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
  outtextxy(320, 479, "Pulsa cualquier tecla pasa ir a magiro (no vale bot\xA2n del rat\xA2n)");
}
