// Software interrupts of the old PC: a register block and the calls that
// hand it to the BIOS and to DOS. Only the services that the programs use
// are emulated, on the machine's text screen and keyboard; any other service
// is a fault of the program and ends the run with a message naming it.
//
//   int 10h (video), page 0 only:
//     AH = 1  set cursor shape: CH start line (bit 5 hides it), CL end line
//     AH = 2  set cursor position: DH row, DL column (0-based, kept on the screen)
//     AH = 3  read cursor: DH row, DL column, CH start line, CL end line
//     AH = 6  scroll window up: AL lines (0 clears it), BH attribute of the
//             blank lines, CH/CL top-left row and column, DH/DL bottom-right;
//             corners beyond the screen are brought onto it
//     AH = 9  write character AL with attribute BL, CX times, from the
//             cursor on; the cursor does not move
//   int 16h (keyboard):
//     AH = 0  wait for a key: AL its character, or AL 0 and AH the scan code
//             of an extended key. A key with a character gives AH 0: the
//             keyboard here delivers characters, not key positions.
//   int 21h (DOS), through bdos or int86:
//     AH = 30h  version: AL major, AH minor (kDosVersion)
#pragma once

#include <bit>
#include <cstdint>

namespace dos {

/// The version that DOS function 30h reports: 6.22, the last MS-DOS sold on
/// its own, in the layout of AX (low byte major, high byte minor).
constexpr uint16_t kDosVersion = 22 << 8 | 6;

struct WORDREGS {
  uint16_t ax, bx, cx, dx, si, di, cflag, flags;
};
struct BYTEREGS {
  uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};
/// The general registers, whole (x) or by halves (h), low byte first as on the PC.
union REGS {
  WORDREGS x;
  BYTEREGS h;
};
static_assert(sizeof(BYTEREGS) == 8 && sizeof(WORDREGS) == 16);
static_assert(std::endian::native == std::endian::little, "the register halves need a little-endian host");

/// Calls interrupt `intno` with the registers of `in`; the registers after
/// the call go to `out` (which may be `in`). Returns AX afterwards.
int int86(int intno, const REGS* in, REGS* out);
/// DOS function `function` with DX and AL given; returns AX afterwards.
int bdos(int function, unsigned dx, unsigned al);

}  // namespace dos
