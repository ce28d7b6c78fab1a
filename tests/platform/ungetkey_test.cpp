// A key given back with ungetkey is read again whole, ahead of what waits.
#include <gtest/gtest.h>

#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace {

using platform::machine;

TEST(Ungetkey, GivesTheKeyBackWholeAheadOfWaitingCodes) {
  machine().keys.clear();
  machine().keys.push_key(platform::extended_key(72));  // Up is waiting, as 0 then 72
  dos::ungetkey(dos::kKeyLeft);
  dos::ungetkey('x');
  EXPECT_EQ(dos::getkey(), 'x');
  // An extended key goes back as its two codes, in the order getch gives them.
  EXPECT_EQ(dos::getch(), 0);
  EXPECT_EQ(dos::getch(), 75);
  EXPECT_EQ(dos::getkey(), dos::kKeyUp);
  EXPECT_TRUE(machine().keys.empty());
}

TEST(Ungetkey, AKeyReadWithGetkeyComesBackTheSame) {
  for (int key : {int{dos::kEnter}, int{dos::kEsc}, dos::kKeyRight, dos::kKeyDel, 0xE1}) {
    machine().keys.clear();
    machine().keys.push_key(key);
    const int read = dos::getkey();
    EXPECT_EQ(dos::ungetkey(read), key);
    EXPECT_EQ(dos::getkey(), key);
    EXPECT_TRUE(machine().keys.empty());
  }
}

}  // namespace
