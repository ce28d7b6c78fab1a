// Test helper: decodes an animated GIF with giflib and writes each frame as
// the viewer shows it (composed over the frames before it) as a PNG,
// <prefix>.<n>.png, and a line "<n> <delay in 1/100 s>" for each on
// standard output.
#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture/snapshot.hpp"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(argv[1], &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    std::fprintf(stderr, "%s: %s\n", argv[1], GifErrorString(gif ? gif->Error : error));
    return 1;
  }
  platform::RgbImage canvas;
  canvas.width = gif->SWidth;
  canvas.height = gif->SHeight;
  canvas.rgb.assign(static_cast<size_t>(canvas.width) * canvas.height * 3, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& img = gif->SavedImages[i];
    const GifImageDesc& d = img.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const GifColorType c = map->Colors[img.RasterBits[y * d.Width + x]];
        uint8_t* p = &canvas.rgb[(static_cast<size_t>(d.Top + y) * canvas.width + d.Left + x) * 3];
        p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue;
      }
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    std::printf("%d %d\n", i + 1, gcb.DelayTime);
    platform::write_png(std::string(argv[2]) + "." + std::to_string(i + 1) + ".png", canvas);
  }
  DGifCloseFile(gif, &error);
  return 0;
}
