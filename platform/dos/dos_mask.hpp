// The matching of file names against DOS masks, apart from the directory
// reading so that it can be tested on its own.
#pragma once

#include <string_view>

namespace platform {

/// True when `name` (code page 437) matches `mask` (code page 437, no
/// directory part). Letters match in either case. `*` matches any run of
/// characters, `?` any one; a `?` at the end of the mask or before a dot also
/// matches nothing there, as the blank padding of a DOS name did. A mask
/// ending in ".*" also matches names without a dot, and one ending in a
/// lone "." matches only names without one.
bool mask_matches(std::string_view mask, std::string_view name);

}  // namespace platform
