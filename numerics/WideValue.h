// A nonzero real carried with 128 significant bits: the form in which the
// fast sine and cosine hold their reduced argument and their result.
//
// The helpers are inline: passed between files, these values travel through
// memory, which cost a fifth of a sine.
#pragma once

#include <bit>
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
inline WideValue WideFromDouble(double x) {
    constexpr int FractionBits = 52;
    constexpr int Bias = 1075;  // of the integer significand
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> FractionBits) & 0x7FF;
    std::uint64_t integer = bits & ((std::uint64_t{1} << FractionBits) - 1);
    int exponent = 1 - Bias;  // subnormal
    if (biased != 0) {
        integer |= std::uint64_t{1} << FractionBits;
        exponent = biased - Bias;
    }
    const int shift = std::countl_zero(integer);
    return {x < 0, static_cast<U128>(integer << shift) << 64, exponent - shift - 64};
}

// value * 2^exponent cut to its top 128 bits (toward zero, so the result is
// below it by less than one unit of its last bit); value.high is nonzero.
inline WideValue WideFromTop(bool negative, U256 value, int exponent) {
    const int shift = LeadingZeros(value.high);
    const U128 top = shift == 0 ? value.high : value.high << shift | value.low >> (128 - shift);
    return {negative, top, exponent + 128 - shift};
}

}  // namespace vantrel
