// Pushing a whole key back into the keyboard buffer, for a program that
// reads keys with getkey and leaves the one that ended its loop to its caller.
#include <cstdint>

#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace dos {

int ungetkey(int key) {
  platform::KeyQueue& keys = platform::machine().keys;
  // Ahead of everything, in the order a reader takes them: 0, then the scan code.
  if (key & kExtendedKey) {
    keys.push_front(static_cast<uint8_t>(key & 0xFF));
    keys.push_front(0);
  } else {
    keys.push_front(static_cast<uint8_t>(key));
  }
  return key;
}

}  // namespace dos
