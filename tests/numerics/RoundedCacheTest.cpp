// The look-up that keeps correctly rounded values by their argument's bits.
// The expectations come from the function handed in (a counting stand-in
// whose value is known from the argument) or, for the sine and cosine, from
// the sign rules of IEEE 754 and the independent reference: these prove
// correctness, not only consistency.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "numerics/ElementaryFunctions.h"
#include "tests/model/Reference.h"
#include "numerics/RoundedCache.h"

namespace {

using vantrel::Extended;
using vantrel::RoundedCache;

// A stand-in for an evaluation: its value tells the argument's bits apart,
// and it counts how often it ran.
struct Counted {
    int* calls;
    Extended operator()(double x) const {
        ++*calls;
        return static_cast<Extended>(std::bit_cast<std::uint64_t>(x) % 1000003) + 0.25L;
    }
};

Extended Expected(double x) { return static_cast<Extended>(std::bit_cast<std::uint64_t>(x) % 1000003) + 0.25L; }

TEST(RoundedCache, KeepsEachArgumentByItsBitsAndEvaluatesItOnce) {
    // Arguments that compare equal or differ in the last bit only: a table
    // keyed by value, or hashing too coarsely, would confuse them.
    const double arguments[] = {0.0,
                                -0.0,
                                1.0,
                                std::nextafter(1.0, 2.0),
                                std::nextafter(1.0, 0.0),
                                -1.0,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity()};
    RoundedCache cache;
    int calls = 0;
    for (int round = 0; round < 3; ++round)
        for (const double x : arguments)
            EXPECT_EQ(cache.Get(x, Counted{&calls}), Expected(x)) << x << ", round " << round;
    EXPECT_EQ(calls, static_cast<int>(std::size(arguments)));
    EXPECT_EQ(cache.Entries(), std::size(arguments));
}

TEST(RoundedCache, KeepsEveryValueAcrossGrowth) {
    // Many more arguments than the first table holds, close together as the
    // model's are, read back after the table has doubled several times.
    RoundedCache cache;
    int calls = 0;
    constexpr int Count = 12000;
    for (int i = 0; i < Count; ++i) cache.Get(-3.0 + i * 0.00075, Counted{&calls});
    for (int i = 0; i < Count; ++i) {
        const double x = -3.0 + i * 0.00075;
        ASSERT_EQ(cache.Get(x, Counted{&calls}), Expected(x)) << "argument " << i;
    }
    EXPECT_EQ(calls, Count);
}

TEST(RoundedCache, PastItsLimitItStillAnswersRightAndKeepsWhatItHolds) {
    RoundedCache cache(4);
    int calls = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache.Get(i, Counted{&calls}), Expected(i));
    EXPECT_EQ(cache.Entries(), 4u);
    EXPECT_EQ(calls, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cache.Get(i, Counted{&calls}), Expected(i));
    EXPECT_EQ(calls, 16) << "the first four are kept, the other six evaluated again";
}

TEST(RoundedCache, NaNIsEvaluatedEveryTimeAndNeverKept) {
    RoundedCache cache;
    int calls = 0;
    const double nans[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
                           std::bit_cast<double>(0x7FF8'0000'0000'0000ull),
                           std::bit_cast<double>(0x7FF0'0000'0000'0001ull)};
    for (const double x : nans) {
        EXPECT_EQ(cache.Get(x, Counted{&calls}), Expected(x));
        EXPECT_EQ(cache.Get(x, Counted{&calls}), Expected(x));
    }
    EXPECT_EQ(calls, 8);
    EXPECT_EQ(cache.Entries(), 0u);
}

// Through the model's own functions: the sine keeps the sign of a zero
// argument whichever zero was asked for first, and a value read back from
// the table is the reference's correctly rounded one.
TEST(RoundedCache, SineAndCosineReadBackTheCorrectlyRoundedValues) {
    EXPECT_TRUE(std::signbit(vantrel::SinExt(-0.0)));
    EXPECT_FALSE(std::signbit(vantrel::SinExt(0.0)));
    EXPECT_TRUE(std::signbit(vantrel::SinExt(-0.0)));
    for (const double x : {0.5, -2.75, 1.5707963267948966, 3.0e-9}) {
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(vantrel::SinExt(x), reference::Sine(x)) << x << ", round " << round;
            EXPECT_EQ(vantrel::CosExt(x), reference::Cosine(x)) << x << ", round " << round;
        }
    }
}

}  // namespace
