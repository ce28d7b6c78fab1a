// The text video memory behind far pointers: cells written in place, on the
// segment of the adapter present.
#include <gtest/gtest.h>

#include "core/machine.hpp"
#include "dos/conio.hpp"
#include "dos/video.hpp"
#include "graphics/adapter.hpp"

namespace {

using platform::machine;

class VideoMemory : public ::testing::Test {
 protected:
  void SetUp() override { use("vga"); }
  void TearDown() override { use("vga"); }
  static void use(const char* adapter) {
    platform::gfx::install_hardware(platform::gfx::parse_hardware(adapter));
  }
  static dos::far_ptr cell_at(uint16_t segment, int x, int y) {
    return dos::MK_FP(segment, 0) + (y - 1) * 160 + (x - 1) * 2;
  }
  static const platform::Cell& cell(int x, int y) { return machine().text().at(x - 1, y - 1); }
};

TEST_F(VideoMemory, AStoreChangesTheCellAndNeitherTheCursorNorTheRest) {
  dos::clrscr();
  dos::gotoxy(10, 3);
  const platform::TextScreen before = machine().text();
  struct {
    int x, y;
  } corners[] = {{1, 1}, {80, 1}, {1, 25}, {80, 25}};
  for (const auto& c : corners) {
    dos::far_ptr p = cell_at(dos::kColourTextSegment, c.x, c.y);
    *p++ = 177 + 256;  // only the low 8 bits
    *p = 0x70;
    EXPECT_EQ(cell(c.x, c.y), (platform::Cell{177, 0x70})) << c.x << "," << c.y;
    EXPECT_EQ(uint8_t(cell_at(dos::kColourTextSegment, c.x, c.y)[1]), 0x70);
  }
  // The last cell does not scroll the screen, and the cursor stays.
  EXPECT_EQ(machine().text().cursor_x, before.cursor_x);
  EXPECT_EQ(machine().text().cursor_y, before.cursor_y);
  int changed = 0;
  for (size_t i = 0; i < before.cells.size(); ++i) changed += machine().text().cells[i] != before.cells[i];
  EXPECT_EQ(changed, 4);
}

TEST_F(VideoMemory, TheScreenIsOnTheSegmentOfTheAdapterPresent) {
  struct {
    const char* adapter;
    uint16_t shown, other;
  } cases[] = {
      {"vga", 0xB800, 0xB000}, {"cga", 0xB800, 0xB000}, {"herc", 0xB000, 0xB800}, {"none", 0xB800, 0xB000}};
  for (const auto& c : cases) {
    use(c.adapter);
    dos::clrscr();
    cell_at(c.other, 5, 5)[0] = 'x';  // no screen there: the store is lost
    EXPECT_EQ(cell(5, 5).ch, ' ') << c.adapter;
    EXPECT_EQ(uint8_t(cell_at(c.other, 1, 1)[0]), 0) << c.adapter;
    cell_at(c.shown, 5, 5)[0] = 'y';
    EXPECT_EQ(cell(5, 5).ch, 'y') << c.adapter;
  }
}

TEST_F(VideoMemory, PastTheTextPageStoresAreLostAndOffsetsWrap) {
  dos::clrscr();
  const platform::TextScreen before = machine().text();
  dos::MK_FP(0xB800, 4000)[0] = 'z';    // one byte past the last cell
  dos::MK_FP(0xB800, 0x7FFF)[0] = 'z';  // the last byte of video memory
  EXPECT_EQ(machine().text().cells, before.cells);
  // Far pointer arithmetic moves the offset only.
  dos::far_ptr p = dos::MK_FP(0xB800, 0xFFFF) + 1;
  EXPECT_EQ(p, dos::MK_FP(0xB800, 0));
  EXPECT_EQ(dos::MK_FP(0xB800, 0) - 2, dos::MK_FP(0xB800, 0xFFFE));
  *p = 'w';
  EXPECT_EQ(cell(1, 1).ch, 'w');
}

TEST(VideoMemoryDeathTest, AnAddressOutsideVideoMemoryIsAFault) {
  EXPECT_DEATH(dos::MK_FP(0x1000, 0)[0] = 1, "fuera de la memoria de v");
}

}  // namespace
