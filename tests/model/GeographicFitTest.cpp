// A coast in longitude and latitude fitted into the drawing: pixels worked
// out by hand (the cosine at the middle latitude, the one scale, the centre,
// halves rounding up), the dropped points, and the directions of the kept
// positions against the independent reference.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/GeographicFit.h"
#include "model/ShoreModel.h"
#include "Reference.h"

namespace {

using vantrel::Point;
using vantrel::Position;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

struct Row {
    std::vector<Position> positions;
    std::vector<Point> pixels;
    std::vector<std::size_t> kept;  // indices into positions
    const char* why;
};

// clang-format off
const Row Rows[] = {
    // Latitudes 59..61, so phi0 = 60 and x = longitude / 2: 2 wide against 2
    // tall, so x decides the scale, 225 / 2 = 112.5 a degree of latitude and
    // 56.25 one of longitude; the centre (172.5, 287.5) is longitude 2,
    // latitude 60. The fourth position lands on the third's pixel.
    {{{0, 59}, {1, 59.7}, {3, 61}, {3.0001, 61}, {4, 60.2}},
     {{60, 400}, {116, 321}, {229, 175}, {285, 265}}, {0, 1, 2, 4},
     "x fills the box's width: 116.25 to 116, 321.25 to 321, 228.75 to 229"},
    // Unwrapped, the longitudes run 179.5, 180.2, 181.5: 112.5 pixels a
    // degree of longitude across, and 225 / (2 cos 16.5) = 117.33 one of latitude.
    {{{179.5, -16}, {-179.8, -16.4}, {-178.5, -17}},
     {{60, 229}, {139, 276}, {285, 346}}, {0, 1, 2},
     "across the antimeridian the coast stays in one piece: 138.75 to 139, 228.83 to 229, 275.77 to 276"},
    {{{10, 45}, {11, 45}}, {{60, 288}, {285, 288}}, {0, 1},
     "along a parallel, no height: the width decides, and 287.5 rounds up"},
    {{{5, 10}, {5, 9}, {5, 8}}, {{173, 0}, {173, 288}, {173, 575}}, {0, 1, 2},
     "along a meridian, no width: the height decides, and 172.5 rounds up"},
    {{{5, 10}, {5, 9.999}, {5, 9}, {5, 8.9999}, {5, 8}}, {{173, 0}, {173, 288}, {173, 575}}, {0, 2, 4},
     "a point within half a pixel of the one kept before it is dropped, and so is the last"},
};
// clang-format on

TEST(GeographicFit, PixelsAndKeptPositionsAsWorkedOutByHand) {
    for (const Row& r : Rows) {
        const vantrel::FittedCoast fitted = vantrel::FitToDrawing(r.positions);
        EXPECT_EQ(fitted.pixels, r.pixels) << r.why;
        std::vector<Position> kept;
        for (const std::size_t i : r.kept) kept.push_back(r.positions[i]);
        EXPECT_EQ(fitted.kept, kept) << r.why;
    }
}

TEST(GeographicFit, TheCoastlineTakesItsDirectionsFromTheKeptPositions) {
    const Row& r = Rows[0];
    const vantrel::TCoastline c = vantrel::GeographicCoastline(r.positions);
    EXPECT_EQ(c.CoastPoints, r.pixels);
    ASSERT_EQ(c.SegmentCount(), 3);
    for (std::size_t j = 0; j + 1 < r.kept.size(); ++j) {
        const Position a = r.positions[r.kept[j]], b = r.positions[r.kept[j + 1]];
        const double want = reference::MidLatitudeDirection(a.longitude, a.latitude, b.longitude, b.latitude);
        EXPECT_TRUE(SameBits(c.SegmentAngleRad[j], want)) << "segment " << j;
        EXPECT_TRUE(SameBits(c.SegmentAngleDeg[j], reference::RadiansToDegrees(want))) << "segment " << j;
    }
    // The rounded pixels would point elsewhere.
    EXPECT_NE(c.SegmentAngleRad, vantrel::CoastlineFrom(r.pixels).SegmentAngleRad);
}

TEST(GeographicFit, TheGivenCoastIsTheFittedOneUntilReset) {
    vantrel::SetGivenCoast(vantrel::CoastPoints{Rows[1].positions});
    EXPECT_EQ(vantrel::GivenCoastline().CoastPoints, Rows[1].pixels);
    vantrel::ResetGivenCoast();
    EXPECT_EQ(vantrel::GivenCoastline().PointCount(), vantrel::BuiltInPointCount);
    // One place only is no coast, and the coast already given stays.
    EXPECT_THROW(vantrel::SetGivenCoast(vantrel::CoastPoints{std::vector<Position>{{1, 2}, {1, 2}}}),
                 std::invalid_argument);
    EXPECT_EQ(vantrel::GivenCoastline().PointCount(), vantrel::BuiltInPointCount);
}

}  // namespace
