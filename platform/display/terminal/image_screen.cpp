// A change is found row by row (the first and last differing pixel of each
// framebuffer row), gathered per row of cells, and rows of cells that change
// one after another are sent as one rectangle of whole cells: a sixel image
// can only be placed at a cell, and whole cells are what the terminal
// replaces. A sixel picture never reaches the terminal's last row, where
// drawing an image would scroll the screen.
#include "image_screen.hpp"

#include <algorithm>
#include <cstring>

#include "escapes.hpp"

namespace platform::term {

void ImageScreen::set_geometry(int cols, int rows, int cell_w, int cell_h) {
  if (cols == cols_ && rows == rows_ && cell_w == cell_w_ && cell_h == cell_h_) return;
  cols_ = cols;
  rows_ = rows;
  cell_w_ = cell_w;
  cell_h_ = cell_h;
  valid_ = false;
}

IndexedView ImageScreen::picture() const {
  if (placement_.scale == 1 && !placement_.reduced)
    return IndexedView{fb_->pixels.data(), static_cast<size_t>(fb_w_), fb_w_, fb_h_};
  return IndexedView{pic_.data(), static_cast<size_t>(placement_.width), placement_.width, placement_.height};
}

void ImageScreen::render(const Framebuffer& fb, std::string& out) {
  fb_ = &fb;
  last_rects_ = 0;
  const int usable_rows = protocol_ == ImageProtocol::Sixel ? rows_ - 1 : rows_;
  const PicturePlacement p = place_picture(fb.width, fb.height, cols_, usable_rows, cell_w_, cell_h_);
  if (p.width <= 0) return;
  if (!valid_ || p != placement_ || fb.width != fb_w_ || fb.height != fb_h_ || fb.palette != palette_) {
    if (valid_ && p != placement_) render_clear(out);  // the old picture, elsewhere
    placement_ = p;
    send_whole(fb, out);
    return;
  }

  // The columns that changed in each framebuffer row, then per row of
  // cells the columns that changed under it (rows of cells may share a
  // framebuffer row when the scale does not divide the cell's height).
  const size_t w = static_cast<size_t>(fb.width);
  const uint8_t* px = fb.pixels.data();
  dirty_.assign(static_cast<size_t>(fb.height), std::pair{0, 0});
  bool any = false;
  for (int y = 0; y < fb.height; ++y) {
    const uint8_t* a = px + static_cast<size_t>(y) * w;
    uint8_t* b = &prev_[static_cast<size_t>(y) * w];
    if (std::memcmp(a, b, w) == 0) continue;
    size_t f = 0, l = w;
    while (a[f] == b[f]) ++f;
    while (a[l - 1] == b[l - 1]) --l;
    std::memcpy(b + f, a + f, l - f);
    dirty_[static_cast<size_t>(y)] = {static_cast<int>(f), static_cast<int>(l)};
    any = true;
  }
  if (!any) return;
  rects_.clear();
  PixelRect open;  // cell rows being gathered, in picture pixels
  bool have = false;
  for (int k = 0; k < p.rows; ++k) {
    const int y0 = k * cell_h_, y1 = std::min(p.height, y0 + cell_h_);
    int f0, f1;
    framebuffer_rows(p, fb.height, y0, y1, f0, f1);
    int lo = fb.width, hi = 0;
    for (int y = f0; y < f1 && y < fb.height; ++y) {
      const auto [f, l] = dirty_[static_cast<size_t>(y)];
      if (f < l) lo = std::min(lo, f), hi = std::max(hi, l);
    }
    if (lo >= hi) {
      if (have) rects_.push_back(open);
      have = false;
      continue;
    }
    PixelRect r = picture_rect(p, fb.width, fb.height, PixelRect{lo, f0, hi, f1});
    r.x0 = r.x0 / cell_w_ * cell_w_;
    r.x1 = std::min(p.width, (r.x1 + cell_w_ - 1) / cell_w_ * cell_w_);
    r.y0 = y0;
    r.y1 = y1;
    if (have) {
      open.x0 = std::min(open.x0, r.x0);
      open.x1 = std::max(open.x1, r.x1);
      open.y1 = r.y1;
    } else {
      open = r;
      have = true;
    }
  }
  if (have) rects_.push_back(open);
  for (const PixelRect& r : rects_) send_rect(r, out);
  last_rects_ = static_cast<int>(rects_.size());
}

void ImageScreen::send_whole(const Framebuffer& fb, std::string& out) {
  fb_w_ = fb.width;
  fb_h_ = fb.height;
  palette_ = fb.palette;
  prev_.assign(fb.pixels.begin(), fb.pixels.begin() + static_cast<ptrdiff_t>(fb_w_) * fb_h_);
  valid_ = true;
  const PicturePlacement& p = placement_;
  if (p.scale != 1 || p.reduced) {
    pic_.resize(static_cast<size_t>(p.width) * p.height);
    scale_picture(IndexedView{fb.pixels.data(), static_cast<size_t>(fb_w_), fb_w_, fb_h_}, p,
                  PixelRect{0, 0, p.width, p.height}, pic_.data());
  }
  out += "\x1b[?25l";
  cup(out, p.col, p.row);
  if (protocol_ == ImageProtocol::Kitty)
    kitty_.show(picture(), palette_, kPictureImageId, out);
  else
    sixel_.encode(picture(), palette_, out);
  last_rects_ = 1;
}

void ImageScreen::send_rect(const PixelRect& r, std::string& out) {
  const PicturePlacement& p = placement_;
  if (p.scale != 1 || p.reduced)
    scale_picture(IndexedView{fb_->pixels.data(), static_cast<size_t>(fb_w_), fb_w_, fb_h_}, p, r,
                  pic_.data());
  const IndexedView part = picture().part(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  if (protocol_ == ImageProtocol::Kitty) {
    kitty_.patch(part, palette_, kPictureImageId, r.x0, r.y0, out);
  } else {
    cup(out, p.col + r.x0 / cell_w_, p.row + r.y0 / cell_h_);
    sixel_.encode(part, palette_, out);
  }
}

void ImageScreen::clear_bytes(std::string& out) const {
  if (protocol_ == ImageProtocol::Kitty) {
    // A transfer cut short takes this empty chunk as its last; otherwise it
    // is an empty image that the terminal refuses without a word.
    out += "\x1b\\\x1b_Gq=2,m=0;\x1b\\";
    KittyEncoder::remove(kPictureImageId, out);
  } else {
    out += "\x1b\\";  // ends a sixel image cut short
  }
  out += "\x1b[0m\x1b[H\x1b[2J\x1b[0 q\x1b[?25h";
}

void ImageScreen::render_clear(std::string& out) {
  clear_bytes(out);
  valid_ = false;
}

}  // namespace platform::term
