// Where the picture goes in the window and how its pixels are enlarged:
// whole-number zoom with the shape kept, an optional 4:3 monitor shape, and
// nearest-neighbour copying of only the source rows that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::window {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

/// Height the picture is shown at for each `src_w` columns: its own height,
/// or three quarters of its width on a 4:3 monitor.
int shown_height(int src_w, int src_h, bool aspect_4_3);

/// The largest whole-number zoom of the picture that fits the window,
/// centred; a window smaller than the picture gets a reduced picture of the
/// same shape.
Rect fit_picture(int win_w, int win_h, int src_w, int src_h, bool aspect_4_3);

/// Copies rows of a source picture into a rectangle of a bigger (or smaller)
/// one, each target pixel taking the source pixel it covers.
class Scaler {
 public:
  void configure(int src_w, int src_h, Rect dest);
  const Rect& dest() const { return dest_; }
  /// Target rows [first, last) showing source rows [row0, row1).
  void dest_rows(int row0, int row1, int& first, int& last) const;
  /// Copies source rows [row0, row1) to the target, OR-ing `or_mask` into
  /// every pixel (to set an alpha byte).
  void blit(const uint32_t* src, int src_pitch, int row0, int row1, uint32_t* dst, int dst_pitch,
            uint32_t or_mask) const;

 private:
  int src_w_ = 0, src_h_ = 0;
  Rect dest_;
  std::vector<int> xmap_;
};

}  // namespace platform::window
