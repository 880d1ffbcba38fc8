// A coastline, the fixed half of the shore model: the beach line as N points
// joined by N - 1 segments, the midpoint and direction of every segment, and
// two layout values the drawings share (the wind indicator's centre and the
// beach's offset). The built-in coast is one of them; a coast file gives others.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/Point.h"

namespace vantrel {

// The built-in coast's size; every other coast has its own (SegmentCount()).
inline constexpr int BuiltInSegmentCount = 31;
inline constexpr int BuiltInPointCount = BuiltInSegmentCount + 1;

struct TCoastline {
    std::vector<Point> CoastPoints;       // the N vertices, model pixels
    std::vector<Point> Midpoints;         // N slots: the N - 1 segment midpoints, then the wind indicator's centre
    std::vector<double> SegmentAngleRad;  // N - 1 directions, radians in (-pi, pi]
    std::vector<double> SegmentAngleDeg;  // the same in degrees
    std::int32_t PlotOffsetY = 0;         // added to every model y of the beach and its columns

    // 0 for the empty coastline the model starts with.
    int SegmentCount() const { return CoastPoints.size() < 2 ? 0 : static_cast<int>(CoastPoints.size()) - 1; }
    int PointCount() const { return static_cast<int>(CoastPoints.size()); }
    // The slot after the last midpoint; (0, 0) while there is none.
    int WindCentreSlot() const { return SegmentCount(); }
    Point WindCentre() const { return Midpoints.empty() ? Point{} : Midpoints[WindCentreSlot()]; }
};

// The coastline through the given vertices: 2 or more, no two consecutive
// ones equal, each coordinate within +-1,000,000 (what a coast file holds).
// Midpoints are the half sums truncated toward zero, directions the extended
// arc tangent of (dy, dx) stored as a double, degrees the extended product of
// those stored radians. Throws std::invalid_argument for fewer than 2 points.
TCoastline CoastlineFrom(std::vector<Point> vertices);

// The coastline through vertices rounded from a coast whose directions come
// from its own coordinates, not from these pixels: directionsRad holds one
// stored direction a segment, and everything else follows as above, degrees
// included. Throws std::invalid_argument for fewer than 2 points or another
// count of directions.
TCoastline CoastlineFrom(std::vector<Point> vertices, std::vector<double> directionsRad);

// The built-in coast's coastline, from its own table of vertices.
TCoastline BuiltInCoastline();

}  // namespace vantrel
