// The video memory behind far pointers. Only the text page of the adapter
// present is modelled, as the machine's text screen: B000h on Hercules
// monochrome, B800h on the colour adapters (and with no graphics adapter).
#include <cstdio>

#include "core/machine.hpp"
#include "dos/video.hpp"
#include "gfx.hpp"

namespace dos {

namespace {

constexpr uint32_t kVideoStart = 0xA0000, kVideoEnd = 0xC0000;
constexpr uint32_t kTextPageBytes = platform::kCols * platform::kRows * 2;

// The cell byte at a linear address, or null outside the shown text page.
uint8_t* text_byte(uint32_t linear) {
  if (linear < kVideoStart || linear >= kVideoEnd) {
    char where[48];
    std::snprintf(where, sizeof where, "%05X", static_cast<unsigned>(linear));
    platform::fatal_error(std::string("un puntero lejano fuera de la memoria de vídeo (") + where + ")");
  }
  const uint16_t segment =
      platform::gfx::hardware().driver == HERCMONO ? kMonoTextSegment : kColourTextSegment;
  const uint32_t into = linear - static_cast<uint32_t>(segment) * 16u;
  if (linear < static_cast<uint32_t>(segment) * 16u || into >= kTextPageBytes) return nullptr;
  platform::Cell& cell = platform::machine().text.cells[into / 2];
  return into % 2 == 0 ? &cell.ch : &cell.attr;
}

}  // namespace

video_byte& video_byte::operator=(int value) {
  if (uint8_t* b = text_byte(linear_)) {
    *b = static_cast<uint8_t>(value);
    platform::machine().touch();
  }
  return *this;
}

uint8_t video_byte::value() const {
  const uint8_t* b = text_byte(linear_);
  return b ? *b : 0;
}

}  // namespace dos
