// The conio calls through a machine whose display plays a list of keys.
#include "dos/conio.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/stdio.hpp"
#include "scripted_display.hpp"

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
    display().bells = 0;
    machine().keys.clear();
    dos::textmode(dos::C80);
  }
  static ScriptedDisplay& display() { return *static_cast<ScriptedDisplay*>(machine().display()); }
  static const platform::Cell& cell(int x, int y) { return machine().text().at(x - 1, y - 1); }
  // Screen row y (from 1) without its trailing blanks.
  static std::string row(int y) {
    std::string r;
    for (int x = 1; x <= 80; ++x) r.push_back(static_cast<char>(cell(x, y).ch));
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
  static void type(const std::string& keys) {
    for (unsigned char k : keys) display().keys.push_back(k);
  }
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
  for (int x = 1; x <= 80; ++x) machine().change_text().at(x - 1, 2) = platform::Cell{'#', 7};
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

// The echo of a line always shows its text: Tabs, control characters and
// wrapped rows are rubbed out whole.
TEST_F(Conio, TheLineEditorsEchoMatchesItsText) {
  struct {
    std::string keys, text, row1, row2;
    int start_col;
  } cases[] = {
      {"12\t\b\b\b7\r", "7\n", "7", "", 1},  // the Tab's six blanks go in one
      {"a\x02"
       "b\b\bc\r",
       "ac\n", "ac", "", 1},  // ^B takes two cells
      {"a\x02"
       "b\r",
       "a\x02"
       "b\n",
       "a^Bb", "", 1},
      {"xyzw\b\b\bq\r", "xq\n", std::string(77, ' ') + "xq", "", 78},  // back up to the row above
      {"ab\tc\x1b"
       "d\r",
       "d\n", "d", "", 1},                  // ESC rubs out the whole line
      {"\t\tz\b\b\r", "\t\n", "", "", 75},  // a Tab ends at the screen's edge
  };
  for (const auto& c : cases) {
    dos::clrscr();
    dos::gotoxy(c.start_col, 1);
    type(c.keys);
    std::string text;
    EXPECT_EQ(platform::edit_line(text), platform::LineEnd::Enter);
    EXPECT_EQ(text, c.text) << c.keys;
    EXPECT_EQ(row(1), c.row1) << c.keys;
    EXPECT_EQ(row(2), c.row2) << c.keys;
  }
  EXPECT_EQ(display().bells, 0);
}

TEST_F(Conio, AFullLineRefusesKeysWithTheBellAndKeepsItsEnd) {
  // A long paste: the excess is refused, one bell a key, and the Enter
  // that follows still ends the same line.
  type(std::string(300, '7') + "\r" + "5\r");
  std::string text;
  platform::edit_line(text);
  EXPECT_EQ(text, std::string(platform::kMaxLine, '7') + "\n");
  EXPECT_EQ(display().bells, 300 - static_cast<int>(platform::kMaxLine));
  platform::edit_line(text);
  EXPECT_EQ(text, "5\n");
}

TEST_F(Conio, CgetsKeepsInsideItsBufferAndEchoesLikeTheLineEditor) {
  // buffer[0] counts the zero: a capacity of 0 has room for nothing.
  unsigned char none[4] = {0, 0x55, 0x77, 0x77};
  type("ab\r");
  dos::cgets(reinterpret_cast<char*>(none));
  EXPECT_EQ(none[1], 0);
  EXPECT_EQ(none[2], 0x77);
  EXPECT_EQ(display().bells, 2);

  char buf[2 + 6] = {6};
  dos::window(10, 5, 19, 9);  // ten columns wide
  dos::clrscr();
  dos::gotoxy(9, 1);
  type("\tw\x01\b\b\bv\r");
  EXPECT_STREQ(dos::cgets(buf), "v");
  EXPECT_EQ(buf[1], 1);
  EXPECT_EQ(row(5).substr(9), "        v");
  EXPECT_EQ(row(6), "");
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
