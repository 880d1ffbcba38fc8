// The fixed half of the shore model: the beach line as 32 points joined by 31
// segments, the midpoint and direction of every segment, and two layout values
// the drawings share (the wind indicator's centre and the beach's offset).
#pragma once

#include <array>
#include <cstdint>

#include "Point.h"

namespace vantrel {

inline constexpr int SegmentCount = 31;
inline constexpr int PointCount = SegmentCount + 1;
inline constexpr int WindCentreSlot = SegmentCount;  // Midpoints[31]

struct TCoastline {
    std::array<Point, PointCount> CoastPoints{};  // beach vertices, model pixels
    std::array<Point, PointCount> Midpoints{};    // 0..30 segment midpoints; 31 the wind indicator's centre
    std::array<double, SegmentCount> SegmentAngleRad{};
    std::array<double, SegmentCount> SegmentAngleDeg{};
    std::int32_t PlotOffsetY = 0;  // added to every model y of the beach and its columns
};

// The built-in coastline: its vertices, midpoints truncated toward zero,
// directions by the extended arc tangent, each stored as a double, and the
// degrees from those stored radians.
TCoastline BuiltInCoastline();

}  // namespace vantrel
