// The direction of a segment of a coast in longitude and latitude, from its
// own two positions, by mid-latitude sailing on a sphere: the screen's
// convention of any coast, 0 when the segment runs east and pi/2 when it runs
// south, since north is up and y grows downwards.
#pragma once

#include <span>
#include <vector>

#include "shared/Position.h"

namespace vantrel {

// Each step in extended, each stored as a double as the model stores its
// values, the cosine and arc tangent correctly rounded:
//   dLon = to.longitude - from.longitude, wrapped into (-180, 180]
//   midLat = (from.latitude + to.latitude) / 2
//   argument = midLat in radians
//   dx = dLon * cos(argument)
//   dy = from.latitude - to.latitude
//   direction = atan2(dy, dx), radians in (-pi, pi]
// Positions that coincide on the sphere give atan2(0, 0) = 0; a coast never
// asks for it.
double MidLatitudeDirection(Position from, Position to);

// The direction of every segment of a coast through positions, in order.
std::vector<double> MidLatitudeDirections(std::span<const Position> positions);

}  // namespace vantrel
