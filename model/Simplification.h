// A long coast made short: at most a given number of its points, kept by
// Douglas-Peucker, before the coast is fitted or computed on, so a bay from
// a map with thousands of points keeps its shape and the points that make it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "Equirectangular.h"
#include "shared/CoastPoints.h"

namespace vantrel {

// The fewest points a simplified coast keeps: its two ends.
inline constexpr std::size_t MinSimplifiedPoints = 2;

// The indices kept of points, ascending, at most most of them (most >= 2):
// every point when there are no more than most; otherwise the two ends, then,
// one at a time, the point farthest from the segment between the kept points
// either side of it (the distance to the segment, not to its line, so a
// coast that doubles back keeps its turn; to the point where both ends are
// one), until most are kept or every point left lies on its segment. Of equal
// distances the earliest point wins, so the result is the same on every run.
// Distances are compared squared, as doubles computed in one fixed order, so
// equal means equal as computed.
std::vector<std::size_t> DouglasPeuckerKept(std::span<const PlanePoint> points, std::size_t most);

// The coast with only the points DouglasPeuckerKept keeps: pixels on their
// own plane, positions on the equirectangular plane of the coast as read
// (Equirectangular.h), where distances are those the picture shows, whatever
// the latitude, and a coast across the antimeridian stays in one piece.
CoastPoints SimplifiedCoast(const CoastPoints& points, std::size_t most);

}  // namespace vantrel
