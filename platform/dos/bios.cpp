// The BIOS and DOS services that the programs call through software
// interrupts, on the machine model: the text screen, the cursor and the
// keyboard queue. The list is in dos/bios.hpp.
#include "dos/bios.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "console/screen_ops.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace dos {

namespace {

[[noreturn]] void not_emulated(int intno, const REGS& r) {
  char what[96];
  std::snprintf(what, sizeof what, "int86: el servicio AH=%02Xh de la interrupción %02Xh no está emulado",
                r.h.ah, intno);
  platform::fatal_error(what);
}

void video(REGS& r) {
  platform::Machine& m = platform::machine();
  // Pages other than 0 are not shown by any program of the course.
  if ((r.h.ah == 2 || r.h.ah == 3 || r.h.ah == 9) && r.h.bh != 0) not_emulated(0x10, r);
  switch (r.h.ah) {
    case 1:
      set_cursor_lines(r.h.ch, r.h.cl);
      return;
    case 2: {
      platform::TextScreen& s = m.change_text();
      s.cursor_x = std::min<int>(r.h.dl, platform::kCols - 1);
      s.cursor_y = std::min<int>(r.h.dh, platform::kRows - 1);
      return;
    }
    case 3: {
      int start, end;
      get_cursor_lines(&start, &end);
      r.h.ch = static_cast<uint8_t>(start);
      r.h.cl = static_cast<uint8_t>(end);
      r.h.dh = static_cast<uint8_t>(m.text().cursor_y);
      r.h.dl = static_cast<uint8_t>(m.text().cursor_x);
      return;
    }
    case 6: {
      platform::TextWindow w{
          std::min<int>(r.h.cl, platform::kCols - 1), std::min<int>(r.h.ch, platform::kRows - 1),
          std::min<int>(r.h.dl, platform::kCols - 1), std::min<int>(r.h.dh, platform::kRows - 1)};
      if (w.left > w.right || w.top > w.bottom) return;
      const int height = w.bottom - w.top + 1;
      platform::TextScreen& s = m.change_text();
      if (r.h.al == 0 || r.h.al >= height)
        platform::clear_rect(s, w.left, w.top, w.right, w.bottom, r.h.bh);
      else
        for (int k = 0; k < r.h.al; ++k) platform::scroll_up(s, w, r.h.bh);
      return;
    }
    case 9: {
      // Cell after cell from the cursor, row after row, up to the screen's end.
      platform::TextScreen& s = m.change_text();
      int at = s.cursor_y * platform::kCols + s.cursor_x;
      const int end = std::min(at + r.x.cx, platform::kCols * platform::kRows);
      for (; at < end; ++at) s.cells[at] = platform::Cell{r.h.al, r.h.bl};
      return;
    }
    default:
      not_emulated(0x10, r);
  }
}

void keyboard(REGS& r) {
  if (r.h.ah != 0) not_emulated(0x16, r);
  const int key = getkey();
  if (key & kExtendedKey) {
    r.h.al = 0;
    r.h.ah = static_cast<uint8_t>(key & 0xFF);
  } else {
    r.h.al = static_cast<uint8_t>(key);
    r.h.ah = 0;
  }
}

void dos_call(REGS& r) {
  if (r.h.ah != 0x30) not_emulated(0x21, r);
  r.x.ax = kDosVersion;
}

}  // namespace

int int86(int intno, const REGS* in, REGS* out) {
  REGS r = *in;
  switch (intno) {
    case 0x10:
      video(r);
      break;
    case 0x16:
      keyboard(r);
      break;
    case 0x21:
      dos_call(r);
      break;
    default:
      not_emulated(intno, r);
  }
  r.x.cflag = 0;
  *out = r;
  return r.x.ax;
}

int bdos(int function, unsigned dx, unsigned al) {
  REGS r{};
  r.h.ah = static_cast<uint8_t>(function);
  r.h.al = static_cast<uint8_t>(al);
  r.x.dx = static_cast<uint16_t>(dx);
  return int86(0x21, &r, &r);
}

}  // namespace dos
