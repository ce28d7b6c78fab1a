// The old C library's floating-point errors on the host: math functions that
// report to the math-error hook, the 8087 status flags, and SIGFPE delivered
// where the program checks for it. See dos/math.hpp.
#include "dos/math.hpp"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <string>

#include "core/machine.hpp"

namespace dos {

namespace {

MathErrorHook g_hook = nullptr;
signal_handler g_fpe_handler = SIG_DFL;

constexpr int kTrapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Runs one function with the caller's flags set aside, so that its own
// flags tell its errors and the caller's survive the call.
template <class F>
double call(const char* name, F f, double x, double y) {
  fexcept_t caller;
  std::fegetexceptflag(&caller, FE_ALL_EXCEPT);
  const int caller_errno = errno;  // the host sets it too; the hook decides here
  std::feclearexcept(FE_ALL_EXCEPT);
  // Stored before the flags are read, so the computation cannot move past them.
  volatile double r = f();
  const int raised = std::fetestexcept(kTrapped);
  std::fesetexceptflag(&caller, FE_ALL_EXCEPT);
  errno = caller_errno;
  if (!raised) return r;
  math_exception e{raised & FE_INVALID ? DOMAIN : raised & FE_DIVBYZERO ? SING : OVERFLOW, name, x, y, r};
  if (g_hook && g_hook(&e)) return e.retval;
  errno = e.type == DOMAIN ? EDOM : ERANGE;
  return e.retval;
}

}  // namespace

MathErrorHook set_matherr(MathErrorHook hook) {
  MathErrorHook before = g_hook;
  g_hook = hook;
  return before;
}

namespace math {

#define MAGIRO_MATH1(fn)                        \
  double fn(double x) {                         \
    return call(                                \
        #fn, [x] { return std::fn(x); }, x, 0); \
  }
#define MAGIRO_MATH2(fn)                              \
  double fn(double x, double y) {                     \
    return call(                                      \
        #fn, [x, y] { return std::fn(x, y); }, x, y); \
  }
MAGIRO_MATH1(sin)
MAGIRO_MATH1(cos)
MAGIRO_MATH1(tan)
MAGIRO_MATH1(asin)
MAGIRO_MATH1(acos)
MAGIRO_MATH1(atan)
MAGIRO_MATH1(sinh)
MAGIRO_MATH1(cosh)
MAGIRO_MATH1(tanh)
MAGIRO_MATH1(exp)
MAGIRO_MATH1(log)
MAGIRO_MATH1(log10)
MAGIRO_MATH1(sqrt)
MAGIRO_MATH1(fabs)
MAGIRO_MATH1(ceil)
MAGIRO_MATH1(floor)
MAGIRO_MATH2(pow)
MAGIRO_MATH2(fmod)
MAGIRO_MATH2(hypot)
#undef MAGIRO_MATH1
#undef MAGIRO_MATH2

}  // namespace math

unsigned _status87() {
  const int f = std::fetestexcept(FE_ALL_EXCEPT);
  return (f & FE_INVALID ? SW_INVALID : 0) | (f & FE_DIVBYZERO ? SW_ZERODIVIDE : 0) |
         (f & FE_OVERFLOW ? SW_OVERFLOW : 0) | (f & FE_UNDERFLOW ? SW_UNDERFLOW : 0) |
         (f & FE_INEXACT ? SW_INEXACT : 0);
}

unsigned _clear87() {
  const unsigned before = _status87();
  std::feclearexcept(FE_ALL_EXCEPT);
  return before;
}

signal_handler signal(int sig, signal_handler handler) {
  if (sig != SIGFPE)
    platform::fatal_error("signal: solo se emula la señal SIGFPE, no la " + std::to_string(sig));
  signal_handler before = g_fpe_handler;
  g_fpe_handler = handler;
  return before;
}

void check_fp_exceptions() {
  if (g_fpe_handler == SIG_DFL || g_fpe_handler == SIG_IGN) return;
  if (!std::fetestexcept(kTrapped)) return;
  std::feclearexcept(FE_ALL_EXCEPT);
  g_fpe_handler(SIGFPE);
}

}  // namespace dos
