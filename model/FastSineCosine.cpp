// The error bound. With u = 2^-127 and relative errors:
//
// - r from ReduceByHalfPi: 1.1u (the 128 bits cut from the fixed point, and
//   k * pi/2's error, below 0.1 units for r that is not too small).
// - t = r^2 cut to 128 fraction bits: 0.5u from the cut, and from r's error
//   2 * 1.1u * r^2 <= 1.36u (r^2 < 0.6169), so dt < 1.87u absolutely.
// - sin(r)/r from the series: 2.63u + 0.172 dt + 0.01u < 2.96u, relative to
//   a value of at least 1 - 0.6169/6 = 0.897: 3.3u.
//   cos(r): 2.63u + 0.527 dt + 0.29u < 3.91u, of a value of at least
//   cos(pi/4 + 2^-44) > 0.7071: 5.6u.
// - The sine's product r * (sin(r)/r) cut to 128 bits: 1u.
//
// So the sine of r is within (1.1 + 3.3 + 1)u = 5.4u of its value, which at
// most 2^128 units of its significand make 10.8 units; the cosine of r,
// normalised without a cut, within 5.6u, 11.2 units. WideErrorBound allows 16.
#include "FastSineCosine.h"

#include "ExtendedRounding.h"
#include "SineCosineSeries.h"

namespace vantrel {
namespace {

// r^2 * 2^128, cut toward zero; r = significand * 2^exponent with |r| < 1.
U128 SquareOf(const WideValue& r) {
    const int shift = -(2 * r.exponent + 256);
    return shift >= 128 ? 0 : MultiplyHigh(r.significand, r.significand) >> shift;
}

WideValue SineOf(const WideValue& r) {
    const U128 ratio = SineOverArgumentSeries(SquareOf(r));
    return WideFromTop(r.negative, Multiply(r.significand, ratio), r.exponent - 127);
}

WideValue CosineOf(const WideValue& r) { return WideFromTop(false, {CosineSeries(SquareOf(r)), 0}, -255); }

// x = +-(k * pi/2 + r): the sine or cosine of r, as the quadrant turns it.
WideValue Turned(WideValue value, bool negate) {
    value.negative = value.negative != negate;
    return value;
}

}  // namespace

std::optional<WideValue> WideSine(double x) {
    const auto reduced = ReduceByHalfPi(x);
    if (!reduced) return std::nullopt;
    const int quadrant = reduced->quadrant;
    // sin(r), cos(r), -sin(r), -cos(r); sin(-x) = -sin(x).
    const WideValue value = quadrant % 2 == 0 ? SineOf(reduced->remainder) : CosineOf(reduced->remainder);
    return Turned(value, (quadrant >= 2) != (x < 0));
}

std::optional<WideValue> WideCosine(double x) {
    const auto reduced = ReduceByHalfPi(x);
    if (!reduced) return std::nullopt;
    const int quadrant = reduced->quadrant;
    // cos(r), -sin(r), -cos(r), sin(r); cos(-x) = cos(x).
    const WideValue value = quadrant % 2 == 0 ? CosineOf(reduced->remainder) : SineOf(reduced->remainder);
    return Turned(value, quadrant == 1 || quadrant == 2);
}

std::optional<Extended> FastSin(double x) {
    if (x == 0) return x;
    const auto wide = WideSine(x);
    return wide ? RoundToExtended(*wide, WideErrorBound) : std::nullopt;
}

std::optional<Extended> FastCos(double x) {
    if (x == 0) return 1;
    const auto wide = WideCosine(x);
    return wide ? RoundToExtended(*wide, WideErrorBound) : std::nullopt;
}

}  // namespace vantrel
