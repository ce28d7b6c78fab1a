// The 80-bit extended format in software (dos/float80.hpp). A finite value
// is unpacked to sign, significand and exponent (value = m 2^e), the exact
// result of an operation is formed on 128 bits with a sticky bit for what
// lies below them, and one rounding packs it back, to nearest with ties to
// even, with the 8087's overflow, underflow and inexact flags.
#include "dos/float80.hpp"

#include <cmath>
#include <cstring>
#include <utility>

#include "dos/math.hpp"
#include "fp_flags.hpp"

namespace dos {

namespace {

using u128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;
constexpr uint64_t kTop = uint64_t{1} << 63;
// The exponent of a significand's last bit for the smallest exponent field.
constexpr int kMinE = 1 - kBias - 63;

struct Unpacked {
  bool sign;
  int32_t e;   // value = m 2^e
  uint64_t m;  // 0 for zero
};

bool is_nan(Float80 f) { return (f.sign_exponent() & kMaxField) == kMaxField && (f.significand() << 1) != 0; }
bool is_inf(Float80 f) { return (f.sign_exponent() & kMaxField) == kMaxField && (f.significand() << 1) == 0; }
bool sign_of(Float80 f) { return f.sign_exponent() & 0x8000; }

Float80 make(bool sign, int field, uint64_t m) {
  return Float80::from_bits(static_cast<uint16_t>((sign ? 0x8000 : 0) | field), m);
}
Float80 infinity(bool sign) { return make(sign, kMaxField, kTop); }
Float80 zero(bool sign) { return make(sign, 0, 0); }
// The 8087's "indefinite": the NaN that an invalid operation gives.
Float80 indefinite() {
  raise_soft_fp_flags(SW_INVALID);
  return make(true, kMaxField, kTop | kTop >> 1);
}
Float80 quiet(Float80 nan) {
  // A signalling NaN is an invalid operand; the result is it, made quiet.
  if (!(nan.significand() & kTop >> 1)) raise_soft_fp_flags(SW_INVALID);
  return Float80::from_bits(nan.sign_exponent(), nan.significand() | kTop >> 1);
}

// A finite value, its significand normalised (the top bit set) unless zero.
Unpacked unpack(Float80 f) {
  Unpacked u{sign_of(f), 0, f.significand()};
  const int field = f.sign_exponent() & kMaxField;
  u.e = (field == 0 ? 1 : field) - kBias - 63;
  if (u.m == 0) return u;
  const int shift = __builtin_clzll(u.m);
  u.m <<= shift;
  u.e -= shift;
  return u;
}

int bit_length(u128 v) {
  const uint64_t hi = static_cast<uint64_t>(v >> 64);
  if (hi) return 128 - __builtin_clzll(hi);
  const uint64_t lo = static_cast<uint64_t>(v);
  return lo ? 64 - __builtin_clzll(lo) : 0;
}

// Shifts right by n, folding what falls off into the lowest bit.
u128 shift_right_sticky(u128 v, int n) {
  if (n <= 0) return v;
  if (n >= 128) return v != 0;
  const u128 lost = v & ((u128{1} << n) - 1);
  return (v >> n) | (lost != 0);
}

// The value sig 2^e (sig not 0, `sticky` for a nonzero part below it)
// rounded to a `bits`-bit significand with the smallest exponent of its
// last bit at `min_e`: the significand (denormal when below 2^(bits-1))
// and the exponent of its last bit. Raises inexact, and underflow for a
// tiny inexact result; `overflow_e` is the exponent from which it overflows.
struct Rounded {
  uint64_t m;
  int32_t e;
  bool overflow;
};
Rounded round_to(u128 sig, int32_t e, bool sticky, int bits, int32_t min_e, int32_t overflow_e) {
  const int n = bit_length(sig);
  int32_t shift = n - bits;
  bool tiny = false;
  if (e + shift < min_e) {
    shift = min_e - e;
    tiny = true;
  }
  u128 m;
  bool inexact = sticky;
  if (shift <= 0) {
    m = sig << -shift;
  } else if (shift > 128) {
    m = 0;  // far below half of the last place
    inexact = true;
  } else {
    m = shift == 128 ? 0 : sig >> shift;
    const u128 rest = shift == 128 ? sig : sig & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    inexact = inexact || rest != 0;
    if (rest > half || (rest == half && (sticky || (m & 1)))) ++m;
  }
  int32_t out_e = e + shift;
  if (bit_length(m) > bits) {  // rounded up to the next power of two
    m >>= 1;
    ++out_e;
  }
  unsigned flags = inexact ? SW_INEXACT : 0;
  if (tiny && inexact) flags |= SW_UNDERFLOW;
  Rounded r{static_cast<uint64_t>(m), out_e, false};
  if (m != 0 && out_e + bits - 1 >= overflow_e) {
    r.overflow = true;
    flags |= SW_OVERFLOW | SW_INEXACT;
  }
  if (flags) raise_soft_fp_flags(flags);
  return r;
}

Float80 pack(bool sign, u128 sig, int32_t e, bool sticky) {
  if (sig == 0) return zero(sign);
  // The largest finite value has its top bit at 2^16383.
  const Rounded r = round_to(sig, e, sticky, 64, kMinE, kBias + 1);
  if (r.overflow) return infinity(sign);
  if (r.m == 0) return zero(sign);
  const int field = (r.m & kTop) ? r.e - kMinE + 1 : 0;
  return make(sign, field, r.m);
}

Float80 add(Float80 a, Float80 b, bool negate_b) {
  if (is_nan(a)) return quiet(a);
  if (is_nan(b)) return quiet(b);
  const bool sb = sign_of(b) != negate_b;
  if (is_inf(a) || is_inf(b)) {
    if (is_inf(a) && is_inf(b) && sign_of(a) != sb) return indefinite();
    return is_inf(a) ? a : infinity(sb);
  }
  Unpacked x = unpack(a), y = unpack(b);
  y.sign = sb;
  if (x.m == 0 && y.m == 0) return zero(x.sign && y.sign);
  if (x.m == 0) return pack(y.sign, y.m, y.e, false);
  if (y.m == 0) return pack(x.sign, x.m, x.e, false);
  if (x.e < y.e || (x.e == y.e && x.m < y.m)) std::swap(x, y);
  // 62 bits of room below the larger significand, the rest sticky.
  const u128 big = u128{x.m} << 62;
  const u128 small = shift_right_sticky(u128{y.m} << 62, x.e - y.e);
  const int32_t e = x.e - 62;
  if (x.sign == y.sign) return pack(x.sign, big + small, e, false);
  const u128 d = big - small;
  return d == 0 ? zero(false) : pack(x.sign, d, e, false);
}

}  // namespace

Float80::Float80(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const bool sign = bits >> 63;
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    *this = fraction ? make(sign, kMaxField, kTop | fraction << 11) : infinity(sign);
    return;
  }
  if (field == 0 && fraction == 0) {
    *this = zero(sign);
    return;
  }
  const uint64_t m = field ? (uint64_t{1} << 52 | fraction) : fraction;
  *this = pack(sign, m, (field ? field : 1) - 1023 - 52, false);
}

