// Floating-point errors: the math-error hook of dos::math, the 8087 flags,
// and SIGFPE delivered at the program's check point.
#include "dos/math.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the ways a floating-point error reaches a program: a hook called by the dos::math
// functions, the status word, and a SIGFPE handler run from check_fp_exceptions. The hook tests
// talk through g_seen: a test stores the answer it wants, and hook records the call and gives that
// answer back. The signal test counts deliveries in g_signals. The hook and the handler belong to
// the whole process, so the tests take them away again.
struct Seen {
  int calls = 0;
  dos::math_exception last{};
  std::string name;
  int answer = 0;  // what the hook returns
  double retval = 0;
};
Seen g_seen;

int hook(dos::math_exception* e) {
  ++g_seen.calls;
  g_seen.last = *e;
  g_seen.name = e->name;
  // The result is replaced only along with a nonzero answer, so an answer of 0 leaves the record
  // as it came.
  if (g_seen.answer) e->retval = g_seen.retval;
  return g_seen.answer;
}

class MathErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh Seen also sets the answer to 0, so the hook declines unless a test says otherwise.
    g_seen = Seen{};
    dos::set_matherr(hook);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  void TearDown() override { dos::set_matherr(nullptr); }
};

TEST_F(MathErrors, TheHookHearsDomainPoleAndOverflow) {
  struct Case {
    const char* name;
    double (*f)();
    int type;  // 0: no call
  } cases[] = {
      {"sqrt", [] { return dos::math::sqrt(-1); }, dos::DOMAIN},
      {"log", [] { return dos::math::log(0); }, dos::SING},
      {"log", [] { return dos::math::log(-1); }, dos::DOMAIN},
      {"log10", [] { return dos::math::log10(0); }, dos::SING},
      {"acos", [] { return dos::math::acos(2); }, dos::DOMAIN},
      {"asin", [] { return dos::math::asin(-1.5); }, dos::DOMAIN},
      {"exp", [] { return dos::math::exp(1000); }, dos::OVERFLOW},
      {"cosh", [] { return dos::math::cosh(1000); }, dos::OVERFLOW},
      {"sinh", [] { return dos::math::sinh(-1000); }, dos::OVERFLOW},
      {"pow", [] { return dos::math::pow(-8, 1.0 / 3); }, dos::DOMAIN},
      {"pow", [] { return dos::math::pow(0, -1); }, dos::SING},
      {"pow", [] { return dos::math::pow(10, 400); }, dos::OVERFLOW},
      {"fmod", [] { return dos::math::fmod(5, 0); }, dos::DOMAIN},
      {"hypot", [] { return dos::math::hypot(1.5e308, 1.5e308); }, dos::OVERFLOW},
      // No error: an underflow leaves its tiny or zero result.
      {"exp", [] { return dos::math::exp(-1000); }, 0},
      {"pow", [] { return dos::math::pow(10, -400); }, 0},
      {"sin", [] { return dos::math::sin(1e300); }, 0},
      {"tan", [] { return dos::math::tan(1.5707963267948966); }, 0},
      {"atan", [] { return dos::math::atan(1e300); }, 0},
      {"tanh", [] { return dos::math::tanh(1000); }, 0},
      {"fabs", [] { return dos::math::fabs(-2); }, 0},
      {"ceil", [] { return dos::math::ceil(2.5); }, 0},
      {"floor", [] { return dos::math::floor(-2.5); }, 0},
      {"cos", [] { return dos::math::cos(0); }, 0},
  };
  for (const Case& c : cases) {
    // Resetting for each case makes the call count and the name belong to that case alone.
    g_seen = Seen{};
    c.f();
    EXPECT_EQ(g_seen.calls, c.type ? 1 : 0) << c.name;
    if (c.type) {
      EXPECT_EQ(g_seen.last.type, c.type) << c.name;
      EXPECT_EQ(g_seen.name, c.name);
    }
  }
}

