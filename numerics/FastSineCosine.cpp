// The error bound. With u = 2^-127 and relative errors:
//
// - r from ReduceByHalfPi: 1.1u (the 128 bits cut from the fixed point, and
//   k * pi/2's error, below 0.1 units for r that is not too small).
// - t = r^2 cut to 128 fraction bits: 0.5u from the cut, and from r's error
//   2 * 1.1u * r^2 <= 1.36u (r^2 < 0.6169), so dt < 1.87u absolutely.
// - sin(r)/r from the series: 6.24u + 0.178 dt < 6.58u, relative to a value
//   of at least 1 - 0.6169/6 = 0.897: 7.34u.
//   cos(r): 6.54u + 0.554 dt < 7.58u, of a value of at least
//   cos(pi/4 + 2^-44) > 0.7071: 10.72u.
// - The sine's product r * (sin(r)/r) cut to 128 bits: 1u. The cosine is
//   multiplied by 1 and normalised without a cut.
//
// So the sine of r is within (1.1 + 7.34 + 1)u = 9.44u of its value, which
// at most 2^128 units of its significand make 18.9 units; the cosine of r
// within 10.72u, 21.5 units. WideErrorBound allows 32.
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

constexpr U128 One = static_cast<U128>(1) << 127;

// sin(r) = r * (sin(r)/r) or cos(r) = 1 * cos(r), the quadrant choosing
// which: one path for both, since the choice cannot be predicted. negate
// turns the result round for the quadrant and the argument's sign.
WideValue Evaluate(const WideValue& r, bool sine, bool negate) {
    const U128 series = SumSeries(sine ? Series::SineOverArgument : Series::Cosine, SquareOf(r));
    const U128 factor = sine ? r.significand : One;
    const int exponent = sine ? r.exponent - 127 : -254;
    return WideFromTop((sine && r.negative) != negate, Multiply(factor, series), exponent);
}

}  // namespace

std::optional<WideValue> WideSine(double x) {
    const auto reduced = ReduceByHalfPi(x);
    if (!reduced) return std::nullopt;
    const int quadrant = reduced->quadrant;
    // sin(r), cos(r), -sin(r), -cos(r); sin(-x) = -sin(x).
    return Evaluate(reduced->remainder, quadrant % 2 == 0, (quadrant >= 2) != (x < 0));
}

std::optional<WideValue> WideCosine(double x) {
    const auto reduced = ReduceByHalfPi(x);
    if (!reduced) return std::nullopt;
    const int quadrant = reduced->quadrant;
    // cos(r), -sin(r), -cos(r), sin(r); cos(-x) = cos(x).
    return Evaluate(reduced->remainder, quadrant % 2 == 1, quadrant == 1 || quadrant == 2);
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
