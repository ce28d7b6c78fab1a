// The picture encoders against independent decoders: sixel images decoded
// by libsixel's sixel2png, kitty chunks reassembled by the protocol's rules
// and their PNG read by libpng, both compared pixel by pixel with the
// framebuffer; the placement of the picture on the cell grid; and the
// parser of the terminal's replies to the start-up queries.
#include "image.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/machine.hpp"
#include "image_screen.hpp"
#include "kitty.hpp"
#include "probe.hpp"
#include "sixel.hpp"

namespace platform::term {
namespace {

struct Rgba {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
};

Rgba read_png(const std::vector<uint8_t>& bytes) {
  Rgba out;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return out;
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return out;
  out.w = static_cast<int>(img.width);
  out.h = static_cast<int>(img.height);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.px.push_back(uint32_t{rgb[i]} << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  return out;
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

int channel_error(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int s = 0; s < 24; s += 8)
    worst = std::max(worst, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return worst;
}

// A picture of `colors` colours: blobs and one-pixel strokes over a ground,
// so that runs of every length and bands of several colours occur.
struct Picture {
  int w, h;
  std::vector<uint8_t> px;
  IndexedView view() const { return IndexedView{px.data(), static_cast<size_t>(w), w, h}; }
};

Picture make_picture(int w, int h, const std::vector<int>& colors, unsigned seed) {
  Picture p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, static_cast<uint8_t>(colors[0]))};
  std::mt19937 rng(seed);
  auto pick = [&] { return static_cast<uint8_t>(colors[rng() % colors.size()]); };
  for (int i = 0; i < 40; ++i) {
    const int x0 = rng() % w, y0 = rng() % h, bw = 1 + rng() % (w / 3 + 1), bh = 1 + rng() % (h / 3 + 1);
    const uint8_t c = pick();
    for (int y = y0; y < std::min(h, y0 + bh); ++y)
      for (int x = x0; x < std::min(w, x0 + bw); ++x) p.px[static_cast<size_t>(y) * w + x] = c;
  }
  for (int i = 0; i < w * h / 50; ++i) p.px[rng() % p.px.size()] = pick();
  return p;
}

// Every pixel of `got` is the palette colour of the picture's pixel.
void expect_same(const Rgba& got, const IndexedView& want, const std::array<uint32_t, 16>& palette,
                 int tolerance) {
  ASSERT_EQ(got.w, want.width);
  ASSERT_EQ(got.h, want.height);
  int wrong = 0;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x) {
      const uint32_t expect = palette[want.pixels[static_cast<size_t>(y) * want.stride + x] & 15];
      if (channel_error(got.px[static_cast<size_t>(y) * got.w + x], expect) > tolerance && wrong++ < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                      << got.px[static_cast<size_t>(y) * got.w + x] << ", not " << expect;
    }
  EXPECT_EQ(wrong, 0);
}

struct Case {
  int w, h;
  std::vector<int> colors;
};
const Case kCases[] = {
    {13, 7, {0, 15}},
    {61, 17, {1, 14, 4, 0}},
    {97, 35, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {640, 480, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {1, 1, {9}},
};

TEST(Sixel, DecodedBySixel2pngEqualsThePicture) {
  const char* tool = "/usr/bin/sixel2png";
  if (::access(tool, X_OK) != 0) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  SixelEncoder enc;
  unsigned seed = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + ", " + std::to_string(c.colors.size()) +
                 " colours");
    const Picture p = make_picture(c.w, c.h, c.colors, seed++);
    std::string six;
    enc.encode(p.view(), kDosPalette, six);
    const std::string dir = ::testing::TempDir();
    const std::string in = dir + "/magiro_sixel.six", out = dir + "/magiro_sixel.png";
    std::ofstream(in, std::ios::binary) << six;
    std::remove(out.c_str());
    ASSERT_EQ(std::system((std::string(tool) + " -i " + in + " -o " + out).c_str()), 0);
    // Sixel colours are percentages: within 2 of the palette's 0..255.
    expect_same(read_png(read_file(out)), p.view(), kDosPalette, 2);
  }
}

TEST(Sixel, APartOfTheFramebufferAndItsBandsAreWhole) {
  // A rectangle of a larger picture (rows a stride apart), as updates send.
  const Picture p = make_picture(100, 40, {0, 4, 14}, 7);
  SixelEncoder enc;
  std::string six;
  enc.encode(p.view().part(10, 5, 33, 13), kDosPalette, six);
  EXPECT_EQ(six.rfind("\x1bP0;1;0q\"1;1;33;13", 0), 0u) << six.substr(0, 20);
  EXPECT_EQ(six.substr(six.size() - 2), "\x1b\\");
  // Three bands: two band breaks.
  EXPECT_EQ(std::count(six.begin(), six.end(), '-'), 2);
  if (::access("/usr/bin/sixel2png", X_OK) != 0) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  const std::string in = ::testing::TempDir() + "/magiro_part.six",
                    out = ::testing::TempDir() + "/magiro_part.png";
  std::ofstream(in, std::ios::binary) << six;
  ASSERT_EQ(std::system(("/usr/bin/sixel2png -i " + in + " -o " + out).c_str()), 0);
  expect_same(read_png(read_file(out)), p.view().part(10, 5, 33, 13), kDosPalette, 2);
}

// The kitty escapes of `bytes`, checked against the protocol's chunking
// rules: control keys on the first, only m= on the others, m=1 on all but
// the last, payloads of at most 4096 base64 characters, multiples of 4
// except the last. Returns the first's control keys and the payload decoded.
struct Reassembled {
  std::string control;
  std::vector<uint8_t> payload;
  int chunks = 0;
};

std::vector<uint8_t> unbase64(const std::string& s) {
  static const std::string a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> out;
  uint32_t v = 0;
  int bits = 0;
  for (char ch : s) {
    if (ch == '=') break;
    const size_t i = a.find(ch);
    EXPECT_NE(i, std::string::npos) << "not base64: " << int(ch);
    v = v << 6 | static_cast<uint32_t>(i);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(v >> bits));
    }
  }
  return out;
}

