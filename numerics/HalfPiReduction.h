// Argument reduction for the fast sine and cosine: |x| = k * pi/2 + r.
//
// r is found in 256-bit fixed point, |x| exactly and pi/2 with 250 fraction
// bits, so that it keeps 128 correct bits also where |x| lies close to a
// multiple of pi/2 and most of its leading bits cancel.
#pragma once

#include <optional>

#include "WideValue.h"

namespace vantrel {

// Arguments at or beyond this magnitude are not reduced here.
inline constexpr double ReductionLimit = 64.0;

struct ReducedArgument {
    int quadrant;         // k mod 4
    WideValue remainder;  // r, with |r| <= pi/4 + 2^-44
};

// r of |x|, off from its exact value by less than 1.1 units of its last bit
// (exact where k = 0). Nothing for a zero, a NaN, an infinity,
// |x| >= ReductionLimit, or an r too close to zero to hold 128 correct bits,
// which no double below the limit comes near.
std::optional<ReducedArgument> ReduceByHalfPi(double x);

}  // namespace vantrel
