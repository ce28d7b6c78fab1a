// The flags of a host whose arithmetic raises them (x86-64 Linux).
#include <cfenv>

#include "dos/math.hpp"
#include "fp_flags.hpp"

namespace dos {

unsigned host_fp_flags() {
  const int f = std::fetestexcept(FE_ALL_EXCEPT);
  return (f & FE_INVALID ? SW_INVALID : 0) | (f & FE_DIVBYZERO ? SW_ZERODIVIDE : 0) |
         (f & FE_OVERFLOW ? SW_OVERFLOW : 0) | (f & FE_UNDERFLOW ? SW_UNDERFLOW : 0) |
         (f & FE_INEXACT ? SW_INEXACT : 0);
}

void clear_host_fp_flags() { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace dos
