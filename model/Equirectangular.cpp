/*
 * Lays positions on one plane. Every longitude is scaled by the cosine of the middle of the
 * latitude range, and latitude is negated so that north is up. Longitudes are unwrapped step by
 * step, so each one continues from the one before.
 */
#include "Equirectangular.h"

#include <algorithm>

#include "numerics/ElementaryFunctions.h"
#include "numerics/Extended.h"

namespace vantrel {
namespace {

constexpr double HalfTurn = 180, FullTurn = 360;

// The step from one longitude to the next, the shorter way round.
double LongitudeStep(double from, double to) {
    double step = to - from;
    // From 179 to -179 the raw step is -358, which becomes +2.
    if (step > HalfTurn) step -= FullTurn;
    else if (step <= -HalfTurn) step += FullTurn;
    return step;
}

}  // namespace

std::vector<PlanePoint> EquirectangularPlane(std::span<const Position> positions) {
    std::vector<PlanePoint> plane;
    if (positions.empty()) return plane;
    const auto [south, north] =
        std::minmax_element(positions.begin(), positions.end(),
                            [](const Position& a, const Position& b) { return a.latitude < b.latitude; });
    // The middle of the two extremes, not the mean of all latitudes.
    const double cosine = ToDouble(CosExtFresh(ToDouble(DegToRad((south->latitude + north->latitude) / 2))));
    plane.reserve(positions.size());
    double longitude = positions[0].longitude;
    for (std::size_t j = 0; j < positions.size(); ++j) {
        // Accumulating the steps makes 179 then -179 read as 179 then 181, so the plane keeps no
        // jump.
        if (j > 0) longitude += LongitudeStep(positions[j - 1].longitude, positions[j].longitude);
        plane.push_back({longitude * cosine, -positions[j].latitude});
    }
    return plane;
}

}  // namespace vantrel
