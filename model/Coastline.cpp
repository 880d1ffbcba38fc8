/*
 * Builds a coastline from its vertices. The one-argument form takes each segment's direction from
 * its own two pixels and passes them on. The two-argument form checks the counts, stores vertices
 * and radians, and derives the midpoints and degrees from them. It then fills the extra midpoint
 * slot with the wind indicator's centre and sets the beach offset. BuiltInCoastline runs the fixed
 * table through the first path.
 */
#include "Coastline.h"

#include <array>
#include <stdexcept>

#include "numerics/ElementaryFunctions.h"

namespace vantrel {
namespace {

// Exactly BuiltInPointCount vertices, so the built-in coast has BuiltInSegmentCount segments.
constexpr std::array<Point, BuiltInPointCount> BuiltInVertices{{
    {60, 0},    {65, 3},    {92, 36},   {103, 38},  {114, 50},  {172, 140}, {171, 145}, {178, 147},
    {196, 173}, {211, 197}, {224, 219}, {237, 248}, {240, 265}, {244, 276}, {252, 308}, {256, 311},
    {264, 341}, {275, 391}, {278, 414}, {281, 426}, {283, 456}, {277, 471}, {270, 472}, {260, 480},
    {263, 492}, {264, 502}, {273, 512}, {279, 526}, {282, 557}, {284, 561}, {282, 570}, {285, 575},
}};

constexpr Point WindIndicatorCentre{90, 260};
constexpr std::int32_t BeachOffsetY = 20;

// Division truncates toward zero, also for negative sums: (-5 + 2) / 2 is -1.
// The sum is taken wide so that no pair of coordinates overflows; within a
// coast file's range it equals the 32-bit sum.
std::int32_t half(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b) / 2); }

// Every 32-bit difference is a whole number below 2^33: exact as a double.
double run(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from); }

}  // namespace

TCoastline CoastlineFrom(std::vector<Point> vertices) {
    if (vertices.size() < 2) throw std::invalid_argument("a coastline needs at least two points");
    const auto& P = vertices;
    std::vector<double> directions(P.size() - 1);
    // With y growing downwards, (60, 0) to (65, 3) gives atan2(3, 5), about 0.540 rad, below the
    // east direction on screen.
    for (std::size_t j = 0; j < directions.size(); ++j)
        directions[j] = ToDouble(Atan2Ext(run(P[j].y, P[j + 1].y), run(P[j].x, P[j + 1].x)));
    return CoastlineFrom(std::move(vertices), std::move(directions));
}

TCoastline CoastlineFrom(std::vector<Point> vertices, std::vector<double> directionsRad) {
    if (vertices.size() < 2) throw std::invalid_argument("a coastline needs at least two points");
    // One direction per segment keeps SegmentAngleRad and SegmentAngleDeg the same length as the
    // midpoints they describe.
    if (directionsRad.size() != vertices.size() - 1)
        throw std::invalid_argument("a coastline needs one direction for each segment");
    TCoastline c;
    c.CoastPoints = std::move(vertices);
    c.SegmentAngleRad = std::move(directionsRad);
    const auto& P = c.CoastPoints;
    const std::size_t segments = P.size() - 1;
    // One slot more than the segments: the last holds the wind indicator's centre, so WindCentre()
    // reads Midpoints[SegmentCount()].
    c.Midpoints.resize(segments + 1);
    c.SegmentAngleDeg.resize(segments);
    // (60, 0) and (65, 3) give (62, 1): 125 / 2 truncates to 62.
    for (std::size_t j = 0; j < segments; ++j) c.Midpoints[j] = {half(P[j].x, P[j + 1].x), half(P[j].y, P[j + 1].y)};
    // Degrees come from the stored radians, so both arrays agree whichever overload supplied the
    // directions.
    for (std::size_t j = 0; j < segments; ++j) c.SegmentAngleDeg[j] = ToDouble(RadToDeg(c.SegmentAngleRad[j]));
    c.Midpoints[segments] = WindIndicatorCentre;
    c.PlotOffsetY = BeachOffsetY;
    return c;
}

TCoastline BuiltInCoastline() { return CoastlineFrom({BuiltInVertices.begin(), BuiltInVertices.end()}); }

}  // namespace vantrel
