// The old C library's floating-point errors on the host: math functions that
// report to the math-error hook, the 8087 status flags, and SIGFPE delivered
// where the program checks for it. See dos/math.hpp.
#include "dos/math.hpp"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <string>

#include "core/machine.hpp"
#include "core/same_math.hpp"
#include "fp_flags.hpp"

namespace dos {

namespace {

MathErrorHook g_hook = nullptr;
signal_handler g_fpe_handler = SIG_DFL;
// The flags raised by the platform's software arithmetic (Float80).
unsigned g_soft_flags = 0;

constexpr unsigned kTrapped = SW_INVALID | SW_ZERODIVIDE | SW_OVERFLOW;

// Where a function has a pole: log and log10 at 0, pow of 0 to a negative power.
bool no_pole(double, double) { return false; }
bool pole_at_zero(double x, double) { return x == 0; }
bool pow_pole(double x, double y) { return x == 0 && y < 0; }

// The error of a call, told from its result, which needs no flags from the
// host: a NaN from arguments that are no NaNs is a domain error, an infinity
// from finite arguments a pole where the function has one and an overflow
// elsewhere. These are the results for which an IEEE library raises the
// invalid, division-by-zero and overflow flags.
int error_of(double x, double y, double r, bool (*pole)(double, double)) {
  if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) return DOMAIN;
  if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) return pole(x, y) ? SING : OVERFLOW;
  return 0;
}

// Runs one function with the caller's flags set aside, so that the caller's
// survive the call and the call raises none of its own.
template <class F>
double call(const char* name, F f, double x, double y, bool (*pole)(double, double)) {
  fexcept_t caller;
  std::fegetexceptflag(&caller, FE_ALL_EXCEPT);
  const int caller_errno = errno;  // the host sets it too; the hook decides here
  // Stored before the flags are restored, so the computation cannot move past them.
  volatile double r = f();
  std::fesetexceptflag(&caller, FE_ALL_EXCEPT);
  errno = caller_errno;
  const int type = error_of(x, y, r, pole);
  if (!type) return r;
  math_exception e{type, name, x, y, r};
  if (g_hook && g_hook(&e)) return e.retval;
  errno = e.type == DOMAIN ? EDOM : ERANGE;
  return e.retval;
}

}  // namespace

void raise_soft_fp_flags(unsigned sw) { g_soft_flags |= sw; }

MathErrorHook set_matherr(MathErrorHook hook) {
  MathErrorHook before = g_hook;
  g_hook = hook;
  return before;
}

namespace math {

// The host's function, or (`same::`) the one computed the same way on every
// host, for the trigonometry whose pixels must not depend on the host.
#define MAGIRO_MATH1(fn, impl, pole)               \
  double fn(double x) {                            \
    return call(                                   \
        #fn, [x] { return impl(x); }, x, 0, pole); \
  }
#define MAGIRO_MATH2(fn, impl, pole)                     \
  double fn(double x, double y) {                        \
    return call(                                         \
        #fn, [x, y] { return impl(x, y); }, x, y, pole); \
  }
MAGIRO_MATH1(sin, platform::same::sin, no_pole)
MAGIRO_MATH1(cos, platform::same::cos, no_pole)
MAGIRO_MATH1(tan, std::tan, no_pole)
MAGIRO_MATH1(asin, std::asin, no_pole)
MAGIRO_MATH1(acos, std::acos, no_pole)
MAGIRO_MATH1(atan, platform::same::atan, no_pole)
MAGIRO_MATH1(sinh, std::sinh, no_pole)
MAGIRO_MATH1(cosh, std::cosh, no_pole)
MAGIRO_MATH1(tanh, std::tanh, no_pole)
MAGIRO_MATH1(exp, std::exp, no_pole)
MAGIRO_MATH1(log, std::log, pole_at_zero)
MAGIRO_MATH1(log10, std::log10, pole_at_zero)
MAGIRO_MATH1(sqrt, std::sqrt, no_pole)
MAGIRO_MATH1(fabs, std::fabs, no_pole)
MAGIRO_MATH1(ceil, std::ceil, no_pole)
MAGIRO_MATH1(floor, std::floor, no_pole)
MAGIRO_MATH2(pow, platform::same::pow, pow_pole)
MAGIRO_MATH2(fmod, std::fmod, no_pole)
MAGIRO_MATH2(hypot, std::hypot, no_pole)
#undef MAGIRO_MATH1
#undef MAGIRO_MATH2

}  // namespace math

unsigned _status87() { return host_fp_flags() | g_soft_flags; }

unsigned _clear87() {
  const unsigned before = _status87();
  clear_host_fp_flags();
  g_soft_flags = 0;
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
  if (!(_status87() & kTrapped)) return;
  _clear87();
  g_fpe_handler(SIGFPE);
}

}  // namespace dos