Reassembled reassemble(const std::string& bytes) {
  Reassembled r;
  std::string b64;
  size_t at = 0;
  bool more = true;
  while (at < bytes.size()) {
    EXPECT_TRUE(more) << "a chunk after the last";
    EXPECT_EQ(bytes.compare(at, 3, "\x1b_G"), 0);
    const size_t semi = bytes.find(';', at), end = bytes.find("\x1b\\", at);
    EXPECT_NE(end, std::string::npos);
    const std::string control = bytes.substr(at + 3, semi - at - 3),
                      data = bytes.substr(semi + 1, end - semi - 1);
    EXPECT_LE(data.size(), 4096u);
    if (r.chunks == 0) {
      r.control = control;
      more = control.find("m=1") != std::string::npos;
    } else {
      EXPECT_TRUE(control == "m=1" || control == "m=0") << control;
      more = control == "m=1";
    }
    if (more) {
      EXPECT_EQ(data.size() % 4, 0u);
    }
    b64 += data;
    ++r.chunks;
    at = end + 2;
  }
  EXPECT_FALSE(more) << "the last chunk says more follow";
  r.payload = unbase64(b64);
  return r;
}

TEST(Kitty, ChunksReassembledEqualTheFrame) {
  for (KittyFormat format : {KittyFormat::Rgb, KittyFormat::Png}) {
    KittyEncoder enc(format);
    unsigned seed = 11;
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(format == KittyFormat::Rgb ? "RGB " : "PNG ") + std::to_string(c.w) + "x" +
                   std::to_string(c.h));
      const Picture p = make_picture(c.w, c.h, c.colors, seed++);
      std::string out;
      enc.show(p.view(), kDosPalette, 7, out);
      const Reassembled r = reassemble(out);
      for (const char* key : {"a=T", "i=7", "p=1", "q=2", "C=1"})
        EXPECT_NE((',' + r.control + ',').find(std::string(",") + key + ","), std::string::npos) << r.control;
      Rgba got;
      if (format == KittyFormat::Rgb) {
        EXPECT_NE(r.control.find("f=24,s=" + std::to_string(c.w) + ",v=" + std::to_string(c.h)),
                  std::string::npos);
        ASSERT_EQ(r.payload.size(), static_cast<size_t>(c.w) * c.h * 3);
        got.w = c.w;
        got.h = c.h;
        for (size_t i = 0; i < r.payload.size(); i += 3)
          got.px.push_back(uint32_t{r.payload[i]} << 16 | r.payload[i + 1] << 8 | r.payload[i + 2]);
      } else {
        EXPECT_NE(r.control.find("f=100"), std::string::npos);
        got = read_png(r.payload);
      }
      expect_same(got, p.view(), kDosPalette, 0);
    }
  }
}

