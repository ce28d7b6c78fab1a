/*
 * Splits keys into the byte codes queued at either end.
 */
#include "core/machine.hpp"

namespace platform {

void KeyQueue::push_key(int key) {
  if (key & 0x100) {
    codes_.push_back(0);
    codes_.push_back(static_cast<uint8_t>(key & 0xFF));
  } else {
    codes_.push_back(static_cast<uint8_t>(key));
  }
}

void KeyQueue::push_key_front(int key) {
  if (key & 0x100) {
    // Scan code first, so the 0 pushed after it lands in front: 0x148 reads back as 0, 0x48.
    codes_.push_front(static_cast<uint8_t>(key & 0xFF));
    codes_.push_front(0);
  } else {
    codes_.push_front(static_cast<uint8_t>(key));
  }
}

}  // namespace platform
