// Graphics mode: the framebuffer reduced to sub-cell pixels and then to
// block-character cells. The reduction keeps the 4:3 picture, lets any
// colour win over the background so thin lines stay, and redoes only the
// rows whose pixels changed since the last frame.
#include <algorithm>
#include <cstring>

#include "renderer.hpp"

namespace platform::term {
namespace {

// floor(log2(n)) for a span of 1..8 pixels.
constexpr int kLevelOf[9] = {0, 0, 1, 1, 2, 2, 2, 2, 3};

constexpr char32_t kQuadrants[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                     U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

char32_t sextant(unsigned mask) {
  if (mask == 0) return U' ';
  if (mask == 63) return U'█';
  if (mask == 21) return U'▌';
  if (mask == 42) return U'▐';
  return 0x1FB00 + (mask - 1) - (mask > 21) - (mask > 42);
}

// dst[i] = max(dst[i], src[i]), sixteen bytes at a time.
void max_into(uint8_t* __restrict dst, const uint8_t* __restrict src, size_t n) {
  using V16 = uint8_t __attribute__((vector_size(16)));
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    V16 a, b;
    std::memcpy(&a, dst + i, 16);
    std::memcpy(&b, src + i, 16);
    a = a > b ? a : b;
    std::memcpy(dst + i, &a, 16);
  }
  for (; i < n; ++i) dst[i] = std::max(dst[i], src[i]);
}

// dst[i] = max(src[i], src[i + k]) for i < n - k; dst[i] = src[i] beyond.
void max_shift(uint8_t* __restrict dst, const uint8_t* __restrict src, size_t k, size_t n) {
  using V16 = uint8_t __attribute__((vector_size(16)));
  size_t i = 0;
  if (n > k) {
    for (; i + 16 <= n - k; i += 16) {
      V16 a, b;
      std::memcpy(&a, src + i, 16);
      std::memcpy(&b, src + i + k, 16);
      a = a > b ? a : b;
      std::memcpy(dst + i, &a, 16);
    }
    for (; i < n - k; ++i) dst[i] = std::max(src[i], src[i + k]);
  }
  for (; i < n; ++i) dst[i] = src[i];
}

// Index of the first and of the last byte where a and b differ (they are
// known to differ somewhere).
bool differ16(const uint8_t* a, const uint8_t* b) {
  using V16 = uint8_t __attribute__((vector_size(16)));
  V16 x, y;
  std::memcpy(&x, a, 16);
  std::memcpy(&y, b, 16);
  const auto ne = x != y;
  uint64_t h[2];
  std::memcpy(h, &ne, 16);
  return (h[0] | h[1]) != 0;
}

size_t first_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  while (i + 16 <= n && !differ16(a + i, b + i)) i += 16;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

size_t last_difference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = n;
  while (i >= 16 && !differ16(a + i - 16, b + i - 16)) i -= 16;
  while (i > 0 && a[i - 1] == b[i - 1]) --i;
  return i - 1;
}

void sub_cell_size(BlockMode m, int& sx, int& sy) {
  sx = m == BlockMode::Half ? 1 : 2;
  sy = m == BlockMode::Sextant ? 3 : 2;
}

}  // namespace

