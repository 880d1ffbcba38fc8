// The arithmetic contract of the shore model.
//
// Model reals are doubles; every step inside a formula is computed in the
// 80-bit extended format (64-bit significand, round to nearest, ties to even)
// and rounded to double only where a value is stored. The last shown digit of
// many numbers depends on exactly where that rounding happens, so every
// conversion goes through the helpers here and is never re-derived inline.
#pragma once

#include <cfloat>
#include <cstdint>

namespace vantrel {

using Extended = long double;

static_assert(LDBL_MANT_DIG == 64,
              "Vantrel needs long double to be the x87 80-bit extended format "
              "(64-bit significand), as on x86-64 Linux; this target's long double differs");

// Rounds an extended intermediate to the double that a model variable stores.
// The volatile store keeps the compiler from carrying the extended value on.
inline double ToDouble(Extended value) {
    volatile double stored = static_cast<double>(value);
    return stored;
}

// pi/180 and 180/pi, each rounded once to extended.
inline constexpr Extended DegreesPerRadian = 57.295779513082320876798154814105170332405L;
inline constexpr Extended RadiansPerDegree = 0.017453292519943295769236907684886127134428L;

// Degrees to radians and back: one extended product.
inline Extended DegToRad(double degrees) { return static_cast<Extended>(degrees) * RadiansPerDegree; }
inline Extended RadToDeg(double radians) { return static_cast<Extended>(radians) * DegreesPerRadian; }

// Real to integer: truncation toward zero.
inline std::int32_t Trunc(Extended value) { return static_cast<std::int32_t>(value); }

}  // namespace vantrel
