#include "gif_writer.hpp"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::record {

namespace {

ColorMapObject* color_map(const std::array<Rgb, 16>& palette) {
  GifColorType colors[16];
  for (int i = 0; i < 16; ++i) {
    colors[i].Red = static_cast<GifByteType>(palette[i] >> 16);
    colors[i].Green = static_cast<GifByteType>(palette[i] >> 8);
    colors[i].Blue = static_cast<GifByteType>(palette[i]);
  }
  return GifMakeMapObject(16, colors);
}

}  // namespace

GifWriter::~GifWriter() {
  if (gif_) close(pending_us_);
}

bool GifWriter::create(const std::string& path, int width, int height, std::string& error) {
  // Opened here rather than by giflib, which would make the file private
  // to its owner: a recording is for a web page.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  int code = 0;
  gif_ = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &code);
  if (!gif_) {
    if (fd >= 0) ::close(fd);
    error = path;
    return false;
  }
  width_ = width;
  height_ = height;
  EGifSetGifVersion(gif_, true);
  return true;
}

bool GifWriter::put_extension(int code, const uint8_t* data, int size) {
  return EGifPutExtension(gif_, code, size, data) == GIF_OK;
}

void GifWriter::frame(const Framebuffer& fb, uint64_t us, uint64_t min_interval_us) {
  if (!gif_ || fb.width != width_ || fb.height != height_) return;
  const size_t n = static_cast<size_t>(width_) * height_;
  if (fb.pixels.size() < n) return;
  if (pending_) {
    const bool same = fb.palette == pending_palette_ && std::equal(pending_px_.begin(), pending_px_.end(), fb.pixels.begin());
    if (same) return;  // nothing changed: the waiting frame is shown for longer
    if (us - pending_us_ >= min_interval_us) write_pending(us);
  }
  if (!pending_) pending_us_ = us;  // a frame that takes a waiting one's place keeps its time
  pending_ = true;
  pending_px_.assign(fb.pixels.begin(), fb.pixels.begin() + static_cast<std::ptrdiff_t>(n));
  pending_palette_ = fb.palette;
}

void GifWriter::write_pending(uint64_t until_us) {
  if (!pending_) return;
  pending_ = false;
  if (!started_) {
    // The screen: the first frame's palette is the GIF's own; it loops.
    started_ = true;
    start_us_ = pending_us_;
    global_palette_ = pending_palette_;
    ColorMapObject* map = color_map(global_palette_);
    if (EGifPutScreenDesc(gif_, width_, height_, 4, 0, map) != GIF_OK) ok_ = false;
    GifFreeMapObject(map);
    const uint8_t loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK || EGifPutExtensionBlock(gif_, 3, loop) != GIF_OK ||
        EGifPutExtensionTrailer(gif_) != GIF_OK)
      ok_ = false;
  }
  // The delay: hundredths of a second to the next frame, rounded on the
  // clock's whole count so that the errors do not add up.
  const uint64_t end_cs = (until_us - start_us_ + 5000) / 10000;
  const uint64_t delay = end_cs > written_cs_ ? end_cs - written_cs_ : 0;
  written_cs_ += std::min<uint64_t>(delay, 65535);
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = static_cast<int>(std::min<uint64_t>(delay, 65535));
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  if (!put_extension(GRAPHICS_EXT_FUNC_CODE, ext, 4)) ok_ = false;

  // Only the rectangle that changed since the frame before (all of it for
  // the first frame and after a change of palette).
  const bool new_palette = pending_palette_ != global_palette_;
  int x0 = 0, y0 = 0, x1 = width_ - 1, y1 = height_ - 1;
  if (shown_valid_ && !new_palette) {
    x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
      const uint8_t* a = &pending_px_[static_cast<size_t>(y) * width_];
      const uint8_t* b = &shown_px_[static_cast<size_t>(y) * width_];
      if (std::memcmp(a, b, static_cast<size_t>(width_)) == 0) continue;
      y0 = std::min(y0, y);
      y1 = y;
      int l = 0, r = width_ - 1;
      while (a[l] == b[l]) ++l;
      while (a[r] == b[r]) --r;
      x0 = std::min(x0, l);
      x1 = std::max(x1, r);
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // the same picture held on: one pixel
  }
  ColorMapObject* local = new_palette ? color_map(pending_palette_) : nullptr;
  if (EGifPutImageDesc(gif_, x0, y0, x1 - x0 + 1, y1 - y0 + 1, false, local) != GIF_OK) ok_ = false;
  if (local) GifFreeMapObject(local);
  for (int y = y0; y <= y1 && ok_; ++y) {
    GifPixelType* row = &pending_px_[static_cast<size_t>(y) * width_ + x0];
    if (EGifPutLine(gif_, row, x1 - x0 + 1) != GIF_OK) ok_ = false;
  }
  shown_px_ = pending_px_;
  shown_valid_ = true;
}

bool GifWriter::close(uint64_t end_us) {
  if (!gif_) return ok_;
  if (pending_) write_pending(std::max(end_us, pending_us_ + 10000));
  int code = 0;
  if (!started_) {
    // No frame at all: still a valid (blank) picture.
    ColorMapObject* map = color_map(kDosPalette);
    EGifPutScreenDesc(gif_, width_, height_, 4, 0, map);
    GifFreeMapObject(map);
  }
  if (EGifCloseFile(gif_, &code) != GIF_OK) ok_ = false;
  gif_ = nullptr;
  return ok_;
}

}  // namespace platform::record
