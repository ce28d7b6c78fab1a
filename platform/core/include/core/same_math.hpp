// Functions of the math library computed the same way on every host, from
// IEEE double operations alone (no host library, no fused multiply-add), so
// that the pictures of the graphics programs and of the title screen are
// the same pixels wherever they run. Each result is within one unit in the
// last place, and almost always the correctly rounded one.
#pragma once

namespace platform::same {

/// Sine and cosine. Exact argument reduction up to |x| < 2^28; beyond that
/// the result is still the same on every host, but no longer the true one.
double sin(double x);
double cos(double x);
/// Arc tangent, and the angle of (x, y) from -pi to pi.
double atan(double x);
double atan2(double y, double x);
/// x to the power y: for a whole y up to 64 in size, from exact products;
/// otherwise the host's pow.
double pow(double x, double y);

}  // namespace platform::same