void Renderer::build_graphics(const Framebuffer& fb) {
  int sx, sy;
  sub_cell_size(options_.blocks, sx, sy);
  Scale& s = scale_;
  if (s.fb_w != fb.width || s.fb_h != fb.height || s.cols != cols_ || s.rows != rows_ || s.sx != sx ||
      s.sy != sy) {
    s.sx = sx;
    s.sy = sy;
    s.fb_w = fb.width;
    s.fb_h = fb.height;
    s.cols = cols_;
    s.rows = rows_;
    // A cell is about twice as tall as wide; the picture keeps the 4:3 of
    // the monitor whatever the mode's pixel count.
    if (cols_ * 3 <= rows_ * 8) {
      s.cells_w = cols_;
      s.cells_h = std::clamp((cols_ * 3 + 4) / 8, 1, rows_);
    } else {
      s.cells_h = rows_;
      s.cells_w = std::clamp((rows_ * 8 + 1) / 3, 1, cols_);
    }
    s.off_x = (cols_ - s.cells_w) / 2;
    s.sub_w = s.cells_w * sx;
    s.sub_h = s.cells_h * sy;
    s.col_start.resize(s.sub_w + 1);
    for (int c = 0; c <= s.sub_w; ++c)
      s.col_start[c] = static_cast<int>(static_cast<int64_t>(c) * fb.width / s.sub_w);
    s.max_span = 0;
    for (int c = 0; c < s.sub_w; ++c) s.max_span = std::max(s.max_span, s.col_start[c + 1] - s.col_start[c]);
    s.span_level_max = s.max_span >= 8 ? 3 : s.max_span >= 4 ? 2 : s.max_span >= 2 ? 1 : 0;
    s.col_of_x.resize(fb.width);
    for (int c = 0; c < s.sub_w; ++c)
      for (int x = s.col_start[c]; x < s.col_start[c + 1]; ++x) s.col_of_x[x] = c;
    s.row_start.resize(s.sub_h + 1);
    for (int r = 0; r <= s.sub_h; ++r)
      s.row_start[r] = static_cast<int>(static_cast<int64_t>(r) * fb.height / s.sub_h);
    prev_valid_ = false;
  }

  // Only what changed since the last frame is reduced again: for each row
  // of sub-cell pixels, the columns between the first and the last changed
  // pixel of its framebuffer rows. A program that draws a page piece by
  // piece is presented at about the cost of the pieces.
  const size_t w = static_cast<size_t>(fb.width);
  const uint8_t* px = fb.pixels.data();
  const bool upsampled = s.sub_w > fb.width || s.sub_h > fb.height;
  const bool all =
      !prev_valid_ || prev_palette_ != fb.palette || prev_px_.size() != fb.pixels.size() || upsampled;
  sub_cols_.assign(static_cast<size_t>(s.sub_h), all ? std::pair{0, s.sub_w} : std::pair{0, 0});
  if (all) {
    prev_px_.assign(fb.pixels.begin(), fb.pixels.end());
    prev_palette_ = fb.palette;
    prev_valid_ = true;
    sub_.assign(static_cast<size_t>(s.sub_w) * s.sub_h, 0);
    cells_.assign(static_cast<size_t>(s.cells_w) * s.cells_h, TermCell{});
  } else {
    for (int r = 0; r < s.sub_h; ++r) {
      size_t lo = w, hi = 0;
      for (int y = s.row_start[r]; y < s.row_start[r + 1]; ++y) {
        const uint8_t* a = px + static_cast<size_t>(y) * w;
        uint8_t* b = &prev_px_[static_cast<size_t>(y) * w];
        if (std::memcmp(a, b, w) == 0) continue;
        const size_t f = first_difference(a, b, w), l = last_difference(a, b, w);
        std::memcpy(b + f, a + f, l - f + 1);
        lo = std::min(lo, f);
        hi = std::max(hi, l + 1);
      }
      if (lo < hi) sub_cols_[r] = {s.col_of_x[lo], s.col_of_x[hi - 1] + 1};
    }
  }

  // Each sub-cell pixel shows the highest colour index among the pixels it
  // covers: any colour beats the background (index 0), so one-pixel lines
  // survive the reduction, and the rule is two byte-wise maxima (down the
  // rows, then across the columns) done sixteen bytes at a time.
  if (upsampled) {
    // More sub-cells than pixels: take the pixel under each.
    for (int r = 0; r < s.sub_h; ++r) {
      const uint8_t* row = px + static_cast<size_t>(static_cast<int64_t>(r) * fb.height / s.sub_h) * fb.width;
      for (int c = 0; c < s.sub_w; ++c)
        sub_[static_cast<size_t>(r) * s.sub_w + c] = row[static_cast<int64_t>(c) * fb.width / s.sub_w] & 15;
    }
  } else {
    colmax_.resize(w);
    levels_.resize(w * 3);
    for (int r = 0; r < s.sub_h; ++r) {
      const auto [c0, c1] = sub_cols_[r];
      if (c0 >= c1) continue;
      const size_t xa = static_cast<size_t>(s.col_start[c0]), n = static_cast<size_t>(s.col_start[c1]) - xa;
      uint8_t* cm = colmax_.data() + xa;
      std::memcpy(cm, px + static_cast<size_t>(s.row_start[r]) * w + xa, n);
      for (int y = s.row_start[r] + 1; y < s.row_start[r + 1]; ++y)
        max_into(cm, px + static_cast<size_t>(y) * w + xa, n);
      // Across: the maximum of a column range from a table of maxima over
      // 2, 4 and 8 pixels (two overlapping look-ups a range); the table is
      // right for every window inside [xa, xa + n).
      uint8_t* out = &sub_[static_cast<size_t>(r) * s.sub_w];
      if (s.max_span <= 8) {
        uint8_t* lv[4] = {colmax_.data(), &levels_[0], &levels_[w], &levels_[2 * w]};
        for (int l = 1; l <= s.span_level_max; ++l)
          max_shift(lv[l] + xa, lv[l - 1] + xa, size_t{1} << (l - 1), n);
        for (int c = c0; c < c1; ++c) {
          const int a = s.col_start[c], len = s.col_start[c + 1] - a, l = kLevelOf[len];
          const uint8_t* t = lv[l];
          out[c] = std::max(t[a], t[a + len - (1 << l)]) & 15;
        }
      } else {
        for (int c = c0; c < c1; ++c) {
          uint8_t m = 0;
          for (int x = s.col_start[c]; x < s.col_start[c + 1]; ++x) m = std::max(m, colmax_[x]);
          out[c] = m & 15;
        }
      }
    }
  }

  switch (options_.blocks) {
    case BlockMode::Half:
      build_cells<1, 2>(fb.palette, s.cells_w, s.cells_h, s.sub_w);
      break;
    case BlockMode::Quadrant:
      build_cells<2, 2>(fb.palette, s.cells_w, s.cells_h, s.sub_w);
      break;
    case BlockMode::Sextant:
      build_cells<2, 3>(fb.palette, s.cells_w, s.cells_h, s.sub_w);
      break;
  }
  for (int cy = 0; cy < s.cells_h; ++cy)
    std::copy_n(&cells_[static_cast<size_t>(cy) * s.cells_w], s.cells_w, &target(s.off_x, cy));
  used_rows_ = s.cells_h;
}

