// Numbers written into escape sequences. Frames write thousands of them,
// so they go straight into the caller's buffer, without a format string.
#pragma once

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

}  // namespace platform::term
