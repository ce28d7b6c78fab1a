// Graphics mode as one picture on terminals that show images: the first
// frame sends the whole picture at its place on the cell grid, later ones
// only what changed (rectangles of whole cells: sixel images drawn over the
// old ones, or kitty patches of the image shown). Pure, as the Renderer is:
// it appends the bytes to send and never touches the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/screen.hpp"
#include "image.hpp"
#include "kitty.hpp"
#include "sixel.hpp"

namespace platform::term {

enum class ImageProtocol { Sixel, Kitty };

/// The kitty image id of the picture.
constexpr uint32_t kPictureImageId = 0x4D41;  // "MA"

class ImageScreen {
 public:
  explicit ImageScreen(ImageProtocol protocol, KittyFormat kitty_format = KittyFormat::Rgb)
      : protocol_(protocol), kitty_(kitty_format) {}

  ImageProtocol protocol() const { return protocol_; }
  /// The terminal's size in cells and a cell's size in pixels; a change
  /// sends the whole picture again, at its new place.
  void set_geometry(int cols, int rows, int cell_w, int cell_h);
  /// What the terminal shows is unknown (cleared, or never drawn): the next
  /// frame sends the whole picture.
  void invalidate() { valid_ = false; }

  /// Appends the bytes that show `fb` (which must be whole: pixels for its
  /// width and height), sending only what changed since the last frame.
  void render(const Framebuffer& fb, std::string& out);
  /// Appends the bytes that take the picture off the terminal, from any
  /// state it may be in (even cut inside an image): a chunked kitty
  /// transfer ended and the image deleted, the screen erased, the cursor
  /// home and shown, colours reset. The next frame sends it whole.
  void render_clear(std::string& out);
  /// The same bytes, for the signal handlers (nothing changes).
  void clear_bytes(std::string& out) const;

  const PicturePlacement& placement() const { return placement_; }
  /// Cells of the terminal the picture's rectangles covered at the last frame
  /// (tests and the benchmark read them).
  int last_rects() const { return last_rects_; }

 private:
  void send_whole(const Framebuffer& fb, std::string& out);
  void send_rect(const PixelRect& r, std::string& out);
  IndexedView picture() const;

  ImageProtocol protocol_;
  KittyEncoder kitty_;
  SixelEncoder sixel_;
  int cols_ = 0, rows_ = 0, cell_w_ = 0, cell_h_ = 0;
  PicturePlacement placement_;
  bool valid_ = false;
  // The framebuffer as last sent, to find what changed.
  int fb_w_ = 0, fb_h_ = 0;
  std::vector<uint8_t> prev_;
  std::array<Rgb, 16> palette_{};
  // The picture at the terminal's pixels when it is not the framebuffer
  // itself (enlarged or reduced).
  const Framebuffer* fb_ = nullptr;
  std::vector<uint8_t> pic_;
  std::vector<std::pair<int, int>> dirty_;  // per framebuffer row: columns changed
  std::vector<PixelRect> rects_;
  int last_rects_ = 0;
};

}  // namespace platform::term
