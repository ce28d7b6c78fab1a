// Adapters, modes, errors and registration.
#include <cstring>
#include <set>
#include <string>

#include "gfx_fixture.hpp"

using namespace dos;
using namespace gfx_test;

namespace {

// One row gives the setting text for parse_hardware, or null for a default-built Hardware, and
// what detection and initgraph must then report. colors is a count; it is a power of two in each
// row (2, 4 or 16), so colors - 1 is both the highest colour and the mask of valid bits.
struct AdapterCase {
  const char* env;
  int driver, mode, width, height, colors;
};

class Adapters : public ::testing::TestWithParam<AdapterCase> {
 protected:
  // The installed hardware outlives a test, so the default is put back here. This runs after a
  // failed ASSERT too, and graphics are closed before the adapter beneath them is exchanged.
  void TearDown() override {
    closegraph();
    platform::gfx::install_hardware(platform::gfx::Hardware{});
  }
};

TEST_P(Adapters, DetectionReportsAndStartsTheEmulatedAdapter) {
  const AdapterCase& c = GetParam();
  if (c.env)
    platform::gfx::install_hardware(platform::gfx::parse_hardware(c.env));
  else
    platform::gfx::install_hardware(platform::gfx::Hardware{});
  // No row expects -99, so a detectgraph that left either variable alone would fail.
  int d = -99, m = -99;
  detectgraph(&d, &m);
  EXPECT_EQ(d, c.driver);
  EXPECT_EQ(m, c.mode);
  // DETECT makes initgraph choose the adapter itself and write its number back into d, which must
  // agree with what detectgraph said.
  d = DETECT;
  initgraph(&d, &m, "");
  ASSERT_EQ(graphresult(), grOk);
  EXPECT_EQ(d, c.driver);
  EXPECT_EQ(getgraphmode(), c.mode);
  // The last coordinate is one below the size: 639 for a width of 640.
  EXPECT_EQ(getmaxx(), c.width - 1);
  EXPECT_EQ(getmaxy(), c.height - 1);
  EXPECT_EQ(getmaxcolor(), c.colors - 1);
  EXPECT_EQ(fb().width, c.width);
  EXPECT_EQ(fb().height, c.height);
  EXPECT_EQ(count(0), c.width * c.height);  // cleared
  EXPECT_EQ(platform::machine().mode(), platform::VideoMode::Graphics);
  // Colours use only the mode's bits: the title screen's text colour c ^ 0x77.
  setcolor(5 ^ 0x77);
  // 5 ^ 0x77 is 0x72, so 16 colours keep the low four bits (2), 4 colours keep two (2) and 2
  // colours keep one (0).
  EXPECT_EQ(getcolor(), (5 ^ 0x77) & (c.colors - 1));
  putpixel(0, 0, 0xFF);
  // 0xFF has all bits set, so the mask alone decides what is stored: 15, 3 or 1.
  EXPECT_EQ(getpixel(0, 0), static_cast<unsigned>(c.colors - 1));
}

// The null row and the "vga" row expect the same result by two routes, the default Hardware and
// the parser. A number after the colon picks another mode than the adapter's usual one, as in
// "cga:0".
INSTANTIATE_TEST_SUITE_P(Table, Adapters,
                         ::testing::Values(AdapterCase{nullptr, VGA, VGAHI, 640, 480, 16},
                                           AdapterCase{"vga", VGA, VGAHI, 640, 480, 16},
                                           AdapterCase{"vga:1", VGA, VGAMED, 640, 350, 16},
                                           AdapterCase{"ega", EGA, EGAHI, 640, 350, 16},
                                           AdapterCase{"cga", CGA, CGAHI, 640, 200, 2},
                                           AdapterCase{"cga:0", CGA, CGAC0, 320, 200, 4},
                                           AdapterCase{"herc", HERCMONO, HERCMONOHI, 720, 348, 2},
                                           AdapterCase{"mcga", MCGA, MCGAHI, 640, 480, 2},
                                           AdapterCase{"att", ATT400, ATT400HI, 640, 400, 2},
                                           AdapterCase{"pc3270", PC3270, PC3270HI, 720, 350, 2}),
                         [](const ::testing::TestParamInfo<AdapterCase>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "vga:1" becomes "vga_1". A null env cannot be made into a
                           // std::string and needs a name of its own.
                           std::string n = i.param.env ? i.param.env : "default";
                           for (char& ch : n)
                             if (ch == ':') ch = '_';
                           return n;
                         });

TEST(Errors, NoHardwareFailsWithMinusTwoEverywhere) {
  platform::gfx::install_hardware(platform::gfx::parse_hardware("none"));
  int d = DETECT, m = 0;
  initgraph(&d, &m, "");
  // A failed initgraph reports twice: in the driver variable and through graphresult.
  EXPECT_EQ(d, grNotDetected);
  EXPECT_EQ(graphresult(), grNotDetected);
  EXPECT_EQ(graphresult(), grOk);  // read once, then reset
  EXPECT_EQ(platform::machine().mode(), platform::VideoMode::Text);
  // Naming a driver instead of DETECT does not get round the missing adapter.
  d = VGA, m = VGAHI;
  initgraph(&d, &m, "");
  EXPECT_EQ(graphresult(), grNotDetected);
  detectgraph(&d, &m);
  EXPECT_EQ(d, grNotDetected);
  // Drawing without graphics does nothing and says so.
  graphresult();
  // The graphresult call just before drops any pending code, so the one read next comes from line
  // itself.
  line(0, 0, 10, 10);
  EXPECT_EQ(graphresult(), grNoInitGraph);
  platform::gfx::install_hardware(platform::gfx::Hardware{});
}

// The default adapter here is a VGA, which also runs the EGA and CGA modes listed. A known driver
// that needs other hardware gives grNotDetected, while a number that is no driver at all, 42,
// gives grInvalidDriver.
TEST(Errors, ExplicitDriversAndModesAreChecked) {
  platform::gfx::install_hardware(platform::gfx::Hardware{});
  struct {
    int driver, mode, result;
  } cases[] = {{VGA, VGAHI, grOk},         {EGA, EGAHI, grOk},           {CGA, CGAC1, grOk},
               {VGA, 7, grInvalidMode},    {HERCMONO, 0, grNotDetected}, {42, 0, grInvalidDriver},
               {IBM8514, 0, grNotDetected}};
  for (auto c : cases) {
    int d = c.driver, m = c.mode;
    initgraph(&d, &m, "");
    EXPECT_EQ(graphresult(), c.result) << c.driver << "/" << c.mode;
    if (c.result == grOk)
      EXPECT_EQ(getgraphmode(), c.mode);
    else
      EXPECT_EQ(d, c.result);
    // Called after failed rows as well, so each row starts without graphics.
    closegraph();
  }
}

TEST(Errors, MessagesAreOurOwnSpanishInCodePage437) {
  const int codes[] = {0, -1, -2, -3, -4, -5, -8, -9, -10, -11, -12, -13, -14, -18};
  std::set<std::string> seen;
  for (int c : codes) {
    std::string msg = grapherrormsg(c);
    EXPECT_FALSE(msg.empty());
    seen.insert(msg);
    // The loop variable is unsigned so that 0xA0 compares as 160 and not as a negative number. In
    // UTF-8 an accented a is C3 A1, in code page 437 the single byte A0, so a C3 betrays text that
    // was not converted.
    for (unsigned char ch : msg) EXPECT_TRUE(ch >= 0x20 && ch != 0xC3) << msg;  // no UTF-8 left
  }
  // A set drops duplicates, so equal sizes mean that no two codes share a text.
  EXPECT_EQ(seen.size(), std::size(codes));
  // The literal is split because a hex escape takes in every hex digit that follows: the f of
  // "fico" would become part of \xA0.
  EXPECT_STREQ(grapherrormsg(-2),
               "No se detecta hardware gr\xA0"
               "fico");
  EXPECT_NE(std::string(grapherrormsg(-99)).find("-99"), std::string::npos);
  // A text handed out stays valid and unchanged whatever is asked later, as
  // the library's fixed texts did: unknown codes too.
  const char* unknown = grapherrormsg(-99);
  // The copy holds the characters while unknown holds the address; both are compared after the 400
  // calls below, which would wear out a small set of reused buffers.
  const std::string kept = unknown;
  const char* known = grapherrormsg(-2);
  for (int c = -200; c < 200; ++c) grapherrormsg(c);
  // EXPECT_EQ on two char pointers compares addresses, so this asks for the very same text and not
  // an equal one.
  EXPECT_EQ(grapherrormsg(-99), unknown);
  EXPECT_EQ(std::string(unknown), kept);
  EXPECT_EQ(grapherrormsg(-2), known);
}

TEST(Modes, CloseGraphGivesABlankTextScreenAndCanBeRepeated) {
  // Three rounds show that graphics can be started again after closegraph and that each close
  // leaves the same state.
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(start(), grOk);
    bar(0, 0, 100, 100);
    closegraph();
    auto& m = platform::machine();
    EXPECT_EQ(m.mode(), platform::VideoMode::Text);
    EXPECT_EQ(m.graphics_text, nullptr);
    EXPECT_EQ(m.text().cursor_x, 0);
    EXPECT_EQ(m.text().cursor_y, 0);
    // ASSERT stops at the first cell that is not blank instead of reporting every one.
    for (const auto& cell : m.text().cells) ASSERT_EQ(cell.ch, ' ');
  }
}