template <int SX, int SY>
void Renderer::build_cells(const std::array<Rgb, 16>& palette, int cells_w, int cells_h, int sub_w) {
  constexpr int n = SX * SY;
  uint8_t idx[n];
  for (int cy = 0; cy < cells_h; ++cy) {
    // The cells over the changed columns of any of its sub-cell rows.
    int c0 = sub_w, c1 = 0;
    for (int j = 0; j < SY; ++j) {
      const auto [a, b] = sub_cols_[static_cast<size_t>(cy) * SY + j];
      if (a < b) c0 = std::min(c0, a), c1 = std::max(c1, b);
    }
    if (c0 >= c1) continue;
    const int cx1 = std::min(cells_w, (c1 + SX - 1) / SX);
    const uint8_t* rows = &sub_[static_cast<size_t>(cy) * SY * sub_w];
    TermCell* d = &cells_[static_cast<size_t>(cy) * cells_w + c0 / SX];
    for (int cx = c0 / SX; cx < cx1; ++cx, ++d) {
      bool uniform = true;
      for (int j = 0; j < SY; ++j)
        for (int i = 0; i < SX; ++i) {
          idx[j * SX + i] = rows[j * sub_w + cx * SX + i];
          uniform &= idx[j * SX + i] == idx[0];
        }
      if (uniform) {  // most cells: one colour, no glyph
        d->glyph = U' ';
        d->fg = d->bg = palette[idx[0] & 15] & 0xFFFFFF;
        continue;
      }
      if constexpr (SX == 1) {
        d->glyph = U'▀';
        d->fg = palette[idx[0] & 15] & 0xFFFFFF;
        d->bg = palette[idx[1] & 15] & 0xFFFFFF;
        continue;
      } else {
        // The most frequent colour of the cell is its background (the
        // darker one on a tie), the next one its foreground; a third colour
        // goes to the nearer of the two.
        uint8_t ids[n];
        int count[n], m = 0;
        for (int i = 0; i < n; ++i) {
          int j = 0;
          while (j < m && ids[j] != idx[i]) ++j;
          if (j == m) ids[m] = idx[i], count[m++] = 0;
          ++count[j];
        }
        auto rgb = [&](int j) { return palette[ids[j] & 15] & 0xFFFFFF; };
        int b = 0;
        for (int j = 1; j < m; ++j)
          if (count[j] > count[b] || (count[j] == count[b] && rgb(j) < rgb(b))) b = j;
        int f = b == 0 ? 1 : 0;
        for (int j = f + 1; j < m; ++j)
          if (j != b && (count[j] > count[f] || (count[j] == count[f] && rgb(j) < rgb(f)))) f = j;
        const uint32_t bg = rgb(b), fg = rgb(f);
        unsigned mask = 0;
        for (int i = 0; i < n; ++i) {
          if (idx[i] == ids[f])
            mask |= 1u << i;
          else if (m > 2 && idx[i] != ids[b]) {
            const uint32_t v = palette[idx[i] & 15] & 0xFFFFFF;
            if (rgb_distance2(v, fg) < rgb_distance2(v, bg)) mask |= 1u << i;
          }
        }
        d->fg = fg;
        d->bg = bg;
        d->glyph = SY == 2 ? kQuadrants[mask & 15] : sextant(mask & 63);
      }
    }
  }
}

}  // namespace platform::term
