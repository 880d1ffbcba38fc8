// The fixed coastline: vertices, midpoints, segment directions and layout
// values, and what InitialiseCoastline leaves alone.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/NumberText.h"
#include "Reference.h"
#include "model/ShoreModel.h"

namespace {

using vantrel::Point;
using vantrel::ShoreModel;
// The coastline has Segments + 1 vertices. Loops over vertices run to j <= Segments, and loops
// over segments run to j < Segments.
constexpr int Segments = vantrel::BuiltInSegmentCount;

// Compares doubles by their bits, so +0.0 and -0.0 differ.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

class Coastline : public ::testing::Test {
protected:
    // Each test starts from a value-initialised ShoreModel before the coastline is laid down, so
    // no earlier test's fields carry over.
    void SetUp() override {
        ShoreModel = {};
        vantrel::InitialiseCoastline();
    }
};

TEST_F(Coastline, StoresTheBuiltInVerticesAndLayoutValues) {
    // Every model vertex must equal the reference vertex of the same index, from 0 through
    // Segments.
    for (int j = 0; j <= Segments; ++j)
        EXPECT_EQ(ShoreModel.CoastPoints[j], (Point{reference::Coastline[j].x, reference::Coastline[j].y}))
            << "vertex " << j;
    EXPECT_EQ(ShoreModel.PlotOffsetY, 20);
    // Slot 31 is the wind indicator's centre, not the midpoint of anything.
    EXPECT_EQ(ShoreModel.SegmentCount(), 31);
    EXPECT_EQ(ShoreModel.WindCentreSlot(), 31);
    // ASSERT stops the test here when the vector is too short, before index 31 is read.
    ASSERT_EQ(ShoreModel.Midpoints.size(), 32u);
    EXPECT_EQ(ShoreModel.Midpoints[31], (Point{90, 260}));
    EXPECT_EQ(ShoreModel.WindCentre(), (Point{90, 260}));
}

TEST_F(Coastline, MidpointsTruncateTheHalfSum) {
    struct Row {
        int segment;
        Point midpoint;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {0, {62, 1}, "(60 + 65) / 2 and (0 + 3) / 2 both drop a half"},
        {4, {143, 95}, "even sums halve exactly: a long segment, far from the first"},
        {5, {171, 142}, "(172 + 171) / 2 = 171.5 with a falling x"},
        {30, {283, 572}, "the last segment, whose midpoint places the column captions"},
    };
    // clang-format on
    for (const Row& r : rows)
        EXPECT_EQ(ShoreModel.Midpoints[r.segment], r.midpoint) << "segment " << r.segment << ": " << r.why;
    // Beyond the chosen rows, every midpoint must equal the integer half-sum of its two vertices.
    // Integer division truncates, so (60 + 65) / 2 gives 62.
    for (int j = 0; j < Segments; ++j) {
        const auto a = reference::Coastline[j], b = reference::Coastline[j + 1];
        EXPECT_EQ(ShoreModel.Midpoints[j], (Point{(a.x + b.x) / 2, (a.y + b.y) / 2})) << "segment " << j;
    }
}

// Each direction must lie strictly between 0 and pi radians and below 180 degrees. It must exceed
// 90 degrees exactly on the segments where x falls from one vertex to the next.
TEST_F(Coastline, DirectionsLieStrictlyBetweenZeroAndPiAndCrossNinetyDegreesWhereXFalls) {
    for (int j = 0; j < Segments; ++j) {
        const double rad = ShoreModel.SegmentAngleRad[j], deg = ShoreModel.SegmentAngleDeg[j];
        EXPECT_GT(rad, 0.0) << "segment " << j;
        // pi is written out as the double nearest to it.
        EXPECT_LT(rad, 3.141592653589793) << "segment " << j;
        const bool xFalls = reference::Coastline[j + 1].x < reference::Coastline[j].x;
        EXPECT_EQ(deg > 90.0, xFalls) << "segment " << j << " at " << deg << " degrees";
        EXPECT_LT(deg, 180.0) << "segment " << j;
    }
}

TEST_F(Coastline, SegmentTwentyOneIsTheSteepestBackwardsAndSegmentTwoTheFlattest) {
    // Both comparisons are strict, so a tie with segment 21 or segment 2 fails the test too.
    for (int j = 0; j < Segments; ++j) {
        if (j != 21) {
            EXPECT_LT(ShoreModel.SegmentAngleDeg[j], ShoreModel.SegmentAngleDeg[21]) << "segment " << j;
        }
        if (j != 2) {
            EXPECT_GT(ShoreModel.SegmentAngleDeg[j], ShoreModel.SegmentAngleDeg[2]) << "segment " << j;
        }
    }
    // These pin the two extremes to within 0.01 degrees.
    EXPECT_NEAR(ShoreModel.SegmentAngleDeg[21], 171.87, 0.01);
    EXPECT_NEAR(ShoreModel.SegmentAngleDeg[2], 10.30, 0.01);
}

TEST_F(Coastline, SegmentsWithTheSameSlopeHaveBitIdenticalDirections) {
    // Segments 13 (8, 32), 18 (3, 12) and 23 (3, 12) all rise four times their run.
    for (int j : {18, 23}) {
        // Bits, not ==, so equal slopes must produce the same double, not merely close ones, in
        // both radians and degrees.
        EXPECT_EQ(Bits(ShoreModel.SegmentAngleRad[j]), Bits(ShoreModel.SegmentAngleRad[13])) << "segment " << j;
        EXPECT_EQ(Bits(ShoreModel.SegmentAngleDeg[j]), Bits(ShoreModel.SegmentAngleDeg[13])) << "segment " << j;
    }
}

TEST_F(Coastline, DirectionsReadAsTheColumnsShowThem) {
    struct Row {
        int segment;
        bool degrees;
        const char* text;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {0, false, "0.540419500270584", "the first row of the radians column"},
        {0, true, "30.9637565320735", "the first row of the degrees column"},
        {12, true, "70.0168934781", "trailing zeros of the 15 digits are dropped"},
        {16, true, "77.5925814725992", "needs the extended product with 180/pi; see below"},
        {21, true, "171.869897645844", "the largest direction"},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Takes the stored degrees or radians of the row's segment, as the row asks.
        const double value = r.degrees ? ShoreModel.SegmentAngleDeg[r.segment] : ShoreModel.SegmentAngleRad[r.segment];
        EXPECT_EQ(vantrel::NumberText(value), r.text) << "segment " << r.segment << ": " << r.why;
    }
}

TEST_F(Coastline, SegmentSixteenNeedsTheExtendedConversionToDegrees) {
    // The same conversion done in double, (radians * 180) / pi, lands on the
    // neighbouring double, and the difference reaches the shown digits.
    const double inDouble = (ShoreModel.SegmentAngleRad[16] * 180.0) / 3.141592653589793;
    // nextafter toward 200 gives the next double above, so the double-only conversion lands one
    // step high.
    EXPECT_EQ(inDouble, std::nextafter(ShoreModel.SegmentAngleDeg[16], 200.0));
    EXPECT_EQ(vantrel::NumberText(inDouble), "77.5925814725993");
    // The stored value, one step lower, reads ...992, so the shown digits tell the two conversions
    // apart.
    EXPECT_EQ(vantrel::NumberText(ShoreModel.SegmentAngleDeg[16]), "77.5925814725992");
}

// No fixture here, because the wind and wave fields must be set before InitialiseCoastline runs.
TEST(CoastlineInitialisation, WritesOnlyTheGeometryAndStoresTheSameValuesAgain) {
    ShoreModel = {};
    // Wind and wave fields hold what the sliders left; the coastline must not reset them.
    ShoreModel.WindDifference.assign(Segments, -1.5);
    ShoreModel.ShoreWaveHeight.assign(Segments, 2.5);
    ShoreModel.MaxShoreWaveHeight = 3.5;
    ShoreModel.SeaWaveHeight = 7;
    ShoreModel.WindDirectionDeg = 123;
    ShoreModel.WindAngle = 4.5;
    ShoreModel.PreviousWindAngle = 5.5;
    vantrel::InitialiseCoastline();
    // A copy of the first result, so the second call can be checked against it.
    const vantrel::TShoreModel first = ShoreModel;

    for (int j = 0; j < Segments; ++j) {
        EXPECT_EQ(ShoreModel.WindDifference[j], -1.5) << j;
        EXPECT_EQ(ShoreModel.ShoreWaveHeight[j], 2.5) << j;
    }
    EXPECT_EQ(ShoreModel.MaxShoreWaveHeight, 3.5);
    EXPECT_EQ(ShoreModel.SeaWaveHeight, 7);
    EXPECT_EQ(ShoreModel.WindDirectionDeg, 123);
    EXPECT_EQ(ShoreModel.WindAngle, 4.5);
    EXPECT_EQ(ShoreModel.PreviousWindAngle, 5.5);

    // A second call on an already initialised model must store the same geometry, with the angles
    // identical bit for bit.
    vantrel::InitialiseCoastline();
    EXPECT_EQ(ShoreModel.CoastPoints, first.CoastPoints);
    EXPECT_EQ(ShoreModel.Midpoints, first.Midpoints);
    EXPECT_EQ(ShoreModel.PlotOffsetY, first.PlotOffsetY);
    for (int j = 0; j < Segments; ++j) {
        EXPECT_EQ(Bits(ShoreModel.SegmentAngleRad[j]), Bits(first.SegmentAngleRad[j])) << j;
        EXPECT_EQ(Bits(ShoreModel.SegmentAngleDeg[j]), Bits(first.SegmentAngleDeg[j])) << j;
    }
}

}  // namespace