TEST(Modes, RestoreCrtModeAndBackClearsAndResets) {
  ASSERT_EQ(start(), grOk);
  setcolor(3);
  bar(0, 0, 50, 50);
  restorecrtmode();
  EXPECT_EQ(platform::machine().mode(), platform::VideoMode::Text);
  // getgraphmode is asked while the screen is in text mode, so the mode number has to survive
  // restorecrtmode.
  setgraphmode(getgraphmode());
  EXPECT_EQ(platform::machine().mode(), platform::VideoMode::Graphics);
  // Neither the bar nor colour 3 may outlast the change of mode: the screen is empty and the
  // drawing colour is 15 again.
  EXPECT_EQ(lit(), 0);
  EXPECT_EQ(getcolor(), 15);
  setgraphmode(9);
  EXPECT_EQ(graphresult(), grInvalidMode);
  closegraph();
}

// Each setting first gets a value other than its default; otherwise a graphdefaults that forgot
// one would still pass.
TEST(Modes, GraphDefaultsRestoresEverySetting) {
  ASSERT_EQ(start(), grOk);
  setcolor(2);
  setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
  setfillstyle(HATCH_FILL, 4);
  setwritemode(XOR_PUT);
  setviewport(10, 10, 100, 100, 0);
  settextstyle(GOTHIC_FONT, VERT_DIR, 7);
  settextjustify(CENTER_TEXT, CENTER_TEXT);
  setaspectratio(1, 2);
  moveto(5, 5);
  graphdefaults();
  linesettingstype ls;
  fillsettingstype fs;
  viewporttype vp;
  textsettingstype ts;
  getlinesettings(&ls);
  getfillsettings(&fs);
  getviewsettings(&vp);
  gettextsettings(&ts);
  int xa, ya;
  getaspectratio(&xa, &ya);
  EXPECT_EQ(getcolor(), 15);
  EXPECT_EQ(ls.linestyle, SOLID_LINE);
  EXPECT_EQ(ls.thickness, 1);
  EXPECT_EQ(fs.pattern, SOLID_FILL);
  EXPECT_EQ(fs.color, 15);
  EXPECT_EQ(vp.left, 0);
  // Viewport edges are inclusive, so the whole 640x480 screen ends at 639 and 479.
  EXPECT_EQ(vp.right, 639);
  EXPECT_EQ(vp.bottom, 479);
  EXPECT_EQ(vp.clip, 1);
  EXPECT_EQ(ts.font, DEFAULT_FONT);
  EXPECT_EQ(ts.direction, HORIZ_DIR);
  EXPECT_EQ(ts.charsize, 1);
  EXPECT_EQ(ts.horiz, LEFT_TEXT);
  EXPECT_EQ(ts.vert, TOP_TEXT);
  EXPECT_EQ(xa, ya);  // square pixels on 640x480
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
  closegraph();
}

