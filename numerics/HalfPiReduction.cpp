#include "HalfPiReduction.h"

#include <cmath>
#include <cstdint>

namespace vantrel {
namespace {

// The fixed point holds value * 2^250 in four 64-bit limbs, least
// significant first: six integer bits, enough for |x| < 64.
constexpr int FractionBits = 250;
constexpr int LimbBits = 64;
using Limbs = std::uint64_t[4];

// round(pi/2 * 2^250), within 0.073 of the exact value: for k <= 41 the
// product k * pi/2 is off by less than 3 units of 2^-250.
constexpr Limbs HalfPi = {0xa0105df531d89cd9, 0x8948127044533e63, 0xa62633145c06e0e6, 0x06487ed5110b4611};

// The double nearest 2/pi. k = floor(|x| * 2/pi + 1/2) in doubles is off
// from the exact quotient by less than 1/2 + 2^-45, so |r| <= pi/4 + 2^-44.
constexpr double TwoOverPi = 0.6366197723675814;

// r's leading bit must lie at 2^-118 or above (bit 132 of the fixed point):
// then the 128 bits kept reach down to 2^-245, and the error of k * pi/2
// (below 3 * 2^-250) stays under 0.1 units of r's last bit. No double below
// the limit comes closer to a multiple of pi/2 than 0x1.6c6cbc45dc8dep+5 to
// 29 pi/2, 2^-60.5 (found with MPFR from the doubles on either side of each).
constexpr int LowestLeadingBit = 132;

U256 ToWide(const Limbs& limbs) {
    return {static_cast<U128>(limbs[3]) << LimbBits | limbs[2], static_cast<U128>(limbs[1]) << LimbBits | limbs[0]};
}

// k * pi/2 modulo 2^256, exactly in the fixed point.
U256 MultipleOfHalfPi(unsigned k) {
    Limbs product{};
    U128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const U128 limb = static_cast<U128>(HalfPi[i]) * k + carry;
        product[i] = static_cast<std::uint64_t>(limb);
        carry = limb >> LimbBits;
    }
    return ToWide(product);
}

// a - b modulo 2^256.
U256 Subtract(U256 a, U256 b) { return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low}; }

U256 Negate(U256 a) {
    const U128 low = ~a.low + 1;
    return {~a.high + (low == 0 ? 1 : 0), low};
}

// |x| >= 1/2 in the fixed point: its 53 bits fall within the top limb.
U256 FixedOf(const WideValue& magnitude) {
    const int shift = -magnitude.exponent - (FractionBits - 2 * LimbBits);
    return {static_cast<U128>(HighOf(magnitude.significand) >> shift) << LimbBits, 0};
}

}  // namespace

std::optional<ReducedArgument> ReduceByHalfPi(double x) {
    const double magnitude = std::fabs(x);
    if (!(magnitude < ReductionLimit) || magnitude == 0) return std::nullopt;
    const auto k = static_cast<unsigned>(magnitude * TwoOverPi + 0.5);
    const WideValue exact = WideFromDouble(magnitude);
    if (k == 0) return ReducedArgument{0, exact};

    U256 r = Subtract(FixedOf(exact), MultipleOfHalfPi(k));
    const bool negative = (r.high >> 127) != 0;
    r = negative ? Negate(r) : r;
    if (LeadingZeros(r.high) > 255 - LowestLeadingBit) return std::nullopt;
    return ReducedArgument{static_cast<int>(k & 3), WideFromTop(negative, r, -FractionBits)};
}

}  // namespace vantrel
