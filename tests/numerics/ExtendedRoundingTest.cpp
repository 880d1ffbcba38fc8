// The rounding test of the fast sine and cosine on 128-bit values made by
// hand: the expected extended value is built with std::ldexp from the kept
// 64 bits, or there is none where the interval reaches the halfway point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "numerics/ExtendedRounding.h"

namespace {

using vantrel::Extended;
using vantrel::U128;

constexpr std::uint64_t Half = std::uint64_t{1} << 63;
constexpr std::uint64_t Bound = 16;

struct Case {
    const char* what;
    bool negative;
    std::uint64_t high, low;               // the significand's two halves
    int exponent;                          // of the whole 128-bit significand
    std::optional<std::uint64_t> rounded;  // the extended significand; nothing: undecided
    int carry = 0;                         // 1 when rounding up reaches the next power of two
};

// clang-format off
const Case Cases[] = {
    {"exact: one", false, Half, 0, -127, Half},
    {"the whole interval below half", false, Half + 5, Half - Bound - 1, -130, Half + 5},
    {"the interval's top end at half", false, Half + 5, Half - Bound, -130, std::nullopt},
    {"exactly half", false, Half + 5, Half, -130, std::nullopt},
    {"the interval's bottom end at half", false, Half + 5, Half + Bound, -130, std::nullopt},
    {"the whole interval above half", false, Half + 5, Half + Bound + 1, -130, Half + 6},
    {"just below the next value", false, Half + 5, ~std::uint64_t{0}, -130, Half + 6},
    {"negative, above half in magnitude", true, Half + 5, Half + Bound + 1, -130, Half + 6},
    {"negative, at half", true, Half + 5, Half + 3, -130, std::nullopt},
    {"rounding up carries into the next power of two", false, ~std::uint64_t{0}, Half + Bound + 1, -128, Half, 1},
    {"a power of two with an interval reaching below it", false, Half, 1, -200, Half},
    {"the smallest double's size", false, Half, 0, -1201, Half},
    {"large", true, 0xC90FDAA22168C234, Half - Bound - 1, -62, 0xC90FDAA22168C234},
};
// clang-format on

TEST(ExtendedRounding, RoundsOnlyWhenTheWholeIntervalRoundsAlike) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const vantrel::WideValue value{c.negative, static_cast<U128>(c.high) << 64 | c.low, c.exponent};
        const std::optional<Extended> rounded = vantrel::RoundToExtended(value, Bound);
        ASSERT_EQ(rounded.has_value(), c.rounded.has_value());
        if (!rounded) continue;
        const Extended magnitude = std::ldexp(static_cast<Extended>(*c.rounded), c.exponent + 64 + c.carry);
        const Extended expected = c.negative ? -magnitude : magnitude;
        EXPECT_EQ(*rounded, expected);
        EXPECT_EQ(std::signbit(*rounded), c.negative);
    }
}

}  // namespace
