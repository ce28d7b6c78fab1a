// The old C library's character table: ASCII classes only, codes 128 to 255
// in none.
#include "dos/ctype.hpp"

#include <array>

namespace dos {

namespace {

constexpr std::array<uint8_t, 256> make_table() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 32; ++c) t[c] = _IS_CTL;
  // Or-ed in, so codes 9 to 13 keep their control bit: a tab answers to both iscntrl and isspace.
  for (int c = 9; c <= 13; ++c) t[c] |= _IS_SP;
  t[' '] = _IS_SP;
  // Marks the whole range first; the three loops below overwrite digits and letters with plain
  // assignment, so what remains is punctuation. Run later, this would erase them.
  for (int c = 33; c < 127; ++c) t[c] = _IS_PUN;
  for (int c = '0'; c <= '9'; ++c) t[c] = _IS_DIG;
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = _IS_UPP;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = _IS_LOW;
  // Must follow the letter loops, whose assignment would drop the hex bit. Digits don't carry it,
  // hence the two-bit mask in isxdigit.
  for (int c = 0; c < 6; ++c) {
    t['A' + c] |= _IS_HEX;
    t['a' + c] |= _IS_HEX;
  }
  t[127] = _IS_CTL;
  return t;
}

constexpr std::array<uint8_t, 256> kTable = make_table();

}  // namespace

// A signed char reaches here negative: its low eight bits are the code.
uint8_t ctype_bits(int c) { return c == -1 ? 0 : kTable[static_cast<uint8_t>(c)]; }

// The result is the matching bits, so true is any nonzero value, not necessarily 1.
int isalnum(int c) { return ctype_bits(c) & (_IS_DIG | _IS_UPP | _IS_LOW); }
int isalpha(int c) { return ctype_bits(c) & (_IS_UPP | _IS_LOW); }
int isdigit(int c) { return ctype_bits(c) & _IS_DIG; }
int iscntrl(int c) { return ctype_bits(c) & _IS_CTL; }
int islower(int c) { return ctype_bits(c) & _IS_LOW; }
int isupper(int c) { return ctype_bits(c) & _IS_UPP; }
int ispunct(int c) { return ctype_bits(c) & _IS_PUN; }
int isspace(int c) { return ctype_bits(c) & _IS_SP; }
int isxdigit(int c) { return ctype_bits(c) & (_IS_DIG | _IS_HEX); }
// A negative code turns into a huge unsigned value and fails.
int isascii(int c) { return static_cast<unsigned>(c) < 128 ? 1 : 0; }
int isprint(int c) { return c >= 32 && c <= 126 ? 1 : 0; }
int isgraph(int c) { return c >= 33 && c <= 126 ? 1 : 0; }
int toascii(int c) { return c & 127; }
// No range check, unlike toupper: 'a' (97) gives 65, but '0' (48) gives 16.
int _toupper(int c) { return c - 32; }
int _tolower(int c) { return c + 32; }
int toupper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }
int tolower(int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

}  // namespace dos
