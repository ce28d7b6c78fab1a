// The program's memory limit is for its own heap: the drawing calls that
// need work buffers (outlines, slices, polygons, floodfill) draw under any
// limit.
#include <gtest/gtest.h>

#include <cstdint>

#include "dos/dos.hpp"
#include "gfx_fixture.hpp"

namespace {

using gfx_test::Gfx;
using gfx_test::lit;

class UnderMemoryLimit : public Gfx {
 protected:
  void SetUp() override {
    Gfx::SetUp();
    dos::set_memory_limit(0);
  }
  void TearDown() override {
    dos::set_memory_limit(SIZE_MAX);
    Gfx::TearDown();
  }
};

TEST_F(UnderMemoryLimit, EveryShapeStillDraws) {
  const int16_t puntos[] = {20, 20, 300, 40, 280, 200, 30, 180, 20, 20};
  void (*shapes[])() = {
      [] { dos::circle(320, 240, 100); },
      [] { dos::arc(320, 240, 45, 135, 100); },
      [] { dos::ellipse(320, 240, 0, 360, 150, 60); },
      [] { dos::fillellipse(320, 240, 150, 60); },
      [] { dos::pieslice(320, 240, 60, 180, 100); },
      [] { dos::sector(320, 240, 180, 360, 150, 60); },
      [] { dos::rectangle(100, 100, 200, 200), dos::floodfill(150, 150, 15); },
  };
  for (auto draw : shapes) {
    dos::cleardevice();
    draw();
    EXPECT_GT(lit(), 0);
  }
  dos::cleardevice();
  dos::drawpoly(5, puntos);
  const int outline = lit();
  EXPECT_GT(outline, 0);
  dos::fillpoly(4, puntos);  // not closed: the outline closes it
  EXPECT_GT(lit(), outline);
  // The limit still holds for the program itself.
  EXPECT_EQ(dos::malloc(1), nullptr);
}

}  // namespace
