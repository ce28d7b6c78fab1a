// PNG files of a picture, through libpng.
#include <png.h>

#include "picture/snapshot.hpp"

namespace platform {

bool write_png(const std::string& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that rows are packed, so image.rgb must hold width * 3 bytes
  // for each of the height rows.
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

}  // namespace platform
