// Graphics mode as a picture, for terminals that show images (sixel, the
// kitty graphics protocol): the indexed pixels the encoders read, where the
// picture goes on the terminal's cell grid, and the scaling that puts the
// framebuffer there. Pure: no terminal, no clock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::term {

/// Palette indices, one byte a pixel (only the low four bits count), rows
/// `stride` bytes apart: the framebuffer itself, or a part of it.
struct IndexedView {
  const uint8_t* pixels = nullptr;
  size_t stride = 0;
  int width = 0;
  int height = 0;
  /// The rectangle at (x, y) of size w x h (inside this view).
  IndexedView part(int x, int y, int w, int h) const {
    return IndexedView{pixels + static_cast<size_t>(y) * stride + x, stride, w, h};
  }
};

/// Where the picture of a framebuffer goes: its size in pixels, the cell of
/// its top-left corner and the cells it covers, and how it was scaled.
struct PicturePlacement {
  int width = 0, height = 0;  // the picture sent, in the terminal's pixels
  int col = 0, row = 0;       // its top-left cell
  int cols = 0, rows = 0;     // cells covered (the last ones perhaps in part)
  int scale = 1;              // whole-number enlargement (1 when reduced)
  bool reduced = false;       // smaller than the framebuffer: strokes kept by reduce_picture
  bool operator==(const PicturePlacement&) const = default;
};

/// The program's screen takes the top-left 80x25 cells: the picture is the
/// framebuffer enlarged by the largest whole number that fits there,
/// centred (to whole cells). When even one picture pixel a framebuffer pixel
/// does not fit (640x480 on cells of 8x16 is 640x400), the terminal's rows
/// below and columns beside that screen are used, as many as it has; only
/// when the whole terminal is too small is the picture reduced to fit it.
PicturePlacement place_picture(int fb_w, int fb_h, int term_cols, int term_rows, int cell_w, int cell_h);

/// The part of the picture that shows framebuffer pixels [y0, y1) rows and
/// [x0, x1) columns (rounded outwards to whole picture pixels).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
PixelRect picture_rect(const PicturePlacement& p, int fb_w, int fb_h, const PixelRect& fb_rect);

/// The framebuffer rows [f0, f1) that picture rows [y0, y1) are made from.
void framebuffer_rows(const PicturePlacement& p, int fb_h, int y0, int y1, int& f0, int& f1);

/// Fills `rect` of the picture (`dst`, p.width wide) from the framebuffer:
/// enlarged pixels are copied; when reduced, each picture pixel stands for
/// the least frequent colour among the framebuffer pixels it covers, so a
/// stroke one pixel thin drawn over something else stays visible.
void scale_picture(const IndexedView& fb, const PicturePlacement& p, const PixelRect& rect, uint8_t* dst);

}  // namespace platform::term