TEST_F(MathErrors, TheHooksAnswerDecidesTheResultAndErrno) {
  g_seen.answer = 1;
  g_seen.retval = 42;
  errno = 0;
  // 42 can only have come from the hook, and errno stays 0 because a nonzero answer means the
  // error was dealt with.
  EXPECT_EQ(dos::math::sqrt(-4), 42);
  EXPECT_EQ(g_seen.last.arg1, -4);
  EXPECT_EQ(errno, 0);
  // An answer of 0 declines the error: the function's own result stands and errno is set.
  g_seen.answer = 0;
  EXPECT_TRUE(std::isnan(dos::math::sqrt(-4)));
  EXPECT_EQ(errno, EDOM);
  errno = 0;
  EXPECT_EQ(dos::math::exp(1000), HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  dos::set_matherr(nullptr);  // no hook: the host's result and errno
  errno = 0;
  EXPECT_EQ(dos::math::log(0), -HUGE_VAL);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_EQ(dos::math::pow(2, 0.5), std::pow(2, 0.5));
}

TEST_F(MathErrors, ACallNeitherRaisesNorClearsTheCallersFlags) {
  volatile long double big = 1e4000L;
  // 1e4000 squared is 1e8000, past the 80-bit limit of about 1.19e4932. The volatile operands
  // force the multiplication to happen at run time, where it sets the flag.
  volatile long double product = big * big;  // overflow in the caller's arithmetic
  (void)product;
  dos::math::sqrt(4);
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  std::feclearexcept(FE_ALL_EXCEPT);
  g_seen.answer = 1;
  // On the host these three calls raise divide by zero, overflow and invalid in turn, and none of
  // those flags may reach the caller.
  dos::math::log(0);
  dos::math::exp(1000);
  dos::math::sqrt(-1);
  EXPECT_FALSE(std::fetestexcept(FE_ALL_EXCEPT));
}

TEST(Status87, FlagsAsTheStatusWordHasThem) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(dos::_status87(), 0u);
  // Raising overflow may raise inexact as well, depending on the C library. Asking for both gives
  // the same status word either way.
  std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
  EXPECT_EQ(dos::_status87(), dos::SW_OVERFLOW | dos::SW_INEXACT);
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_UNDERFLOW);
  // The flags pile up until cleared, so the returned word also holds overflow and inexact from the
  // earlier raise.
  EXPECT_EQ(dos::_clear87(),
            dos::SW_INVALID | dos::SW_ZERODIVIDE | dos::SW_OVERFLOW | dos::SW_UNDERFLOW | dos::SW_INEXACT);
  EXPECT_EQ(dos::_status87(), 0u);
}

int g_signals = 0;
void on_fpe(int sig) {
  EXPECT_EQ(sig, SIGFPE);
  ++g_signals;
}

TEST(FloatingPointSignal, DeliveredForInvalidZeroDivideAndOverflowOnly) {
  // The call returns the previous handler, so this also requires that no earlier test left one
  // installed.
  EXPECT_EQ(dos::signal(SIGFPE, on_fpe), SIG_DFL);
  struct {
    int raised;
    int signals;
  } cases[] = {{FE_OVERFLOW, 1},  {FE_DIVBYZERO, 1}, {FE_INVALID, 1}, {FE_OVERFLOW | FE_INEXACT, 1},
               {FE_UNDERFLOW, 0}, {FE_INEXACT, 0},   {0, 0}};
  for (const auto& c : cases) {
    g_signals = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (c.raised) std::feraiseexcept(c.raised);
    // Raising a flag does not run the handler; this call does, and two flags raised together still
    // make one delivery.
    dos::check_fp_exceptions();
    EXPECT_EQ(g_signals, c.signals) << c.raised;
    if (c.signals) {
      EXPECT_FALSE(std::fetestexcept(FE_ALL_EXCEPT));  // cleared before the handler
    }
    dos::check_fp_exceptions();
    EXPECT_EQ(g_signals, c.signals) << "delivered once";
  }
  // Real arithmetic, in 80-bit long double.
  g_signals = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  volatile long double zero = 0, one = 1;
  volatile long double q = one / zero;
  (void)q;
  dos::check_fp_exceptions();
  EXPECT_EQ(g_signals, 1);
  // Without a handler the flags are left for the program.
  EXPECT_EQ(dos::signal(SIGFPE, SIG_DFL), on_fpe);
  // With the default action back in place, the check must neither end the process nor clear the
  // flag.
  std::feraiseexcept(FE_OVERFLOW);
  dos::check_fp_exceptions();
  EXPECT_TRUE(std::fetestexcept(FE_OVERFLOW));
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FloatingPointSignalDeathTest, OtherSignalsAreNotTheProgramsToTake) {
  // The statement runs in a child process, which must die with SIGFPE in its error output.
  EXPECT_DEATH(dos::signal(SIGINT, SIG_IGN), "SIGFPE");
}

}  // namespace
