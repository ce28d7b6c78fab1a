// The floating-point errors of the old C library, on a host whose
// arithmetic only raises flags.
//
// The math-error hook: the functions of dos::math compute what the host's
// do and, when the host reports a domain error, a pole or an overflow, call
// the hook that the program installed with set_matherr, as the old library
// called matherr. An underflow is no error: the tiny or zero result stands.
// A module names the functions it wants this way with using-declarations
// (`using dos::math::log;`), so that the host's stay for everyone else.
//
// The floating-point exception signal: the old coprocessor stopped the
// program at an invalid operation, a division by zero or an overflow, and
// the C library turned that into SIGFPE. Here the arithmetic goes on with
// infinities and NaNs and leaves its flags raised; check_fp_exceptions is
// the point where the program would have been stopped: it delivers them to
// the SIGFPE handler installed with signal.
#pragma once

#include <csignal>

namespace dos {

/// The kinds of math error, as the hook receives them.
enum MathErrorType : int { DOMAIN = 1, SING, OVERFLOW, UNDERFLOW, TLOSS, PLOSS };

/// What the hook is told: the kind, the function's name, its arguments and
/// the result that the call will return unless the hook changes it.
struct math_exception {
  int type;
  const char* name;
  double arg1, arg2, retval;
};

/// The hook returns nonzero when it has dealt with the error; otherwise
/// errno is set (EDOM, or ERANGE for a pole or an overflow).
using MathErrorHook = int (*)(math_exception*);
/// Installs the math-error hook (null: none); returns the one before.
MathErrorHook set_matherr(MathErrorHook hook);

/// The functions whose errors reach the hook. The caller's pending
/// floating-point flags are kept as they were: a call neither raises nor
/// clears any, so the arithmetic around it is checked apart from it.
namespace math {
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double exp(double x);
double log(double x);
double log10(double x);
double sqrt(double x);
double fabs(double x);
double ceil(double x);
double floor(double x);
double pow(double x, double y);
double fmod(double x, double y);
double hypot(double x, double y);
}  // namespace math

/// The exception flags of the 8087 status word, as _status87 reports them.
constexpr unsigned SW_INVALID = 0x01, SW_DENORMAL = 0x02, SW_ZERODIVIDE = 0x04, SW_OVERFLOW = 0x08,
                   SW_UNDERFLOW = 0x10, SW_INEXACT = 0x20;
/// The exception flags raised since they were last cleared.
unsigned _status87();
/// Clears the flags; returns them as they were.
unsigned _clear87();

/// A signal handler, or SIG_DFL / SIG_IGN.
using signal_handler = void (*)(int);
/// Installs the handler of SIGFPE, the one signal a program may take here
/// (any other is a fault of the program, and ends the run). Returns the one
/// before.
signal_handler signal(int sig, signal_handler handler);
/// When the arithmetic since the flags were last cleared made an invalid
/// operation, a division by zero or an overflow, clears the flags and calls
/// the SIGFPE handler with SIGFPE. With SIG_DFL or SIG_IGN nothing happens
/// and the flags stay.
void check_fp_exceptions();

}  // namespace dos