TEST(Registration, EveryLinkedInResourceRegisters) {
  platform::gfx::install_hardware(platform::gfx::Hardware{});
  // The casts give the images one common type, which a braced list in a range-for needs.
  for (const void* d :
       {static_cast<const void*>(CGA_driver_far), static_cast<const void*>(EGAVGA_driver_far),
        static_cast<const void*>(Herc_driver_far), static_cast<const void*>(ATT_driver_far),
        static_cast<const void*>(PC3270_driver_far), static_cast<const void*>(IBM8514_driver_far),
        static_cast<const void*>(CGA_driver), static_cast<const void*>(EGAVGA_driver),
        static_cast<const void*>(Herc_driver), static_cast<const void*>(ATT_driver),
        static_cast<const void*>(PC3270_driver), static_cast<const void*>(IBM8514_driver)}) {
    // Zero counts as success for a driver, whereas the fonts below must return more than zero,
    // since 0 is DEFAULT_FONT.
    EXPECT_GE(registerbgidriver(d), 0);
    EXPECT_GE(registerfarbgidriver(d), 0);
  }
  for (const void* f :
       {static_cast<const void*>(triplex_font_far), static_cast<const void*>(small_font_far),
        static_cast<const void*>(sansserif_font_far), static_cast<const void*>(gothic_font_far)})
    EXPECT_GT(registerfarbgifont(f), 0);
  for (const void* f : {static_cast<const void*>(triplex_font), static_cast<const void*>(small_font),
                        static_cast<const void*>(sansserif_font), static_cast<const void*>(gothic_font)})
    EXPECT_GT(registerbgifont(f), 0);
  // The result is the font's own number, even for a far image given to the near call.
  EXPECT_EQ(registerbgifont(triplex_font_far), TRIPLEX_FONT);
  EXPECT_EQ(graphresult(), grOk);
}

