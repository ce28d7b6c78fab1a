// The conio calls through a machine whose display plays a list of keys.
#include "dos/conio.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "core/display.hpp"
#include "scripted_display.hpp"
#include "core/machine.hpp"
#include "dos/stdio.hpp"

namespace {

using platform::machine;

using testing_support::ScriptedDisplay;

// Runs before any test gives the machine a display (death tests go first).
TEST(KeyReadDeathTest, WithNoDisplayEndsTheRunWithAMessage) {
  EXPECT_DEATH(dos::getch(), "se espera una tecla y no hay pantalla");
}

class Conio : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!machine().display()) machine().set_display(std::make_unique<ScriptedDisplay>());
    display().keys.clear();
    machine().keys.clear();
    dos::textmode(dos::C80);
  }
  static ScriptedDisplay& display() { return *static_cast<ScriptedDisplay*>(machine().display()); }
  static const platform::Cell& cell(int x, int y) { return machine().text.at(x - 1, y - 1); }
};

TEST_F(Conio, ColoursAndVideoLevels) {
  struct {
    void (*set)();
    int attr;
  } cases[] = {
      {[] { dos::textcolor(dos::RED + dos::BLINK); }, 0x84},
      {[] { dos::textbackground(dos::BLUE); }, 0x17},
      {[] { dos::textbackground(9); }, 0x17},  // only three bits of background
      {[] { dos::textattr(0x1E), dos::textcolor(dos::WHITE); }, 0x1F},
      {[] { dos::textattr(0x12), dos::highvideo(); }, 0x1A},
      {[] { dos::textattr(0x1A), dos::lowvideo(); }, 0x12},
      {[] { dos::textattr(0x4E), dos::normvideo(); }, 0x07},
  };
  for (const auto& c : cases) {
    dos::textattr(7);
    c.set();
    dos::text_info ti;
    dos::gettextinfo(&ti);
    EXPECT_EQ(ti.attribute, c.attr);
  }
}

TEST_F(Conio, ClreolStopsAtTheWindowEdge) {
  for (int x = 1; x <= 80; ++x) machine().text.at(x - 1, 2) = platform::Cell{'#', 7};
  dos::window(10, 1, 30, 10);
  dos::textattr(0x30);
  dos::gotoxy(5, 3);
  dos::clreol();
  EXPECT_EQ(cell(13, 3).ch, '#');
  EXPECT_EQ(cell(14, 3).ch, ' ');
  EXPECT_EQ(cell(14, 3).attr, 0x30);
  EXPECT_EQ(cell(30, 3).ch, ' ');
  EXPECT_EQ(cell(31, 3).ch, '#');
}

TEST_F(Conio, WindowPositionsAndRefusals) {
  dos::window(5, 3, 40, 12);
  dos::gotoxy(2, 4);
  EXPECT_EQ(dos::wherex(), 2);
  EXPECT_EQ(dos::wherey(), 4);
  dos::gotoxy(37, 1);  // one past the right edge: ignored
  dos::gotoxy(1, 11);  // one past the bottom
  dos::gotoxy(0, 1);
  EXPECT_EQ(dos::wherex(), 2);
  EXPECT_EQ(dos::wherey(), 4);
  dos::text_info ti;
  dos::gettextinfo(&ti);
  const std::array<int, 6> got{ti.winleft, ti.wintop, ti.winright, ti.winbottom, ti.curx, ti.cury};
  EXPECT_EQ(got, (std::array<int, 6>{5, 3, 40, 12, 2, 4}));
  // Refused windows leave the current one as it was.
  for (auto w : {std::array{0, 1, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26}, {20, 1, 10, 10}, {1, 9, 10, 8}}) {
    dos::window(w[0], w[1], w[2], w[3]);
    dos::gettextinfo(&ti);
    EXPECT_EQ(ti.winleft, 5);
    EXPECT_EQ(ti.winbottom, 12);
  }
}

TEST_F(Conio, GetcheEchoesInTheWindowAndGetkeyKeepsExtendedKeysWhole) {
  display().keys = {'q', platform::extended_key(83), 'z'};
  dos::gotoxy(3, 2);
  EXPECT_EQ(dos::getche(), 'q');
  EXPECT_EQ(cell(3, 2).ch, 'q');
  EXPECT_EQ(dos::wherex(), 4);
  EXPECT_EQ(dos::getkey(), dos::kKeyDel);
  EXPECT_EQ(dos::getkey(), 'z');
}

TEST(ScanAndPrint, IntegerBasesAndTheRestOfPrintf) {
  struct {
    const char* in;
    const char* format;
    int16_t want;
  } scans[] = {
      {"0x1F", "%i", 31}, {"017", "%i", 15}, {"-12", "%i", -12},   {"1f", "%x", 31}, {"0X1f", "%x", 31},
      {"17", "%o", 15},   {"0x1F", "%o", 0}, {"777777", "%o", -1},  // 0777777 wraps to 16 bits
  };
  for (const auto& c : scans) {
    int16_t v = 99;
    EXPECT_EQ(dos::sscanf(c.in, c.format, &v), 1) << c.in;
    EXPECT_EQ(v, c.want) << c.in << " " << c.format;
  }
  char buf[64];
  int16_t count = 0;
  dos::sprintf(buf, "%e|%o|%#o|%.2E%n", 1234.5, 8, 8, 0.000123, &count);
  EXPECT_STREQ(buf, "1.234500e+03|10|010|1.23E-04");
  EXPECT_EQ(count, 28);
}

}  // namespace
