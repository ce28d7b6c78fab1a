// Pushing a whole key back into the keyboard buffer, for a program that
// reads keys with getkey and leaves the one that ended its loop to its caller.
#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace dos {

int ungetkey(int key) {
  platform::machine().keys.push_key_front(key);
  return key;
}

}  // namespace dos
