// Character classes of the old C library: one table of class bits per code,
// ASCII only (codes 128 to 255 belong to no class, whatever the host's locale
// says). The tests return the masked bits, not just 0 or 1, as the old macros
// did; _toupper and _tolower shift by 32 without looking at the character.
#pragma once

#include <cctype>
#include <cstdint>

// Some C libraries (musl, the web edition's) give these non-standard names
// as macros of their own; here they are the old library's functions.
#undef isascii
#undef _toupper
#undef _tolower

namespace dos {

/// The class bits of the table.
enum CharClass : uint8_t {
  _IS_SP = 1,    // white space
  _IS_DIG = 2,   // decimal digit
  _IS_UPP = 4,   // upper-case letter
  _IS_LOW = 8,   // lower-case letter
  _IS_HEX = 16,  // hexadecimal letter
  _IS_CTL = 32,  // control character
  _IS_PUN = 64,  // punctuation
};

/// The class bits of code `c` (its low eight bits; EOF has none).
uint8_t ctype_bits(int c);

int isalnum(int c);   // bits & (_IS_DIG | _IS_UPP | _IS_LOW)
int isalpha(int c);   // bits & (_IS_UPP | _IS_LOW)
int isdigit(int c);   // bits & _IS_DIG
int iscntrl(int c);   // bits & _IS_CTL
int islower(int c);   // bits & _IS_LOW
int isupper(int c);   // bits & _IS_UPP
int ispunct(int c);   // bits & _IS_PUN
int isspace(int c);   // bits & _IS_SP
int isxdigit(int c);  // bits & (_IS_DIG | _IS_HEX)
/// 1 below 128, else 0.
int isascii(int c);
/// 1 from 32 to 126, else 0.
int isprint(int c);
/// 1 from 33 to 126, else 0.
int isgraph(int c);
/// c masked with 127.
int toascii(int c);
/// c - 32, for any c.
int _toupper(int c);
/// c + 32, for any c.
int _tolower(int c);
/// The upper-case letter of a lower-case ASCII letter, else c.
int toupper(int c);
/// The lower-case letter of an upper-case ASCII letter, else c.
int tolower(int c);

}  // namespace dos
