// Unsigned integers of 128 and 256 bits for the fixed-point sine and cosine.
// Every operation here is exact or truncates toward zero, which is what the
// error bounds of their callers count on.
#pragma once

#include <bit>
#include <cstdint>

namespace vantrel {

__extension__ typedef unsigned __int128 U128;

// Two 128-bit halves; the value is high * 2^128 + low.
struct U256 {
    U128 high;
    U128 low;
};

inline std::uint64_t HighOf(U128 a) { return static_cast<std::uint64_t>(a >> 64); }
inline std::uint64_t LowOf(U128 a) { return static_cast<std::uint64_t>(a); }

// The whole product.
inline U256 Multiply(U128 a, U128 b) {
    const U128 lowLow = static_cast<U128>(LowOf(a)) * LowOf(b);
    const U128 lowHigh = static_cast<U128>(LowOf(a)) * HighOf(b);
    const U128 highLow = static_cast<U128>(HighOf(a)) * LowOf(b);
    const U128 highHigh = static_cast<U128>(HighOf(a)) * HighOf(b);
    // Three numbers below 2^64 each: the sum cannot overflow.
    const U128 middle = static_cast<U128>(HighOf(lowLow)) + LowOf(lowHigh) + LowOf(highLow);
    return {highHigh + HighOf(lowHigh) + HighOf(highLow) + HighOf(middle), (middle << 64) | LowOf(lowLow)};
}

// floor(a * b / 2^128), exactly.
inline U128 MultiplyHigh(U128 a, U128 b) { return Multiply(a, b).high; }

inline int LeadingZeros(U128 a) {
    const std::uint64_t high = HighOf(a);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(LowOf(a));
}

}  // namespace vantrel