TEST(Registration, WrongImagesAndTheBrokenSettingsFail) {
  platform::gfx::install_hardware(platform::gfx::Hardware{});
  static const unsigned char junk[16] = {1, 2, 3};
  EXPECT_EQ(registerfarbgidriver(junk), grInvalidDriver);
  EXPECT_EQ(registerfarbgidriver(nullptr), grInvalidDriver);
  EXPECT_EQ(registerfarbgidriver(triplex_font_far), grInvalidDriver);  // a font is no driver
  EXPECT_EQ(registerfarbgifont(CGA_driver_far), grInvalidFont);
  EXPECT_EQ(registerbgifont(junk), grInvalidFont);
  // The two settings are independent: bad-drivers leaves fonts registering normally, and bad-fonts
  // further down leaves drivers working.
  platform::gfx::install_hardware(platform::gfx::parse_hardware("vga,bad-drivers"));
  EXPECT_EQ(registerbgidriver(CGA_driver), grInvalidDriver);
  EXPECT_GT(registerfarbgifont(triplex_font_far), 0);
  platform::gfx::install_hardware(platform::gfx::parse_hardware("bad-fonts"));
  EXPECT_GE(registerbgidriver(CGA_driver), 0);
  EXPECT_EQ(registerfarbgifont(triplex_font_far), grInvalidFont);
  platform::gfx::install_hardware(platform::gfx::Hardware{});
}

TEST_F(Gfx, BackgroundAndPaletteChangeColoursNotPixels) {
  putpixel(1, 1, 4);
  setbkcolor(BLUE);
  EXPECT_EQ(getbkcolor(), BLUE);
  // The background colour is palette entry 0, so pixels of value 0 look blue while their value
  // stays 0.
  EXPECT_EQ(fb().palette[0], platform::kDosPalette[BLUE]);
  EXPECT_EQ(px(0, 0), 0);
  // The second argument is an EGA colour number, not an index into the sixteen DOS colours;
  // getpalette later returns that same EGA number.
  setpalette(4, EGA_YELLOW);
  EXPECT_EQ(fb().palette[4], platform::kDosPalette[YELLOW]);
  EXPECT_EQ(px(1, 1), 4);
  palettetype p;
  getpalette(&p);
  EXPECT_EQ(p.size, 16);
  EXPECT_EQ(p.colors[4], EGA_YELLOW);
}

