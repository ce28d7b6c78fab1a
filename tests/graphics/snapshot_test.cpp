// Pictures of the screen, and reviewed golden pictures of what a property
// would check poorly: the look of the fill patterns and of the fonts.
// MAGIRO_UPDATE_GOLDEN=1 rewrites the golden files (review them before committing).
#include "picture/snapshot.hpp"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

// Uses libpng's simplified interface. Any failure returns an empty image of width 0, so callers
// notice a missing or damaged file when they compare the size.
platform::RgbImage read_png(const std::string& path) {
  platform::RgbImage img;
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return img;
  // The format is set after the header is read and before the pixels are, so that libpng converts
  // whatever the file holds to three bytes a pixel.
  pi.format = PNG_FORMAT_RGB;
  img.width = static_cast<int>(pi.width);
  img.height = static_cast<int>(pi.height);
  img.rgb.resize(PNG_IMAGE_SIZE(pi));
  // The row stride of 0 means rows packed without gaps. After an error the image is emptied, so no
  // half-read picture gets out.
  if (!png_image_finish_read(&pi, nullptr, img.rgb.data(), 0, nullptr)) img = {};
  return img;
}

// Draws the machine's current frame and compares it with the stored picture. ASSERT and GTEST_SKIP
// return from this function only, not from the test that called it, so it belongs at the end of a
// test.
void expect_golden(const std::string& name) {
  std::string path = std::string(MAGIRO_GOLDEN_DIR) + "/" + name;
  platform::RgbImage now = platform::render_screen(platform::machine().frame());
  // Rewriting the file is no check of it: the test says it was skipped.
  if (std::getenv("MAGIRO_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(MAGIRO_GOLDEN_DIR);
    ASSERT_TRUE(platform::write_png(path, now));
    GTEST_SKIP() << "rewrote " << path << ": review it before committing";
  }
  platform::RgbImage want = read_png(path);
  ASSERT_EQ(want.width, now.width) << path;
  ASSERT_EQ(want.height, now.height);
  // Compared as a plain truth value, because printing two vectors of 921,600 bytes would bury the
  // message.
  EXPECT_TRUE(want.rgb == now.rgb) << "differs from " << path;
}

TEST_F(Gfx, SnapshotOfGraphicsUsesThePaletteAndRoundTripsAsPng) {
  putpixel(0, 0, 4);
  putpixel(639, 479, 14);
  // Entry 1 is changed before its pixel is drawn, so the picture must look colours up in the
  // current palette.
  setpalette(1, EGA_WHITE);
  putpixel(1, 0, 1);
  platform::RgbImage img = platform::render_screen(platform::machine().frame());
  ASSERT_EQ(img.width, 640);
  ASSERT_EQ(img.height, 480);
  auto rgb = [&](int x, int y) {
    // Three bytes a pixel, row after row: pixel (1, 0) starts at byte 3 and pixel (0, 1) at byte
    // 1920.
    size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
    return (img.rgb[i] << 16) | (img.rgb[i + 1] << 8) | img.rgb[i + 2];
  };
  EXPECT_EQ(rgb(0, 0), 0xAA0000);
  EXPECT_EQ(rgb(639, 479), 0xFFFF55);
  EXPECT_EQ(rgb(1, 0), 0xFFFFFF);
  EXPECT_EQ(rgb(2, 0), 0x000000);
  std::string path = testing::TempDir() + "/shot.png";
  ASSERT_TRUE(platform::write_png(path, img));
  platform::RgbImage back = read_png(path);
  EXPECT_EQ(back.width, 640);
  EXPECT_TRUE(back.rgb == img.rgb);
  std::remove(path.c_str());
  // A file that cannot be created must be reported by the return value.
  EXPECT_FALSE(platform::write_png("/nonexistent-dir/x.png", img));
}

TEST(Snapshot, TextModeIsDrawnInThe8x16Font) {
  auto& m = platform::machine();
  m.set_mode(platform::VideoMode::Text);
  platform::TextScreen& text = m.change_text();
  for (auto& c : text.cells) c = {' ', 0x07};
  text.at(0, 0) = {0xDB, 0x1E};  // a full block, yellow on blue
  platform::RgbImage img = platform::render_screen(m.frame());
  ASSERT_EQ(img.width, 640);
  // 25 rows of 16 lines make 400, and 80 columns of 8 pixels make 640.
  ASSERT_EQ(img.height, 400);
  EXPECT_EQ(img.rgb[0], 0xFF);  // yellow
  EXPECT_EQ(img.rgb[2], 0x55);
  size_t below = static_cast<size_t>(16) * 640 * 3;  // first pixel of row 2: black
  EXPECT_EQ(img.rgb[below], 0);
}

TEST_F(Gfx, GoldenFillPatterns) {
  setcolor(15);
  const char user[8] = {0x00, 0x70, 0x20, 0x27, 0x24, 0x24, 0x07, 0x00};
  for (int i = 0; i < 13; ++i) {
    // Seven patterns a row, 90 pixels apart, rows 120 apart: pattern 8 lands at x 100, y 130.
    int x = 10 + (i % 7) * 90, y = 10 + (i / 7) * 120;
    if (i == USER_FILL)
      setfillpattern(user, 14);
    else
      setfillstyle(i, 1 + i % 15);
    bar3d(x, y + 15, x + 70, y + 100, 8, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(x, y, std::to_string(i).c_str());
  }
  setfillstyle(SOLID_FILL, 2);
  pieslice(120, 380, 20, 300, 80);
  setfillstyle(SLASH_FILL, 12);
  sector(330, 380, 0, 270, 110, 60);
  setfillstyle(CLOSE_DOT_FILL, 11);
  fillellipse(540, 380, 80, 60);
  expect_golden("patterns.png");
}

TEST_F(Gfx, GoldenFonts) {
  // "Año: ¿Qué? ¡Sí! Pingüino Ñ Çç" in code page 437.
  const char* text = "A\xA4o: \xA8Qu\x82? \xADS\xA1! Ping\x81ino \xA5 \x80\x87";
  int y = 5;
  for (int font = DEFAULT_FONT; font <= GOTHIC_FONT; ++font) {
    // The default font is a small bitmap, so it is enlarged less than the stroked fonts.
    settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : 4);
    setcolor(9 + font);
    outtextxy(10, y, text);
    // Moves down by the measured height of the font just used, since the fonts differ in height
    // and fixed steps could make lines overlap.
    y += textheight(text) + 12;
  }
  settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
  setusercharsize(1, 2, 1, 2);
  setcolor(15);
  outtextxy(10, y, "setusercharsize(1, 2, 1, 2) bajo el tama\xA4o 1");
  settextstyle(SANS_SERIF_FONT, VERT_DIR, 3);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  outtextxy(600, 300, "Vertical \xA2");
  settextstyle(DEFAULT_FONT, VERT_DIR, 1);
  outtextxy(560, 300, "Mapa de bits");
  expect_golden("fonts.png");
}

}  // namespace
