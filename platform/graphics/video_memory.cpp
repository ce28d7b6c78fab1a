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

// The offset into the shown text page of a linear address, or -1 outside it.
int32_t text_offset(uint32_t linear) {
  if (linear < kVideoStart || linear >= kVideoEnd) {
    char where[48];
    std::snprintf(where, sizeof where, "%05X", static_cast<unsigned>(linear));
    platform::fatal_error(std::string("un puntero lejano fuera de la memoria de vídeo (") + where + ")");
  }
  const uint16_t segment =
      platform::gfx::hardware().driver == HERCMONO ? kMonoTextSegment : kColourTextSegment;
  const uint32_t into = linear - static_cast<uint32_t>(segment) * 16u;
  if (linear < static_cast<uint32_t>(segment) * 16u || into >= kTextPageBytes) return -1;
  return static_cast<int32_t>(into);
}

// The byte at that offset: the character or the attribute of a cell.
template <typename Screen>
auto& cell_byte(Screen& screen, int32_t at) {
  auto& cell = screen.cells[static_cast<size_t>(at / 2)];
  return at % 2 == 0 ? cell.ch : cell.attr;
}

}  // namespace

video_byte& video_byte::operator=(int value) {
  const int32_t at = text_offset(linear_);
  if (at >= 0) cell_byte(platform::machine().change_text(), at) = static_cast<uint8_t>(value);
  return *this;
}

uint8_t video_byte::value() const {
  const int32_t at = text_offset(linear_);
  return at >= 0 ? cell_byte(platform::machine().text(), at) : 0;
}

}  // namespace dos