TEST(Kitty, APatchNamesItsRectangleAndTheDeleteFreesTheImage) {
  const Picture p = make_picture(50, 30, {0, 2, 12}, 3);
  KittyEncoder enc(KittyFormat::Rgb);
  std::string out;
  enc.patch(p.view().part(4, 6, 20, 9), kDosPalette, 9, 32, 48, out);
  const Reassembled r = reassemble(out);
  EXPECT_EQ(r.control, "a=f,r=1,X=1,q=2,i=9,x=32,y=48,f=24,s=20,v=9");
  ASSERT_EQ(r.payload.size(), 20u * 9 * 3);
  EXPECT_EQ(uint32_t{r.payload[0]} << 16 | r.payload[1] << 8 | r.payload[2], kDosPalette[p.px[6 * 50 + 4]]);
  std::string del;
  KittyEncoder::remove(9, del);
  EXPECT_EQ(del, "\x1b_Ga=d,d=I,q=2,i=9\x1b\\");
}

TEST(Placement, LargestWholeScaleCentredElseTheRowsBelowElseReduced) {
  struct Row {
    int fb_w, fb_h, cols, rows, cw, ch;
    PicturePlacement want;
  };
  const Row rows[] = {
      // 640x350 on 8x16 cells fits the 80x25 screen (640x400): one row down.
      {640, 350, 80, 25, 8, 16, {640, 350, 0, 1, 80, 22, 1, false}},
      // 320x200 doubles; on 10x20 cells it doubles too, centred.
      {320, 200, 80, 25, 8, 16, {640, 400, 0, 0, 80, 25, 2, false}},
      {320, 200, 100, 30, 10, 20, {640, 400, 8, 2, 64, 20, 2, false}},
      // 640x480 does not fit 640x400: the terminal's 30 rows take it.
      {640, 480, 80, 30, 8, 16, {640, 480, 0, 0, 80, 30, 1, false}},
      {640, 480, 160, 50, 8, 16, {640, 480, 0, 0, 80, 30, 1, false}},
      // ... on 6x13 cells (the "fixed" font) it takes 107 columns and 37 rows.
      {640, 480, 110, 40, 6, 13, {640, 480, 0, 0, 107, 37, 1, false}},
      // A terminal of 80x25 only: reduced to 533x400 and centred.
      {640, 480, 80, 25, 8, 16, {533, 400, 6, 0, 67, 25, 1, true}},
      // On 10x20 cells the screen is 800x500: 640x480 centred.
      {640, 480, 80, 25, 10, 20, {640, 480, 8, 0, 64, 24, 1, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.fb_w) + "x" + std::to_string(r.fb_h) + " on " + std::to_string(r.cols) +
                 "x" + std::to_string(r.rows) + " cells of " + std::to_string(r.cw) + "x" +
                 std::to_string(r.ch));
    const PicturePlacement p = place_picture(r.fb_w, r.fb_h, r.cols, r.rows, r.cw, r.ch);
    EXPECT_EQ(p, r.want) << p.width << "x" << p.height << " at " << p.col << "," << p.row << " over "
                         << p.cols << "x" << p.rows << " scale " << p.scale << (p.reduced ? " reduced" : "");
  }
  EXPECT_EQ(place_picture(640, 480, 80, 25, 0, 0).width, 0);  // no cell size, no picture
}

