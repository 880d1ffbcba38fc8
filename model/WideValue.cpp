/*
 * Converts a double, or the top of a 256-bit product, into a WideValue by shifting until the
 * significand's top bit is set, lowering the exponent by the same amount so the value is kept.
 */
#include "WideValue.h"

#include <bit>

namespace vantrel {
namespace {

constexpr int SignificandBits = 52;
// This is 1023 plus the 52 fraction bits, because the significand is read as an integer.
constexpr int ExponentBias = 1075;  // of the integer significand
constexpr int SubnormalExponent = 1 - ExponentBias;

}  // namespace

WideValue WideFromDouble(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>(bits >> SignificandBits) & 0x7FF;
    std::uint64_t integer = bits & ((std::uint64_t{1} << SignificandBits) - 1);
    // A subnormal double has no implicit bit and uses the exponent of biased value 1.
    int exponent = SubnormalExponent;
    if (biased != 0) {
        integer |= std::uint64_t{1} << SignificandBits;
        exponent = biased - ExponentBias;
    }
    const int shift = std::countl_zero(integer);
    // For x = 1 the integer is 2^52 with exponent -52; the shift is 11, giving significand 2^127
    // and exponent -127.
    return {x < 0, static_cast<U128>(integer << shift) << 64, exponent - shift - 64};
}

WideValue WideFromTop(bool negative, U256 value, int exponent) {
    const int shift = LeadingZeros(value.high);
    // With a shift of 0 the low part would be shifted by 128, which is not defined, so the high
    // half is taken as it is.
    const U128 top = shift == 0 ? value.high : value.high << shift | value.low >> (128 - shift);
    return {negative, top, exponent + 128 - shift};
}

}  // namespace vantrel
