// The wave response: differences, shore heights and their maximum, with the
// roundings that decide the shown digits and the colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "numerics/Extended.h"
#include "model/HeightToColour.h"
#include "model/NumberText.h"
#include "model/ShoreModel.h"

namespace {

using vantrel::ShoreModel;
constexpr int Segments = vantrel::BuiltInSegmentCount;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The same two steps in double arithmetic throughout: 0.0125 and 4/9 as
// doubles, every intermediate rounded to double, the double cosine.
double DoubleOnlyHeight(double windDeg, double segmentDeg, double sea) {
    const double difference = windDeg - segmentDeg;
    const double phase = (difference * 3.141592653589793) * 0.0125;
    const double argument = (4.0 / 9.0) * phase;
    return std::cos(argument) * (0.5 * sea);
}

class WaveResponse : public ::testing::Test {
protected:
    void SetUp() override {
        ShoreModel = {};
        vantrel::InitialiseCoastline();
    }
    static void Run(double windDeg, double sea) {
        ShoreModel.WindDirectionDeg = windDeg;
        ShoreModel.SeaWaveHeight = sea;
        vantrel::ComputeWaveResponse();
    }
    // One segment through the steps, its direction set by hand.
    static double HeightFor(double segmentDeg, double windDeg, double sea) {
        ShoreModel.SegmentAngleDeg[0] = segmentDeg;
        vantrel::WaveResponseSteps steps(ShoreModel, {sea, windDeg}, ShoreModel);
        steps.Difference(0);
        steps.Height(0);
        return ShoreModel.ShoreWaveHeight[0];
    }
};

TEST_F(WaveResponse, ShownHeightsOnTheCoastline) {
    struct Row {
        double wind, sea;
        int segment;
        const char* text;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {0, 10, 0, "4.28746462856272", "about 31 degrees off the wind"},
        {0, 10, 2, "4.91934955049954", "the flattest segment: the largest height of the update"},
        {0, 10, 5, "-0.98058067569092", "more than 90 degrees off: negative; double arithmetic reads -0.980580675690919"},
        {0, 10, 14, "4", "a 3-4-5 slope: cos = 4/5 exactly"},
        {90, 10, 14, "3", "2.9999999999999996 still reads 3 in 15 digits"},
        // The C library's long-double cosine is one unit in the last place off
        // for this argument, and the height would read -0.746569697313386:
        // guards the correctly rounded cosine.
        {329, 11, 26, "-0.746569697313387", "needs the correctly rounded cosine"},
    };
    // clang-format on
    for (const Row& r : rows) {
        Run(r.wind, r.sea);
        EXPECT_EQ(vantrel::NumberText(ShoreModel.ShoreWaveHeight[r.segment]), r.text)
            << "wind " << r.wind << ", sea " << r.sea << ", segment " << r.segment << ": " << r.why;
    }
}

TEST_F(WaveResponse, DifferenceIsWindMinusDirectionAndTheMaximumIsAStoredHeight) {
    Run(0, 10);
    for (int j = 0; j < Segments; ++j) EXPECT_EQ(ShoreModel.WindDifference[j], -ShoreModel.SegmentAngleDeg[j]) << j;
    EXPECT_EQ(Bits(ShoreModel.MaxShoreWaveHeight), Bits(ShoreModel.ShoreWaveHeight[2]));
    EXPECT_EQ(ShoreModel.ShoreWaveHeight[14], 4.0);
}

TEST_F(WaveResponse, HeightJustBelowThreeReadsThreeButIsColouredAsTwo) {
    Run(90, 10);
    const double height = ShoreModel.ShoreWaveHeight[14];
    EXPECT_EQ(height, std::nextafter(3.0, 0.0));
    EXPECT_EQ(vantrel::Trunc(height), 2);
    // The largest height, about 4.99, puts the top of the ramp at 4: lime-yellow, not red-magenta.
    ASSERT_EQ(vantrel::Trunc(ShoreModel.MaxShoreWaveHeight), 4);
    EXPECT_EQ(vantrel::HeightToColour(4, vantrel::Trunc(height)), 0x00FF80u);
}

TEST_F(WaveResponse, DoubleArithmeticWouldShowOtherDigits) {
    // Why the steps round where they do: the plain double formula differs.
    Run(0, 10);
    const double segment5 = DoubleOnlyHeight(0, ShoreModel.SegmentAngleDeg[5], 10);
    EXPECT_EQ(vantrel::NumberText(segment5), "-0.980580675690919");
    EXPECT_NE(vantrel::NumberText(segment5), vantrel::NumberText(ShoreModel.ShoreWaveHeight[5]));

    Run(90, 10);
    EXPECT_EQ(DoubleOnlyHeight(90, ShoreModel.SegmentAngleDeg[14], 10), 3.0);
    EXPECT_NE(ShoreModel.ShoreWaveHeight[14], 3.0);
}

TEST_F(WaveResponse, ExactDifferences) {
    struct Row {
        double direction, wind, sea, height;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {37.5, 37.5, 7, 3.5, "no difference: half the height at sea"},
        {0, 0, 30, 15, "no difference at the largest height at sea"},
        {10.25, 190.25, 7, -3.5, "180 degrees: minus half"},
        {180, 0, 30, -15, "-180 degrees: minus half"},
        {0, 360, 1, 0.5, "360 degrees: a full turn"},
    };
    // clang-format on
    for (const Row& r : rows) {
        const double height = HeightFor(r.direction, r.wind, r.sea);
        EXPECT_EQ(height, r.height) << "direction " << r.direction << ", wind " << r.wind << ": " << r.why;
    }
}

TEST_F(WaveResponse, RightAngleGivesATinyHeightWithTheSignOfTheRoundedCosine) {
    // 90 degrees: PhaseTerm is the double nearest 9 pi / 8, the argument the
    // double nearest pi / 2, just below it, so the cosine is about 6.1E-17.
    const double quarter = HeightFor(0, 90, 10);
    EXPECT_EQ(ShoreModel.PhaseTerm, 3.5342917352885173);
    EXPECT_GT(quarter, 0.0);
    EXPECT_NEAR(quarter, 5 * 6.123233995736766e-17, 1e-30);
    EXPECT_EQ(ShoreModel.MaxShoreWaveHeight, quarter);

    const double threeQuarters = HeightFor(0, 270, 10);
    EXPECT_LT(threeQuarters, 0.0);
    EXPECT_GT(threeQuarters, -1e-14);
    EXPECT_EQ(ShoreModel.MaxShoreWaveHeight, 0.0);
}

TEST_F(WaveResponse, ZeroHeightAtSeaGivesSignedZerosAndAPositiveZeroMaximum) {
    // The wind slider moved before the wave slider ever did.
    Run(0, 0);
    int negativeZeros = 0;
    for (int j = 0; j < Segments; ++j) {
        const double height = ShoreModel.ShoreWaveHeight[j];
        EXPECT_EQ(height, 0.0) << j;
        const bool cosineNegative = std::fabs(ShoreModel.WindDifference[j]) > 90;
        EXPECT_EQ(std::signbit(height), cosineNegative) << "segment " << j;
        negativeZeros += std::signbit(height);
        EXPECT_EQ(vantrel::NumberText(height), "0") << j;
    }
    EXPECT_EQ(negativeZeros, 5);  // segments 5, 20, 21, 22 and 29 face away
    EXPECT_EQ(ShoreModel.MaxShoreWaveHeight, 0.0);
    EXPECT_FALSE(std::signbit(ShoreModel.MaxShoreWaveHeight));
}

TEST_F(WaveResponse, NoPositiveHeightLeavesTheMaximumAtPositiveZero) {
    // Segment 0 first with -0: an equal height must not replace +0.
    std::fill(ShoreModel.SegmentAngleDeg.begin(), ShoreModel.SegmentAngleDeg.end(), 180);
    Run(0, 0);
    EXPECT_TRUE(std::signbit(ShoreModel.ShoreWaveHeight[0]));
    EXPECT_FALSE(std::signbit(ShoreModel.MaxShoreWaveHeight));

    // A wind of 270 comes from behind every segment of the real coastline.
    vantrel::InitialiseCoastline();
    ShoreModel.MaxShoreWaveHeight = 99;  // a stale maximum from an earlier update
    Run(270, 10);
    for (int j = 0; j < Segments; ++j) EXPECT_LT(ShoreModel.ShoreWaveHeight[j], 0.0) << j;
    EXPECT_EQ(ShoreModel.MaxShoreWaveHeight, 0.0);
    EXPECT_FALSE(std::signbit(ShoreModel.MaxShoreWaveHeight));
}

// Consistency, not correctness: the steps the plot interleaves with its
// drawing, and the whole operation of the window, end in the same results.
TEST_F(WaveResponse, StepsInSegmentOrderGiveTheSameResultsAsTheWholeOperation) {
    vantrel::TWaveResponse stepwise;
    stepwise.ShoreWaveHeight.assign(Segments, -99);
    stepwise.MaxShoreWaveHeight = 99;  // a stale maximum from an earlier update
    vantrel::WaveResponseSteps steps(ShoreModel, {17, 213}, stepwise);
    for (int j = 0; j < Segments; ++j) {
        steps.Difference(j);
        // The caller draws the difference here; the height is not yet written.
        EXPECT_EQ(stepwise.ShoreWaveHeight[j], -99) << j;
        steps.Height(j);
    }

    Run(213, 17);
    for (int j = 0; j < Segments; ++j) {
        EXPECT_EQ(Bits(ShoreModel.WindDifference[j]), Bits(stepwise.WindDifference[j])) << j;
        EXPECT_EQ(Bits(ShoreModel.ShoreWaveHeight[j]), Bits(stepwise.ShoreWaveHeight[j])) << j;
    }
    EXPECT_EQ(Bits(ShoreModel.MaxShoreWaveHeight), Bits(stepwise.MaxShoreWaveHeight));
}

TEST_F(WaveResponse, TheWholeUpdateReadsOnlyTheCoastlineAndInputsItIsGiven) {
    Run(45, 3);
    const vantrel::TShoreModel before = ShoreModel;

    // Every segment facing the wind exactly: each difference 0, each height
    // exactly half the height at sea (the expectation needs no cosine).
    vantrel::TCoastline facing = vantrel::BuiltInCoastline();
    std::fill(facing.SegmentAngleDeg.begin(), facing.SegmentAngleDeg.end(), 213);
    const vantrel::TWaveResponse r = vantrel::ComputeWaveResponse(facing, {17, 213});
    for (int j = 0; j < Segments; ++j) {
        EXPECT_EQ(r.WindDifference[j], 0.0) << j;
        EXPECT_EQ(r.ShoreWaveHeight[j], 8.5) << j;
    }
    EXPECT_EQ(r.MaxShoreWaveHeight, 8.5);

    for (int j = 0; j < Segments; ++j) {
        EXPECT_EQ(Bits(ShoreModel.WindDifference[j]), Bits(before.WindDifference[j])) << j;
        EXPECT_EQ(Bits(ShoreModel.ShoreWaveHeight[j]), Bits(before.ShoreWaveHeight[j])) << j;
    }
    EXPECT_EQ(Bits(ShoreModel.MaxShoreWaveHeight), Bits(before.MaxShoreWaveHeight));
    EXPECT_EQ(ShoreModel.SeaWaveHeight, 3);
    EXPECT_EQ(ShoreModel.WindDirectionDeg, 45);
}

}  // namespace
