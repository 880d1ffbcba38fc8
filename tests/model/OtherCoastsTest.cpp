// Coastlines other than the built-in one, made from their vertices as a coast
// file gives them: midpoints, directions and the wave response bit for bit
// against the independent reference, on what the built-in coast never
// exercises (negative sums and runs, segments going up and left, the
// shortest coast, a long random one), and the coast the program was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "numerics/Extended.h"
#include "model/HeightToColour.h"
#include "RandomCoast.h"
#include "Reference.h"
#include "model/ShoreModel.h"

namespace {

using vantrel::Point;
using vantrel::ShoreModel;
using vantrel::TCoastline;
using vantrel::TWaveResponse;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::vector<reference::Vertex> VerticesOf(const std::vector<Point>& points) {
    std::vector<reference::Vertex> v;
    for (const Point& p : points) v.push_back({p.x, p.y});
    return v;
}

// Every segment of the tour below, with its midpoint worked out by hand.
struct Leg {
    Point to;
    Point midpoint;
    const char* why;
};
constexpr Point TourStart{-5, -3};
// clang-format off
const Leg Tour[] = {
    {{2, -8}, {-1, -5}, "negative sums -3 and -11 truncate up, where the floor would give (-2, -6)"},
    {{-7, 4}, {-2, -2}, "left and down: -5 / 2 is -2"},
    {{-7, -6}, {-7, -1}, "straight up"},
    {{1000000, -1000000}, {499996, -500003}, "to the far corner: sums just below 10^6 in size"},
    {{-1000000, 1000000}, {0, 0}, "corner to corner: the whole range in x and y"},
    {{999999, 999999}, {0, 999999}, "-1 / 2 is 0"},
    {{-1, 999999}, {499999, 999999}, "straight left"},
    {{-2, 999998}, {-1, 999998}, "up and left by one: -3 / 2 is -1"},
    {{-1, 999998}, {-1, 999998}, "straight right by one"},
};
// clang-format on

std::vector<Point> TourPoints() {
    std::vector<Point> points{TourStart};
    for (const Leg& leg : Tour) points.push_back(leg.to);
    return points;
}

using vantrel::testing::RandomCoast;

// The geometry of segment j against the reference's, with its position in the message.
void ExpectGeometry(const TCoastline& c, const reference::Geometry& expected, std::size_t j) {
    EXPECT_EQ(c.Midpoints[j].x, expected.midpoints[j].x) << "segment " << j;
    EXPECT_EQ(c.Midpoints[j].y, expected.midpoints[j].y) << "segment " << j;
    EXPECT_TRUE(SameBits(c.SegmentAngleRad[j], expected.directions[j].radians))
        << "segment " << j << ": radians " << c.SegmentAngleRad[j] << ", expected " << expected.directions[j].radians;
    EXPECT_TRUE(SameBits(c.SegmentAngleDeg[j], expected.directions[j].degrees))
        << "segment " << j << ": degrees " << c.SegmentAngleDeg[j] << ", expected " << expected.directions[j].degrees;
}

// Segment j's difference and height for (wind, sea) against the reference,
// and its extended cosine, looked up or not, before rounding hides a last bit.
void ExpectSegment(const TWaveResponse& r, double segmentDeg, int wind, int sea, std::size_t j) {
    const reference::SegmentTerms t = reference::ComputeSegmentTerms(wind, segmentDeg);
    const std::string where =
        "wind " + std::to_string(wind) + ", sea " + std::to_string(sea) + ", segment " + std::to_string(j);
    EXPECT_TRUE(SameBits(r.WindDifference[j], t.difference)) << where;
    EXPECT_TRUE(SameBits(r.ShoreWaveHeight[j], reference::ShoreHeight(t.cosine, sea))) << where;
    for (const auto lookUp : {vantrel::CosineLookUp::Kept, vantrel::CosineLookUp::Fresh}) {
        const vantrel::SegmentCosine s = vantrel::CosineOfDifference(r.WindDifference[j], lookUp);
        EXPECT_TRUE(SameBits(s.PhaseTerm, t.phase)) << where;
        EXPECT_EQ(s.Cosine, t.cosine) << where << (lookUp == vantrel::CosineLookUp::Kept ? ", looked up" : ", fresh");
    }
}

TEST(OtherCoasts, MidpointsTruncateTowardZeroAndTheWindCentreTakesTheSlotAfterThem) {
    const TCoastline c = vantrel::CoastlineFrom(TourPoints());
    constexpr int Segments = static_cast<int>(std::size(Tour));
    ASSERT_EQ(c.SegmentCount(), Segments);
    ASSERT_EQ(c.PointCount(), Segments + 1);
    EXPECT_EQ(c.CoastPoints, TourPoints());
    ASSERT_EQ(c.Midpoints.size(), std::size_t{Segments + 1});
    for (int j = 0; j < Segments; ++j)
        EXPECT_EQ(c.Midpoints[j], Tour[j].midpoint) << "segment " << j << ": " << Tour[j].why;
    EXPECT_EQ(c.WindCentreSlot(), Segments);
    EXPECT_EQ(c.WindCentre(), (Point{90, 260}));
    EXPECT_EQ(c.PlotOffsetY, 20);
}

TEST(OtherCoasts, DirectionsCoverTheWholeCircleBitForBit) {
    const TCoastline c = vantrel::CoastlineFrom(TourPoints());
    const reference::Geometry expected = reference::CoastGeometry(VerticesOf(TourPoints()));
    for (std::size_t j = 0; j < std::size(Tour); ++j) ExpectGeometry(c, expected, j);
    // By hand: y grows downwards, so up is -90 degrees; straight left is the
    // double nearest pi and 180 degrees, the top of the range (-pi, pi].
    EXPECT_EQ(c.SegmentAngleDeg[2], -90.0);
    EXPECT_EQ(c.SegmentAngleRad[6], 3.141592653589793);
    EXPECT_EQ(c.SegmentAngleDeg[6], 180.0);
    EXPECT_NEAR(c.SegmentAngleDeg[7], -135.0, 1e-12);
    EXPECT_EQ(c.SegmentAngleDeg[8], 0.0);
    EXPECT_NEAR(c.SegmentAngleDeg[0], -35.5376777919744, 1e-12);
}

// The inputs the sliders allow, all of them, on every segment of the tour.
TEST(OtherCoasts, EveryWindAndSeaHeightOnTheTourMatchesTheReference) {
    const TCoastline c = vantrel::CoastlineFrom(TourPoints());
    TWaveResponse r;
    int mismatches = 0;
    for (int wind = 0; wind <= 360; ++wind) {
        std::vector<reference::SegmentTerms> terms;
        for (double deg : c.SegmentAngleDeg) terms.push_back(reference::ComputeSegmentTerms(wind, deg));
        for (int sea = 0; sea <= 30; ++sea) {
            vantrel::ComputeWaveResponse(c, {static_cast<double>(sea), static_cast<double>(wind)}, r);
            ASSERT_EQ(r.ShoreWaveHeight.size(), terms.size());
            double max = +0.0;
            for (std::size_t j = 0; j < terms.size(); ++j) {
                const double height = reference::ShoreHeight(terms[j].cosine, sea);
                if (!(max >= height)) max = height;
                mismatches += !SameBits(r.WindDifference[j], terms[j].difference);
                mismatches += !SameBits(r.ShoreWaveHeight[j], height);
            }
            mismatches += !SameBits(r.MaxShoreWaveHeight, max);
            mismatches += !SameBits(r.PhaseTerm, terms.back().phase);
            // Every height lies within +-sea/2, so the ramp's arguments stay within its table.
            const std::int32_t top = vantrel::Trunc(r.MaxShoreWaveHeight);
            for (std::size_t j = 0; j < terms.size(); ++j) {
                const std::int32_t value = vantrel::Trunc(r.ShoreWaveHeight[j]);
                mismatches += value < -15 || value > top || top > 15;
                mismatches += vantrel::HeightToColour(top, value) != reference::HeightColour(top, value);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(OtherCoasts, TwoPointsMakeOneSegment) {
    const TCoastline c = vantrel::CoastlineFrom({{10, 40}, {-20, 10}});
    ASSERT_EQ(c.SegmentCount(), 1);
    EXPECT_EQ(c.Midpoints, (std::vector<Point>{{-5, 25}, {90, 260}}));
    ExpectGeometry(c, reference::CoastGeometry({{10, 40}, {-20, 10}}), 0);
    EXPECT_NEAR(c.SegmentAngleDeg[0], -135.0, 1e-12);

    // Wind 45: the segment lies exactly 180 degrees off it.
    const TWaveResponse r = vantrel::ComputeWaveResponse(c, {10, 45});
    ASSERT_EQ(r.ShoreWaveHeight.size(), 1u);
    ExpectSegment(r, c.SegmentAngleDeg[0], 45, 10, 0);
    EXPECT_NEAR(r.ShoreWaveHeight[0], -5.0, 1e-12);
    EXPECT_EQ(r.MaxShoreWaveHeight, 0.0);
}

TEST(OtherCoasts, FewerThanTwoPointsAreNoCoastline) {
    EXPECT_THROW(vantrel::CoastlineFrom({}), std::invalid_argument);
    EXPECT_THROW(vantrel::CoastlineFrom({{1, 2}}), std::invalid_argument);
    EXPECT_THROW(vantrel::CoastlineFrom({{1, 2}}, {}), std::invalid_argument);
}

// A coast whose directions come from its own coordinates keeps them, bit for
// bit, wherever its rounded pixels point; midpoints and degrees are any
// coast's. The directions are chosen far from the pixels' own: east along a
// segment that runs down, and the ends of the range.
TEST(OtherCoasts, GivenDirectionsAreKeptAndTheirDegreesFollow) {
    const std::vector<Point> points{{-5, -3}, {2, -8}, {2, 9}, {-7, 9}};
    const std::vector<double> directions{0.0, -3.141592653589793, 3.141592653589793};
    const TCoastline c = vantrel::CoastlineFrom(points, directions);
    EXPECT_EQ(c.CoastPoints, points);
    EXPECT_EQ(c.Midpoints, (std::vector<Point>{{-1, -5}, {2, 0}, {-2, 9}, {90, 260}}));
    EXPECT_EQ(c.PlotOffsetY, 20);
    for (std::size_t j = 0; j < directions.size(); ++j) {
        EXPECT_TRUE(SameBits(c.SegmentAngleRad[j], directions[j])) << "segment " << j;
        EXPECT_TRUE(SameBits(c.SegmentAngleDeg[j], reference::RadiansToDegrees(directions[j]))) << "segment " << j;
    }
    EXPECT_THROW(vantrel::CoastlineFrom(points, {0.0, 1.0}), std::invalid_argument);
    EXPECT_THROW(vantrel::CoastlineFrom(points, {0.0, 1.0, 2.0, 3.0}), std::invalid_argument);
}

// The longest coast a file may hold, over the whole range of coordinates:
// every midpoint against the reference, and a sample of the directions and
// of the heights (the reference takes microseconds for each).
TEST(OtherCoasts, ALongRandomCoastMatchesTheReferenceWhereSampled) {
    const std::vector<Point> points = RandomCoast(100000, 7);
    const TCoastline c = vantrel::CoastlineFrom(points);
    ASSERT_EQ(c.SegmentCount(), 99999);
    ASSERT_EQ(c.Midpoints.size(), points.size());
    EXPECT_EQ(c.WindCentre(), (Point{90, 260}));
    for (std::size_t j = 0; j + 1 < points.size(); ++j) {
        const auto half = [](std::int64_t a, std::int64_t b) {
            return static_cast<std::int32_t>(std::trunc((a + b) / 2.0));
        };
        ASSERT_EQ(c.Midpoints[j], (Point{half(points[j].x, points[j + 1].x), half(points[j].y, points[j + 1].y)})) << j;
    }

    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::size_t> segment(0, 99998);
    std::vector<std::size_t> sample{0, 99998};
    for (int i = 0; i < 400; ++i) sample.push_back(segment(random));
    const std::vector<reference::Vertex> vertices = VerticesOf(points);
    for (const std::size_t j : sample) {
        const reference::Direction d =
            reference::SegmentDirection(vertices[j + 1].x - vertices[j].x, vertices[j + 1].y - vertices[j].y);
        EXPECT_TRUE(SameBits(c.SegmentAngleRad[j], d.radians)) << "segment " << j;
        EXPECT_TRUE(SameBits(c.SegmentAngleDeg[j], d.degrees)) << "segment " << j;
    }

    TWaveResponse r;
    for (const auto& [wind, sea] : {std::pair{0, 30}, std::pair{137, 7}, std::pair{360, 1}}) {
        vantrel::ComputeWaveResponse(c, {static_cast<double>(sea), static_cast<double>(wind)}, r);
        for (const std::size_t j : sample) ExpectSegment(r, c.SegmentAngleDeg[j], wind, sea, j);
        // The largest of the heights as the update folds them, +0 when none is above it.
        double max = +0.0;
        for (const double h : r.ShoreWaveHeight)
            if (!(max >= h)) max = h;
        EXPECT_TRUE(SameBits(r.MaxShoreWaveHeight, max)) << "wind " << wind;
    }
}

// A coast of 2,000 points, every height of one update against the reference:
// its cosines are evaluated afresh, not looked up (the built-in coast's are).
TEST(OtherCoasts, ACoastTooLongForTheCosineCacheMatchesTheReferenceEverywhere) {
    const TCoastline c = vantrel::CoastlineFrom(RandomCoast(2000, 3));
    EXPECT_EQ(vantrel::CosineLookUpFor(c), vantrel::CosineLookUp::Fresh);
    EXPECT_EQ(vantrel::CosineLookUpFor(vantrel::BuiltInCoastline()), vantrel::CosineLookUp::Kept);
    const TWaveResponse r = vantrel::ComputeWaveResponse(c, {23, 251});
    for (std::size_t j = 0; j < r.ShoreWaveHeight.size(); ++j) ExpectSegment(r, c.SegmentAngleDeg[j], 251, 23, j);
}

// 16,384 kept cosines hold the wind circle of up to 45 segments.
TEST(OtherCoasts, CosinesAreLookedUpWhileTheWindCircleFitsInTheCache) {
    const auto lookUpFor = [](std::size_t points) {
        return vantrel::CosineLookUpFor(vantrel::CoastlineFrom(RandomCoast(points, points)));
    };
    EXPECT_EQ(lookUpFor(46), vantrel::CosineLookUp::Kept);
    EXPECT_EQ(lookUpFor(47), vantrel::CosineLookUp::Fresh);
}

class GivenCoast : public ::testing::Test {
protected:
    void SetUp() override { ShoreModel = {}; }
    void TearDown() override {
        vantrel::ResetGivenCoast();
        ShoreModel = {};
    }
};

TEST_F(GivenCoast, IsWhatInitialiseCoastlineStoresUntilReset) {
    vantrel::InitialiseCoastline();
    EXPECT_EQ(ShoreModel.SegmentCount(), vantrel::BuiltInSegmentCount);

    vantrel::SetGivenCoast(TourPoints());
    EXPECT_EQ(ShoreModel.SegmentCount(), vantrel::BuiltInSegmentCount) << "only InitialiseCoastline stores it";
    vantrel::InitialiseCoastline();
    EXPECT_EQ(ShoreModel.CoastPoints, TourPoints());
    EXPECT_EQ(ShoreModel.Midpoints.size(), std::size(Tour) + 1);
    EXPECT_EQ(ShoreModel.WindCentre(), (Point{90, 260}));

    // What CoastlineFrom refuses leaves the given coast as it was.
    EXPECT_THROW(vantrel::SetGivenCoast({{3, 4}}), std::invalid_argument);
    EXPECT_EQ(vantrel::GivenCoastline().CoastPoints, TourPoints());

    vantrel::ResetGivenCoast();
    vantrel::InitialiseCoastline();
    const TCoastline builtIn = vantrel::BuiltInCoastline();
    EXPECT_EQ(ShoreModel.CoastPoints, builtIn.CoastPoints);
    EXPECT_EQ(ShoreModel.Midpoints, builtIn.Midpoints);
}

// The window's update after another coast was stored: one entry per segment
// of the coast it now holds, the inputs and the indicator's angles untouched.
TEST_F(GivenCoast, AnUpdateAfterAnotherCoastHasOneEntryPerSegmentOfIt) {
    vantrel::InitialiseCoastline();
    ShoreModel.SeaWaveHeight = 12;
    ShoreModel.WindDirectionDeg = 300;
    ShoreModel.PreviousWindAngle = 1.5;
    vantrel::ComputeWaveResponse();
    ASSERT_EQ(ShoreModel.ShoreWaveHeight.size(), std::size_t{vantrel::BuiltInSegmentCount});

    vantrel::SetGivenCoast(TourPoints());
    vantrel::InitialiseCoastline();
    EXPECT_EQ(ShoreModel.SeaWaveHeight, 12);
    EXPECT_EQ(ShoreModel.WindDirectionDeg, 300);
    EXPECT_EQ(ShoreModel.PreviousWindAngle, 1.5);
    vantrel::ComputeWaveResponse();
    ASSERT_EQ(ShoreModel.WindDifference.size(), std::size(Tour));
    ASSERT_EQ(ShoreModel.ShoreWaveHeight.size(), std::size(Tour));
    for (std::size_t j = 0; j < std::size(Tour); ++j)
        ExpectSegment(ShoreModel, ShoreModel.SegmentAngleDeg[j], 300, 12, j);
}

}  // namespace
