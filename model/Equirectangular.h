// The plane a coast in longitude and latitude is laid out on, for its
// picture and for its simplification alike: an equirectangular projection at
// the middle of the coast's latitude range, in degrees, north up.
#pragma once

#include <span>
#include <vector>

#include "shared/Position.h"

namespace vantrel {

struct PlanePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// With phi0 the middle of the latitude range and longitudes unwrapped along
// the coast (each step the shorter way round, so a coast across the
// antimeridian stays in one piece): x = longitude * cos(phi0), y = -latitude,
// the cosine the model's correctly rounded one. One point a position.
std::vector<PlanePoint> EquirectangularPlane(std::span<const Position> positions);

}  // namespace vantrel
