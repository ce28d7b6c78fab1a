// The 8x16 code page 437 font of the text screen, compiled in at build time
// from GNU Unifont (see FONT-LICENSE beside this file).
#pragma once

#include <cstdint>

namespace platform {

/// Glyphs of the 256 CP437 codes: 16 scan lines, bit 7 the leftmost pixel.
extern const uint8_t kFont8x16[256][16];

}  // namespace platform