// The whole palette at once, the default one, and one entry by its levels.
TEST_F(Gfx, PaletteSizeDefaultWholeAndRgb) {
  EXPECT_EQ(getpalettesize(), 16);
  putpixel(1, 1, 2);
  palettetype p;
  getdefaultpalette(&p);
  // The defaults are EGA colour numbers and do not simply count up: entry 6 holds 20, and entries
  // 8 to 15 hold 56 to 63.
  const signed char ega[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  ASSERT_EQ(p.size, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.colors[i], ega[i]) << i;
  // Entries of -1 stay as they were.
  p.colors[1] = EGA_RED;
  p.colors[2] = EGA_YELLOW;
  p.colors[3] = -1;
  // Entry 3 is made white first, so that the -1 can be seen to keep the current colour and not the
  // default one.
  setpalette(3, EGA_WHITE);
  setallpalette(&p);
  EXPECT_EQ(fb().palette[1], platform::kDosPalette[RED]);
  EXPECT_EQ(fb().palette[2], platform::kDosPalette[YELLOW]);
  EXPECT_EQ(fb().palette[3], platform::kDosPalette[WHITE]);
  EXPECT_EQ(px(1, 1), 2);  // colours change, pixels stay
  palettetype now;
  getpalette(&now);
  EXPECT_EQ(now.colors[2], EGA_YELLOW);
  getdefaultpalette(&p);
  EXPECT_EQ(p.colors[2], 2);  // the default is not the current one
  // Six bits a channel: 63 is full, 32 is 130 of 255.
  setrgbpalette(5, 63, 0, 32);
  // 32 must become 0x82, which is 130; a plain shift by two bits would give only 128.
  EXPECT_EQ(fb().palette[5], 0xFF0082u);
  EXPECT_EQ(graphresult(), grOk);
  // With 16 entries the last index is 15, so 16 is the first one refused.
  setrgbpalette(16, 1, 2, 3);
  EXPECT_EQ(graphresult(), grError);
}

// Clearing the viewport clears it alone and puts the position at its corner.
TEST_F(Gfx, ClearviewportClearsOnlyTheViewport) {
  setfillstyle(SOLID_FILL, WHITE);
  // The screen is filled with white so that the cleared pixels, value 0, can be counted.
  bar(0, 0, 639, 479);
  setviewport(100, 50, 199, 149, 1);
  moveto(30, 30);
  clearviewport();
  EXPECT_EQ(ink_box().x0, 0);
  // Both edges belong to the viewport: 100 to 199 and 50 to 149 are 100 pixels each way. The four
  // pixels checked next lie on either side of that border.
  EXPECT_EQ(count(0), 100 * 100);
  EXPECT_EQ(px(100, 50), 0);
  EXPECT_EQ(px(199, 149), 0);
  EXPECT_EQ(px(99, 50), WHITE);
  EXPECT_EQ(px(200, 149), WHITE);
  // The position is counted from the viewport's corner, so 0, 0 means screen pixel 100, 50.
  EXPECT_EQ(getx(), 0);
  EXPECT_EQ(gety(), 0);
}

TEST_F(Gfx, ViewportsRejectWhatIsOffTheScreen) {
  // 640 is one past the last column; the second refusal is for a left edge, 50, beyond the right
  // edge, 40.
  setviewport(0, 0, 640, 100, 1);
  EXPECT_EQ(graphresult(), grError);
  setviewport(50, 50, 40, 100, 1);
  EXPECT_EQ(graphresult(), grError);
  setviewport(10, 20, 30, 40, 1);
  EXPECT_EQ(graphresult(), grOk);
  viewporttype vp;
  getviewsettings(&vp);
  EXPECT_EQ(vp.left, 10);
  EXPECT_EQ(vp.bottom, 40);
}

}  // namespace

namespace {

TEST(Modes, NamesAndRangesOfTheDrivers) {
  ASSERT_EQ(start("cga:1"), dos::grOk);
  EXPECT_STREQ(dos::getdrivername(), "CGA");
  EXPECT_STREQ(dos::getmodename(dos::CGAHI), "640 x 200 CGA");
  EXPECT_EQ(dos::getmaxmode(), dos::CGAHI);
  int lo = 0, hi = 0;
  // getmoderange answers for whatever driver is named, here VGA while CGA is running.
  dos::getmoderange(dos::VGA, &lo, &hi);
  EXPECT_EQ(lo, dos::VGALO);
  EXPECT_EQ(hi, dos::VGAHI);
  dos::getmoderange(dos::EGAMONO, &lo, &hi);
  EXPECT_EQ(lo, dos::EGAMONOHI);
  dos::getmoderange(99, &lo, &hi);
  // An unknown driver number has no modes, which the upper limit of -1 tells the caller.
  EXPECT_EQ(hi, -1);
  dos::palettetype p;
  dos::getpalette(&p);
  EXPECT_EQ(p.size, 4);  // CGA palette C1: light cyan, light magenta, white
  EXPECT_EQ(gfx_test::fb().palette[3], platform::kDosPalette[dos::WHITE]);
  dos::closegraph();
  platform::gfx::install_hardware(platform::gfx::Hardware{});
}

}  // namespace
