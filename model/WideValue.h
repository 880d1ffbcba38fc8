// A nonzero real carried with 128 significant bits: the form in which the
// fast sine and cosine hold their reduced argument and their result.
#pragma once

#include <cstdint>

#include "WideInteger.h"

namespace vantrel {

// (negative ? -1 : 1) * significand * 2^exponent, the significand's top bit set.
struct WideValue {
    bool negative = false;
    U128 significand = 0;
    int exponent = 0;
};

// A nonzero finite double, exactly.
WideValue WideFromDouble(double x);

// value * 2^exponent cut to its top 128 bits (toward zero, so the result is
// below it by less than one unit of its last bit); value.high is nonzero.
WideValue WideFromTop(bool negative, U256 value, int exponent);

}  // namespace vantrel