TEST(Placement, EnlargedPixelsAreCopiesAndReducedStrokesStay) {
  Picture fb{640, 480, std::vector<uint8_t>(640 * 480, 1)};
  for (int x = 0; x < 640; ++x) fb.px[101 * 640 + x] = 4;   // a horizontal line, one pixel thin
  for (int y = 0; y < 480; ++y) fb.px[y * 640 + 333] = 14;  // and a vertical one
  const PicturePlacement p = place_picture(640, 480, 80, 25, 8, 16);
  ASSERT_TRUE(p.reduced);
  std::vector<uint8_t> pic(static_cast<size_t>(p.width) * p.height, 0xFF);
  scale_picture(fb.view(), p, PixelRect{0, 0, p.width, p.height}, pic.data());
  int line_rows = 0, line_cols = 0;
  for (int y = 0; y < p.height; ++y) line_rows += pic[static_cast<size_t>(y) * p.width + 10] == 4;
  for (int x = 0; x < p.width; ++x) line_cols += pic[static_cast<size_t>(200) * p.width + x] == 14;
  EXPECT_EQ(line_rows, 1);
  EXPECT_EQ(line_cols, 1);
  EXPECT_EQ(std::count(pic.begin(), pic.end(), 0xFF), 0);

  // The part of the picture a framebuffer rectangle shows, enlarged by 2.
  const PicturePlacement two = place_picture(320, 200, 80, 25, 8, 16);
  const PixelRect r = picture_rect(two, 320, 200, PixelRect{3, 5, 10, 6});
  EXPECT_EQ(r.x0, 6);
  EXPECT_EQ(r.y1, 12);
  Picture small = make_picture(320, 200, {0, 5, 9}, 4);
  std::vector<uint8_t> big(640 * 400, 0xFF);
  scale_picture(small.view(), two, PixelRect{0, 0, 640, 400}, big.data());
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(big[y * 640 + x], small.px[(y / 2) * 320 + x / 2]);
}

TEST(Replies, RecognisedWholeTheRestHandedOnAsKeys) {
  const std::string kitty_ok = "\x1b_Gi=" + std::to_string(kKittyQueryId) + ";OK\x1b\\";
  const std::string kitty_no = "\x1b_Gi=" + std::to_string(kKittyQueryId) + ";ENOTSUPPORTED:no\x1b\\";
  struct Row {
    const char* what;
    std::string received;
    TerminalReplies want;
    std::string keys;
  };
  const Row rows[] = {
      {"xterm as a VT340", "\x1b[?63;1;2;4;6;9;15;22c", {true, true, false, 0, 0, 0, 0}, ""},
      {"kitty", kitty_ok + "\x1b[?62;c", {true, false, true, 0, 0, 0, 0}, ""},
      {"kitty refused", kitty_no + "\x1b[?62;4c", {true, true, false, 0, 0, 0, 0}, ""},
      {"tmux, neither", "\x1b[?1;2c", {true, false, false, 0, 0, 0, 0}, ""},
      {"cell and text area",
       "\x1b[6;16;8t\x1b[4;400;640t\x1b[?62;4c",
       {true, true, false, 8, 16, 640, 400},
       ""},
      {"keys around the replies",
       "a\x1b[A" + kitty_ok + "b\x1b[?62;4cc\x1b[6;5~",
       {true, true, true, 0, 0, 0, 0},
       "a\x1b[Abc\x1b[6;5~"},
      {"silent, a key typed", "q", {}, "q"},
      {"a cut reply", "\x1b[?62;4", {}, "\x1b[?62;4"},
      {"a key inside a reply", "\x1b[?62;4x;22c", {}, "\x1b[?62;4x;22c"},
      {"another image's answer",
       "\x1b_Gi=5;OK\x1b\\\x1b[?1c",
       {true, false, false, 0, 0, 0, 0},
       "\x1b_Gi=5;OK\x1b\\"},
      {"a number too long", "\x1b[?6222222;4c", {}, "\x1b[?6222222;4c"},
      {"a second reply after the last",
       "\x1b[?1c\x1b[?62;4c",
       {true, false, false, 0, 0, 0, 0},
       "\x1b[?62;4c"},
      {"a size report of another kind",
       "\x1b[8;25;80t\x1b[?1c",
       {true, false, false, 0, 0, 0, 0},
       "\x1b[8;25;80t"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const ReplyScan s = scan_replies(r.received);
    EXPECT_EQ(s.replies, r.want) << s.replies.answered << s.replies.sixel << s.replies.kitty << " "
                                 << s.replies.cell_w << "x" << s.replies.cell_h;
    EXPECT_EQ(s.keys, r.keys);
  }
  const std::string q = probe_queries(true, true);
  EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");  // the device attributes last: their reply ends the rest
  EXPECT_NE(q.find("\x1b[16t"), std::string::npos);
  EXPECT_EQ(probe_queries(false, false), "\x1b[c");
}

}  // namespace
}  // namespace platform::term

