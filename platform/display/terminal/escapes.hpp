// Numbers and cursor moves written into escape sequences. Frames write
// thousands of them, so they go straight into the caller's buffer, without
// a format string.
#pragma once

#include <string>

namespace platform::term {

/// Writes v (a negative v as 0) in decimal at p; returns the end.
inline char* put_int(char* p, int v) {
  unsigned u = v < 0 ? 0u : static_cast<unsigned>(v);
  char tmp[10];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  while (n) *p++ = tmp[--n];
  return p;
}

/// Writes the move of the cursor to 0-based cell (x, y) at p; returns the end.
inline char* put_cup(char* p, int x, int y) {
  *p++ = '\x1b';
  *p++ = '[';
  p = put_int(p, y + 1);
  *p++ = ';';
  p = put_int(p, x + 1);
  *p++ = 'H';
  return p;
}

/// Appends the move of the cursor to 0-based cell (x, y).
inline void cup(std::string& out, int x, int y) {
  char buf[32];
  out.append(buf, put_cup(buf, x, y));
}

}  // namespace platform::term
