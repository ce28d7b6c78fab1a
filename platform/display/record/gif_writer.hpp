// An animated GIF of the graphics screen: the 16-colour palette as the
// GIF's, each frame only the rectangle that changed, delays in hundredths of
// a second from the program's clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/screen.hpp"

struct GifFileType;

namespace platform::record {

class GifWriter {
 public:
  ~GifWriter();
  /// Creates the file; false (with `error`) when it cannot be.
  bool create(const std::string& path, int width, int height, std::string& error);
  /// The picture at `us` of the program's clock. A frame within
  /// `min_interval_us` of the one before it takes that one's place.
  void frame(const Framebuffer& fb, uint64_t us, uint64_t min_interval_us);
  /// Writes the last frame (shown until `end_us`) and closes the file; false
  /// when part of it could not be written.
  bool close(uint64_t end_us);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void write_pending(uint64_t until_us);
  bool put_extension(int code, const uint8_t* data, int size);

  GifFileType* gif_ = nullptr;
  bool ok_ = true;
  int width_ = 0, height_ = 0;
  std::array<Rgb, 16> global_palette_{};
  // The frame waiting for its delay, and the picture as the file shows it.
  bool pending_ = false;
  uint64_t pending_us_ = 0;
  std::vector<uint8_t> pending_px_;
  std::array<Rgb, 16> pending_palette_{};
  std::vector<uint8_t> shown_px_;
  bool shown_valid_ = false;
  uint64_t start_us_ = 0;
  bool started_ = false;
  uint64_t written_cs_ = 0;  // hundredths of a second of delays written so far
};

}  // namespace platform::record