namespace platform::term {
namespace {

Framebuffer blank_fb(int w, int h) {
  Framebuffer fb;
  fb.width = w;
  fb.height = h;
  fb.pixels.assign(static_cast<size_t>(w) * h, 0);
  fb.palette = kDosPalette;
  return fb;
}

TEST(ImageScreen, AChangeGoesOutAsTheWholeCellsItTouches) {
  // One pixel: the sixel image of its cell, placed at that cell.
  ImageScreen sixel(ImageProtocol::Sixel);
  sixel.set_geometry(80, 31, 8, 16);
  Framebuffer fb = blank_fb(640, 480);
  std::string out;
  sixel.render(fb, out);
  EXPECT_EQ(sixel.placement(), (PicturePlacement{640, 480, 0, 0, 80, 30, 1, false}));
  EXPECT_NE(out.find("\x1b[1;1H\x1bP0;1;0q\"1;1;640;480"), std::string::npos);
  out.clear();
  sixel.render(fb, out);
  EXPECT_EQ(out, "") << "an unchanged frame sends nothing";
  fb.pixels[37 * 640 + 100] = 14;
  sixel.render(fb, out);
  EXPECT_EQ(out.rfind("\x1b[3;13H\x1bP0;1;0q\"1;1;8;16", 0), 0u) << out.substr(0, 30);
  EXPECT_EQ(sixel.last_rects(), 1);

  // Enlarged by 2 on cells 17 pixels high: framebuffer row 8 is picture rows
  // 16 and 17, in two rows of cells, which go out as one rectangle.
  ImageScreen kitty(ImageProtocol::Kitty);
  kitty.set_geometry(80, 25, 8, 17);
  Framebuffer small = blank_fb(320, 200);
  out.clear();
  kitty.render(small, out);
  EXPECT_EQ(kitty.placement().scale, 2);
  small.pixels[8 * 320 + 50] = 3;
  small.pixels[8 * 320 + 52] = 3;
  out.clear();
  kitty.render(small, out);
  EXPECT_EQ(kitty.last_rects(), 1);
  EXPECT_EQ(
      out.rfind("\x1b_Ga=f,r=1,X=1,q=2,i=" + std::to_string(kPictureImageId) + ",x=96,y=0,f=24,s=16,v=34", 0),
      0u)
      << out.substr(0, 60);

  // Two changes rows of cells apart: two rectangles.
  small.pixels[100 * 320 + 10] = 5;
  small.pixels[180 * 320 + 300] = 6;
  out.clear();
  kitty.render(small, out);
  EXPECT_EQ(kitty.last_rects(), 2);

  // Taking it off: the image deleted and the screen erased.
  out.clear();
  kitty.render_clear(out);
  EXPECT_NE(out.find("\x1b_Ga=d,d=I,q=2,i="), std::string::npos);
  EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace platform::term
