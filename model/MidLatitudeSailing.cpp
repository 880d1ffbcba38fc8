/*
 * Computes each segment's direction on the sphere. The longitude difference is wrapped the shorter
 * way round and scaled by the cosine of the mean latitude. The latitude difference is reversed for
 * the downward y axis. Their extended arc tangent is stored as a double.
 */
#include "MidLatitudeSailing.h"

#include "numerics/ElementaryFunctions.h"
#include "numerics/Extended.h"

namespace vantrel {
namespace {

constexpr Extended HalfTurn = 180, FullTurn = 360;

// The shorter way round, so that a coast crossing the antimeridian runs on.
double Wrapped(Extended degrees) {
    // From 179 to -179 the difference is -358, which is wrapped to +2.
    if (degrees > HalfTurn) return ToDouble(degrees - FullTurn);
    if (degrees <= -HalfTurn) return ToDouble(degrees + FullTurn);
    return ToDouble(degrees);
}

}  // namespace

double MidLatitudeDirection(Position from, Position to) {
    // The subtraction is done in extended and is only rounded to a double after wrapping.
    const double dLon = Wrapped(static_cast<Extended>(to.longitude) - from.longitude);
    const double midLat = ToDouble((static_cast<Extended>(from.latitude) + to.latitude) / 2);
    const double argument = ToDouble(DegToRad(midLat));
    const double dx = ToDouble(dLon * CosExtFresh(argument));
    const double dy = ToDouble(static_cast<Extended>(from.latitude) - to.latitude);
    return ToDouble(Atan2Ext(dy, dx));
}

std::vector<double> MidLatitudeDirections(std::span<const Position> positions) {
    std::vector<double> directions;
    if (positions.size() < 2) return directions;
    directions.reserve(positions.size() - 1);
    // One direction per consecutive pair: n positions give n - 1, matching what CoastlineFrom
    // requires.
    for (std::size_t j = 0; j + 1 < positions.size(); ++j)
        directions.push_back(MidLatitudeDirection(positions[j], positions[j + 1]));
    return directions;
}

}  // namespace vantrel
