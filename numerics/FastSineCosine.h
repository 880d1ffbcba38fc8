// Sine and cosine of a double, correctly rounded to extended without MPFR
// for nearly every argument the model makes.
//
// The value is first found with 128 bits and a proven error bound (the
// derivation stands in FastSineCosine.cpp), then rounded to 64 bits only
// when the whole interval around it rounds to the same extended value
// (Ziv's test). Otherwise, and for |x| >= ReductionLimit, NaN and infinity,
// there is no answer here and the caller evaluates more precisely.
#pragma once

#include <cstdint>
#include <optional>

#include "Extended.h"
#include "HalfPiReduction.h"
#include "WideValue.h"

namespace vantrel {

// The error of a wide sine or cosine, in units of its significand's last bit.
inline constexpr std::uint64_t WideErrorBound = 32;

// sin x and cos x with 128 bits, within WideErrorBound units of the exact
// value; nothing for a zero, or where ReduceByHalfPi gives nothing.
std::optional<WideValue> WideSine(double x);
std::optional<WideValue> WideCosine(double x);

// The correctly rounded extended sin x and cos x (sin(-0) = -0), or nothing
// where the wide value cannot decide.
std::optional<Extended> FastSin(double x);
std::optional<Extended> FastCos(double x);

}  // namespace vantrel
