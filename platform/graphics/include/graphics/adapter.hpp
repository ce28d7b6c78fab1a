// The emulated graphics hardware, as the program's assembly point installs
// it from the settings (docs/graphics.md).
#pragma once

#include <string_view>

#include "dos/graphics.hpp"

namespace platform::gfx {

/// The adapter the machine has and what detection reports of it.
struct Hardware {
  int driver = dos::VGA;     // 0 when no graphics hardware is simulated
  int mode = dos::VGAHI;     // the mode that detection reports
  bool bad_drivers = false;  // every driver registration fails
  bool bad_fonts = false;    // every font registration fails
};

/// Reads a setting such as "vga", "cga:0", "none" or "ega,bad-fonts"; an
/// unknown adapter name keeps the default adapter.
Hardware parse_hardware(std::string_view setting);
/// The hardware from now on (until then, the default VGA).
void install_hardware(const Hardware& hw);

}  // namespace platform::gfx
