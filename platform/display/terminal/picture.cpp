// Graphics mode: the framebuffer reduced to block-character cells of two
// colours each. The reduction keeps the 4:3 picture and redoes only the
// rows whose pixels changed since the last frame. A sub-cell pixel stands
// for its least frequent colour (a stroke drawn over something else); a cell
// takes the two colours that most of its sub-cell pixels stand for, and the
// one of fewer pixels (the stroke) shows where its share of a sub-cell pixel
// is at least half its largest share in the cell. So a stroke of any colour
// one pixel thin stays visible, whatever the colour behind it, and wider
// strokes keep their shape instead of spreading.
#include <algorithm>
#include <cstring>

#include "renderer.hpp"

namespace platform::term {
namespace {

constexpr char32_t kQuadrants[16] = {U' ', U'▘', U'▝', U'▀', U'▖', U'▌', U'▞', U'▛',
                                     U'▗', U'▚', U'▐', U'▜', U'▄', U'▙', U'▟', U'█'};

char32_t sextant(unsigned mask) {
  if (mask == 0) return U' ';
  if (mask == 63) return U'█';
  if (mask == 21) return U'▌';
  if (mask == 42) return U'▐';
  return 0x1FB00 + (mask - 1) - (mask > 21) - (mask > 42);
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;

// A bit 7 in each byte of x that is zero (exactly, with no false ones).
uint64_t zero_bytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); }
// How many bytes zero_bytes marked (no popcount instruction needed).
int marked(uint64_t m) { return static_cast<int>(((m >> 7) * kOnes) >> 56); }

// Adds up to eight pixels at p to a sub-cell pixel's colour counts and
// colour set; eight bytes can be read at p (the caller checks). A span
// holds one or two colours almost always: those are counted a word at a
// time, the rest pixel by pixel.
inline void count_span8(const uint8_t* p, int n, uint32_t* counts, uint16_t& colors) {
  const uint8_t first = p[0];
  uint64_t v;
  std::memcpy(&v, p, 8);
  if (n < 8) {  // the bytes past n repeat the first pixel
    const uint64_t keep = (1ull << (8 * n)) - 1;
    v = (v & keep) | (first * kOnes & ~keep);
  }
  // Without branches for the common cases: the first pixel's colour, and the
  // colour of the first pixel that differs (none: the first again, counted 0).
  const uint64_t same = zero_bytes(v ^ (first * kOnes));
  const uint64_t rest = ~same & 0x8080808080808080ull;
  const uint8_t second = static_cast<uint8_t>(v >> (__builtin_ctzll(rest | 1ull << 63) - 7));
  const int n_first = marked(same) - (8 - n);
  const int n_second = rest ? marked(zero_bytes(v ^ (second * kOnes))) : 0;
  counts[first & 15] += static_cast<uint32_t>(n_first);
  counts[second & 15] += static_cast<uint32_t>(n_second);
  unsigned seen = colors | 1u << (first & 15) | (rest ? 1u << (second & 15) : 0u);
  if (n_first + n_second != n) {  // a third colour: the rest pixel by pixel
    for (int x = 0; x < n; ++x)
      if (p[x] != first && p[x] != second) {
        ++counts[p[x] & 15];
        seen |= 1u << (p[x] & 15);
      }
  }
  colors = static_cast<uint16_t>(seen);
}

// Any n; `end` is the end of the framebuffer.
void count_span(const uint8_t* p, int n, const uint8_t* end, uint32_t* counts, uint16_t& colors) {
  for (; n > 8; p += 8, n -= 8) count_span8(p, 8, counts, colors);
  if (n <= 0) return;
  if (end - p >= 8) return count_span8(p, n, counts, colors);
  uint8_t last[8] = {};  // the framebuffer's last pixels
  std::memcpy(last, p, static_cast<size_t>(n));
  count_span8(last, n, counts, colors);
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
    counts_.assign(static_cast<size_t>(s.sub_w) * s.sub_h * 16, 0);
    colors_.assign(static_cast<size_t>(s.sub_w) * s.sub_h, 0);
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

  // The colour counts of each sub-cell pixel that changed.
  const uint8_t* const px_end = px + fb.pixels.size();
  for (int r = 0; r < s.sub_h; ++r) {
    const auto [c0, c1] = sub_cols_[r];
    if (c0 >= c1) continue;
    const size_t first = static_cast<size_t>(r) * s.sub_w + c0;
    uint32_t* counts = &counts_[first * 16];
    uint16_t* colors = &colors_[first];
    std::fill(counts, counts + static_cast<size_t>(c1 - c0) * 16, 0);
    std::fill(colors, colors + (c1 - c0), 0);
    if (upsampled) {
      // More sub-cells than pixels: each takes the pixel under it.
      const uint8_t* row = px + static_cast<size_t>(static_cast<int64_t>(r) * fb.height / s.sub_h) * w;
      for (int c = c0; c < c1; ++c) {
        const int p = row[static_cast<int64_t>(c) * fb.width / s.sub_w] & 15;
        counts[(c - c0) * 16 + p] = 1;
        colors[c - c0] = static_cast<uint16_t>(1u << p);
      }
      continue;
    }
    for (int y = s.row_start[r]; y < s.row_start[r + 1]; ++y) {
      const uint8_t* row = px + static_cast<size_t>(y) * w;
      for (int c = c0; c < c1; ++c)
        count_span(row + s.col_start[c], s.col_start[c + 1] - s.col_start[c], px_end, counts + (c - c0) * 16,
                   colors[c - c0]);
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
  auto rgb = [&](int color) { return palette[color & 15] & 0xFFFFFF; };
  for (int cy = 0; cy < cells_h; ++cy) {
    // The cells over the changed columns of any of its sub-cell rows.
    int c0 = sub_w, c1 = 0;
    for (int j = 0; j < SY; ++j) {
      const auto [a, b] = sub_cols_[static_cast<size_t>(cy) * SY + j];
      if (a < b) c0 = std::min(c0, a), c1 = std::max(c1, b);
    }
    if (c0 >= c1) continue;
    const int cx1 = std::min(cells_w, (c1 + SX - 1) / SX);
    TermCell* d = &cells_[static_cast<size_t>(cy) * cells_w + c0 / SX];
    for (int cx = c0 / SX; cx < cx1; ++cx, ++d) {
      // The cell's sub-cell pixels, left to right, top to bottom.
      const uint32_t* sub[n];
      uint16_t colors[n];
      unsigned all = 0;
      for (int j = 0; j < SY; ++j)
        for (int i = 0; i < SX; ++i) {
          const size_t at = (static_cast<size_t>(cy) * SY + j) * sub_w + cx * SX + i;
          sub[j * SX + i] = &counts_[at * 16];
          colors[j * SX + i] = colors_[at];
          all |= colors_[at];
        }
      if ((all & (all - 1)) == 0) {  // most cells: one colour, no glyph
        d->glyph = U' ';
        d->fg = d->bg = rgb(all ? __builtin_ctz(all) : 0);
        continue;
      }
      uint32_t total[16];
      for (unsigned bits = all; bits; bits &= bits - 1) {
        const int k = __builtin_ctz(bits);
        total[k] = 0;
        for (int i = 0; i < n; ++i) total[k] += sub[i][k];
      }
      // What each sub-cell pixel stands for: its least frequent colour, so a
      // stroke drawn over something else is what it shows.
      int rep[n], votes[16] = {};
      for (int i = 0; i < n; ++i) {
        int r = -1;
        for (unsigned bits = colors[i]; bits; bits &= bits - 1) {
          const int k = __builtin_ctz(bits);
          if (r < 0 || sub[i][k] < sub[i][r]) r = k;
        }
        rep[i] = r < 0 ? 0 : r;
        ++votes[rep[i]];
      }
      // The two colours: those most sub-cell pixels stand for (more pixels
      // first on a tie); with one, the colour of most other pixels.
      auto better = [&](int k, int than) {
        return than < 0 || votes[k] > votes[than] || (votes[k] == votes[than] && total[k] > total[than]);
      };
      int a = -1, b = -1;
      for (unsigned bits = all; bits; bits &= bits - 1) {
        const int k = __builtin_ctz(bits);
        if (!votes[k]) continue;
        if (better(k, a)) {
          b = a;
          a = k;
        } else if (better(k, b)) {
          b = k;
        }
      }
      if (b < 0)
        for (unsigned bits = all; bits; bits &= bits - 1) {
          const int k = __builtin_ctz(bits);
          if (k != a && (b < 0 || total[k] > total[b])) b = k;
        }
      // The one of fewer pixels is the stroke (the glyph's colour), the other
      // the ground.
      const int fg = total[b] <= total[a] ? b : a, bg = fg == a ? b : a;
      float share[n], most = 0;
      for (int i = 0; i < n; ++i) {
        const uint32_t both = sub[i][fg] + sub[i][bg];
        if (both)
          share[i] = static_cast<float>(sub[i][fg]) / static_cast<float>(both);
        else  // only other colours: the nearer of the two
          share[i] = rgb_distance2(rgb(rep[i]), rgb(fg)) < rgb_distance2(rgb(rep[i]), rgb(bg)) ? 1.0f : 0.0f;
        most = std::max(most, share[i]);
      }
      // A sub-cell pixel is the stroke where its share is at least half the
      // largest: a thin stroke keeps its sub-cell pixel, a thick one its
      // shape.
      unsigned mask = 0;
      for (int i = 0; i < n; ++i)
        if (share[i] > 0 && 2 * share[i] >= most) mask |= 1u << i;
      const uint32_t fg_rgb = rgb(fg), bg_rgb = rgb(bg);
      if constexpr (SX == 1) {
        // Half blocks: the upper half in the glyph's colour.
        const uint32_t top = mask & 1 ? fg_rgb : bg_rgb, bottom = mask & 2 ? fg_rgb : bg_rgb;
        d->glyph = top == bottom ? U' ' : U'▀';
        d->fg = top;
        d->bg = bottom;
      } else {
        d->fg = fg_rgb;
        d->bg = bg_rgb;
        d->glyph = SY == 2 ? kQuadrants[mask & 15] : sextant(mask & 63);
      }
    }
  }
}

}  // namespace platform::term
