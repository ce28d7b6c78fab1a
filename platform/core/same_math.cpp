// sin, cos, atan, atan2 and whole powers from IEEE double operations alone.
//
// The argument of sin and cos is reduced by the multiple k of pi/2 nearest
// to it in double-double arithmetic, with pi/2 held as three doubles (about
// 160 bits), so r = x - k pi/2 is exact to far more bits than a double holds
// for every |x| below 2^28. The kernels on |r| <= pi/4 are the Taylor series,
// summed so that the small terms are added to the leading one last. atan
// reduces its argument to |t| <= 0.4375 by the identity
// atan(x) = atan(c) + atan((x - c) / (1 + x c)) with c = 1/2, 1, 3/2 or
// infinity, each atan(c) held as two doubles. The constants are the
// correctly rounded parts of pi/2 and of those arc tangents.
#include "core/same_math.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::same {

namespace {

struct DD {
  double hi, lo;
};

DD two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split: hi holds the upper 26 bits, so products of halves are exact.
void split(double a, double& hi, double& lo) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  hi = t - (t - a);
  lo = a - hi;
}

// Dekker's exact product a b = hi + lo (|a|, |b| well inside the range).
DD two_prod(double a, double b) {
  const double p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD quick_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

DD dd_add(DD a, DD b) {
  DD s = two_sum(a.hi, b.hi);
  const DD t = two_sum(a.lo, b.lo);
  s.lo += t.hi;
  s = quick_two_sum(s.hi, s.lo);
  s.lo += t.lo;
  return quick_two_sum(s.hi, s.lo);
}

DD dd_mul(DD a, DD b) {
  DD p = two_prod(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return quick_two_sum(p.hi, p.lo);
}

DD dd_div(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  const DD r = dd_add(a, dd_mul({-q1, 0}, b));
  return quick_two_sum(q1, r.hi / b.hi);
}

double rounded(DD a) { return a.hi + a.lo; }

constexpr double kPio2[] = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54, -0x1.f1976b7ed8fbcp-110};
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The leading coefficients of the series in double-double (the correctly
// rounded parts of 1/6, 1/120, 1/24, 1/720, 1/3, 1/5 and 1/7), the small
// tail in doubles: every term is then good to far below the last place.
constexpr DD kSixth{0x1.5555555555555p-3, 0x1.5555555555555p-57};
constexpr DD k120th{0x1.1111111111111p-7, 0x1.1111111111111p-63};
constexpr DD k24th{0x1.5555555555555p-5, 0x1.5555555555555p-59};
constexpr DD k720th{0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65};
constexpr DD kThird{0x1.5555555555555p-2, 0x1.5555555555555p-56};
constexpr DD kFifth{0x1.999999999999ap-3, -0x1.999999999999ap-57};
constexpr DD kSeventh{0x1.2492492492492p-3, 0x1.2492492492492p-57};

DD neg(DD a) { return {-a.hi, -a.lo}; }

// sin r = r (1 - z/3! + z^2/5! - ...), z = r^2, |r| <= pi/4, to r^23.
double sin_kernel(DD r) {
  const DD z = dd_mul(r, r);
  const double w = z.hi;
  const double tail =
      -1.0 / 5040 +
      w * (1.0 / 362880 +
           w * (-1.0 / 39916800 +
                w * (1.0 / 6227020800.0 +
                     w * (-1.0 / 1307674368000.0 +
                          w * (1.0 / 355687428096000.0 +
                               w * (-1.0 / 121645100408832000.0 + w * (1.0 / 51090942171709440000.0)))))));
  DD p = dd_add(k120th, dd_mul(z, {tail, 0}));
  p = dd_add(neg(kSixth), dd_mul(z, p));
  return rounded(dd_mul(r, dd_add({1, 0}, dd_mul(z, p))));
}

// cos r = 1 - z/2! + z^2/4! - ..., to r^22.
double cos_kernel(DD r) {
  const DD z = dd_mul(r, r);
  const double w = z.hi;
  const double tail =
      1.0 / 40320 +
      w * (-1.0 / 3628800 + w * (1.0 / 479001600.0 +
                                 w * (-1.0 / 87178291200.0 + w * (1.0 / 20922789888000.0 +
                                                                  w * (-1.0 / 6402373705728000.0 +
                                                                       w * (1.0 / 2432902008176640000.0))))));
  DD p = dd_add(neg(k720th), dd_mul(z, {tail, 0}));
  p = dd_add(k24th, dd_mul(z, p));
  p = dd_add({-0.5, 0}, dd_mul(z, p));
  return rounded(dd_add({1, 0}, dd_mul(z, p)));
}

// x = k pi/2 + r; the quadrant k mod 4.
int reduce(double x, DD& r) {
  if (std::fabs(x) <= 0x1.921fb54442d18p-1) {
    r = {x, 0};
    return 0;
  }
  // Past 2^28 the three parts of pi/2 no longer suffice: an exact remainder
  // by 2 pi (rounded) first keeps the result the same everywhere, though it
  // is no longer the true one.
  if (std::fabs(x) >= 0x1p28) x = std::fmod(x, 4 * kPio2[0]);
  const double k = std::nearbyint(x * kTwoOverPi);
  // x - k p0 - k p1 - k p2, each product exact, summed in double-double.
  const DD a = two_prod(k, kPio2[0]);
  const DD b = two_prod(k, kPio2[1]);
  r = dd_add(dd_add({x, 0}, neg(a)), dd_add(neg(b), {-k * kPio2[2], 0}));
  const double q = std::fmod(k, 4.0);
  return static_cast<int>(q < 0 ? q + 4 : q);
}

// atan t = t (1 - z/3 + z^2/5 - ...), |t| <= 0.4375, to t^49.
DD atan_series(DD t) {
  const DD z = dd_mul(t, t);
  const double w = z.hi;
  double tail = 0;
  for (int k = 24; k >= 4; --k) tail = (k % 2 ? -1.0 : 1.0) / (2 * k + 1) + w * tail;
  DD p = dd_add(neg(kSeventh), dd_mul(z, {tail, 0}));
  p = dd_add(kFifth, dd_mul(z, p));
  p = dd_add(neg(kThird), dd_mul(z, p));
  return dd_mul(t, dd_add({1, 0}, dd_mul(z, p)));
}

// atan(c) as two doubles, for c = 1/2, 1, 3/2 and infinity.
constexpr DD kAtanOf[] = {{0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
                          {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
                          {0x1.f730bd281f69bp-1, 0x1.007887af0cbbdp-56},
                          {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}};

// atan of a >= 0 given as a double-double.
DD atan_dd(DD a) {
  if (a.hi < 0.4375) return atan_series(a);
  int i;
  DD t;
  if (a.hi < 0.6875) {
    i = 0;
    t = dd_div(dd_add(a, {-0.5, 0}), dd_add({1, 0}, dd_mul(a, {0.5, 0})));
  } else if (a.hi < 1.1875) {
    i = 1;
    t = dd_div(dd_add(a, {-1, 0}), dd_add(a, {1, 0}));
  } else if (a.hi < 2.4375) {
    i = 2;
    t = dd_div(dd_add(a, {-1.5, 0}), dd_add({1, 0}, dd_mul(a, {1.5, 0})));
  } else {
    i = 3;
    t = neg(dd_div({1, 0}, a));
  }
  return dd_add(kAtanOf[i], atan_series(t));
}

}  // namespace

double sin(double x) {
  if (!std::isfinite(x)) return x - x;   // NaN
  if (std::fabs(x) < 0x1p-26) return x;  // x^3/6 is below half its last place
  DD r;
  switch (reduce(x, r)) {
    case 0:
      return sin_kernel(r);
    case 1:
      return cos_kernel(r);
    case 2:
      return -sin_kernel(r);
    default:
      return -cos_kernel(r);
  }
}

double cos(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < 0x1p-27) return 1;
  DD r;
  switch (reduce(x, r)) {
    case 0:
      return cos_kernel(r);
    case 1:
      return -sin_kernel(r);
    case 2:
      return -cos_kernel(r);
    default:
      return sin_kernel(r);
  }
}

double atan(double x) {
  if (std::isnan(x)) return x;
  const double a = std::fabs(x);
  // Far out the result is pi/2 less 1/a, and 1/a is beyond the range of
  // Dekker's product; close to 0 it is x itself.
  const double r = a > 0x1p60 ? kAtanOf[3].hi : a < 0x1p-30 ? a : rounded(atan_dd({a, 0}));
  return std::signbit(x) ? -r : r;
}

double atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  constexpr DD kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
  if (y == 0) {
    // On the axis: +-0, or +-pi behind the origin.
    if (std::signbit(x)) return std::signbit(y) ? -kPi.hi : kPi.hi;
    return y;
  }
  if (x == 0) return y > 0 ? kAtanOf[3].hi : -kAtanOf[3].hi;
  if (std::isinf(x) || std::isinf(y)) return std::atan2(y, x);  // exact cases only
  const double ay = std::fabs(y), ax = std::fabs(x);
  DD angle;
  const double ratio = ay / ax;
  if (ratio > 0x1p60 || ratio < 0x1p-60 || ay > 0x1p900 || ax > 0x1p900 || ay < 0x1p-900 || ax < 0x1p-900) {
    angle = {std::fabs(atan(ratio)), 0};  // the quotient's own rounding is all that matters there
  } else {
    angle = atan_dd(dd_div({ay, 0}, {ax, 0}));
  }
  if (std::signbit(x)) angle = dd_add(kPi, neg(angle));
  const double r = rounded(angle);
  return y < 0 ? -r : r;
}

double pow(double x, double y) {
  if (!(std::fabs(y) <= 64 && y == std::trunc(y)) || !std::isfinite(x) || x == 0) return std::pow(x, y);
  const int n = static_cast<int>(std::fabs(y));
  if (n == 0) return 1;
  const double a = std::fabs(x);
  // Square and multiply on double-doubles: the power to about 100 bits,
  // while every factor stays far inside the range (Dekker's product needs it).
  auto inside = [](double v) { return v > 0x1p-480 && v < 0x1p480; };
  DD p{1, 0}, base{a, 0};
  bool exact = inside(a);
  for (int e = n; exact;) {
    if (e & 1) p = dd_mul(p, base);
    e >>= 1;
    if (!e) break;
    base = dd_mul(base, base);
    exact = inside(base.hi) && inside(p.hi);
  }
  double r;
  if (!exact) {
    // The power is past the double range or nearly: plain products, which
    // give the same infinity, zero or tiny value everywhere.
    r = 1;
    for (int k = 0; k < n; ++k) r *= a;
    if (y < 0) r = 1 / r;
  } else if (y < 0) {
    // 1 / p in double-double: one correction of the quotient, then one rounding.
    const double q = 1 / p.hi;
    const DD qp = two_prod(q, p.hi);
    const double rest = ((1 - qp.hi) - qp.lo) - q * p.lo;
    r = q + rest / p.hi;
  } else {
    r = p.hi + p.lo;
  }
  return std::signbit(x) && (n & 1) ? -r : r;
}

}  // namespace platform::same