Float80::Float80(long double v) {
  if (std::isnan(v)) {
    *this = make(std::signbit(v), kMaxField, kTop | kTop >> 1);
    return;
  }
  if (std::isinf(v)) {
    *this = infinity(std::signbit(v));
    return;
  }
  if (v == 0) {
    *this = zero(std::signbit(v));
    return;
  }
  // The host's significand in two 64-bit halves, exactly for any host
  // format up to 128 bits.
  int exponent;
  const long double f = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
  const long double high = std::ldexp(f, 64);
  const long double whole = std::trunc(high);
  const uint64_t hi = static_cast<uint64_t>(whole);
  const uint64_t lo = static_cast<uint64_t>(std::ldexp(high - whole, 64));
  *this = pack(std::signbit(v), u128{hi} << 64 | lo, exponent - 128, false);
}

Float80 Float80::from_integer(int64_t s, bool is_signed, uint64_t u) {
  if (is_signed) {
    if (s == 0) return zero(false);
    const uint64_t magnitude = s < 0 ? 0 - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
    return pack(s < 0, magnitude, 0, false);
  }
  return u == 0 ? zero(false) : pack(false, u, 0, false);
}

Float80::operator double() const {
  if (is_nan(*this)) {
    const uint64_t bits = (uint64_t{sign_of(*this)} << 63) | uint64_t{0x7FF} << 52 | uint64_t{1} << 51 |
                          (significand_ << 1 >> 12);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  const bool sign = sign_of(*this);
  if (is_inf(*this)) return sign ? -HUGE_VAL : HUGE_VAL;
  const Unpacked u = unpack(*this);
  if (u.m == 0) return sign ? -0.0 : 0.0;
  // The double's last bit is at 2^-1074 at the least; it overflows from 2^1024.
  const Rounded r = round_to(u.m, u.e, false, 53, -1074, 1024);
  if (r.overflow) return sign ? -HUGE_VAL : HUGE_VAL;
  const double d = std::ldexp(static_cast<double>(r.m), r.e);  // exact
  return sign ? -d : d;
}

Float80::operator long double() const {
  const bool sign = sign_of(*this);
  if (is_nan(*this))
    return sign ? -std::numeric_limits<long double>::quiet_NaN()
                : std::numeric_limits<long double>::quiet_NaN();
  if (is_inf(*this))
    return sign ? -std::numeric_limits<long double>::infinity()
                : std::numeric_limits<long double>::infinity();
  const Unpacked u = unpack(*this);
  const long double v = std::ldexp(static_cast<long double>(u.m), u.e);
  return sign ? -v : v;
}

int64_t Float80::to_integer() const {
  if (is_nan(*this) || is_inf(*this)) return INT64_MIN;
  const Unpacked u = unpack(*this);
  if (u.m == 0 || u.e <= -64) return 0;
  if (u.e >= 0) return INT64_MIN;  // beyond 64 bits: the 8087's "integer indefinite"
  const uint64_t magnitude = u.m >> -u.e;
  return u.sign ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

int Float80::compare(Float80 a, Float80 b) {
  if (is_nan(a) || is_nan(b)) return 2;
  const Unpacked x = is_inf(a) ? Unpacked{sign_of(a), INT32_MAX, kTop} : unpack(a);
  const Unpacked y = is_inf(b) ? Unpacked{sign_of(b), INT32_MAX, kTop} : unpack(b);
  if (x.m == 0 && y.m == 0) return 0;
  if (x.m == 0) return y.sign ? 1 : -1;
  if (y.m == 0) return x.sign ? -1 : 1;
  if (x.sign != y.sign) return x.sign ? -1 : 1;
  int magnitude = 0;
  if (x.e != y.e)
    magnitude = x.e < y.e ? -1 : 1;
  else if (x.m != y.m)
    magnitude = x.m < y.m ? -1 : 1;
  return x.sign ? -magnitude : magnitude;
}

Float80 operator+(Float80 a, Float80 b) { return add(a, b, false); }
Float80 operator-(Float80 a, Float80 b) { return add(a, b, true); }

Float80 operator*(Float80 a, Float80 b) {
  if (is_nan(a)) return quiet(a);
  if (is_nan(b)) return quiet(b);
  const bool sign = sign_of(a) != sign_of(b);
  const Unpacked x = unpack(a), y = unpack(b);
  if (is_inf(a) || is_inf(b)) {
    if ((!is_inf(a) && x.m == 0) || (!is_inf(b) && y.m == 0)) return indefinite();
    return infinity(sign);
  }
  if (x.m == 0 || y.m == 0) return zero(sign);
  return pack(sign, u128{x.m} * y.m, x.e + y.e, false);
}

Float80 operator/(Float80 a, Float80 b) {
  if (is_nan(a)) return quiet(a);
  if (is_nan(b)) return quiet(b);
  const bool sign = sign_of(a) != sign_of(b);
  const Unpacked x = unpack(a), y = unpack(b);
  if (is_inf(a)) return is_inf(b) ? indefinite() : infinity(sign);
  if (is_inf(b)) return zero(sign);
  if (y.m == 0) {
    if (x.m == 0) return indefinite();
    raise_soft_fp_flags(SW_ZERODIVIDE);
    return infinity(sign);
  }
  if (x.m == 0) return zero(sign);
  // 66 bits of quotient or more, and a sticky bit for the remainder.
  const u128 numerator = u128{x.m} << 64;
  u128 q = numerator / y.m;
  u128 r = numerator % y.m;
  q = q << 2 | (r << 2) / y.m;
  r = (r << 2) % y.m;
  return pack(sign, q, x.e - y.e - 66, r != 0);
}

}  // namespace dos
