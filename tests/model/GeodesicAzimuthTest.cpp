// How far the directions of a coast in longitude and latitude, taken on a
// sphere, lie from the azimuths of the geodesics on the WGS 84 ellipsoid
// (GeographicLib's, accurate to nanoseconds of arc), for segments of 1, 10
// and 100 km at every latitude a coast reaches and every heading. The
// direction is compared with the geodesic's azimuth at its middle, where the
// mean course of a segment lies. The bounds are what the user is told.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>

#include "model/MidLatitudeSailing.h"

namespace {

constexpr double DegreesPerRadian = 57.29577951308232;

// a - b in degrees, the shorter way round.
double Apart(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The largest difference, degrees, over segments of one length starting at
// latitudes from -80 to 80 and headings round the circle.
double LargestDifference(double metres) {
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    double largest = 0;
    for (int latitude = -80; latitude <= 80; latitude += 5) {
        for (int heading = 0; heading < 360; heading += 5) {
            double lat2 = 0, lon2 = 0;
            earth.Direct(latitude, 20.0, heading, metres, lat2, lon2);
            const GeographicLib::GeodesicLine line = earth.InverseLine(latitude, 20.0, lat2, lon2);
            double midLat = 0, midLon = 0, azimuth = 0;
            line.Position(line.Distance() / 2, midLat, midLon, azimuth);
            // The screen's 0 is east and its angles turn clockwise, as a bearing does from north.
            const double bearing =
                90 + vantrel::MidLatitudeDirection({20.0, double(latitude)}, {lon2, lat2}) * DegreesPerRadian;
            largest = std::max(largest, Apart(bearing, azimuth));
        }
    }
    return largest;
}

TEST(GeodesicAzimuth, DirectionsLieWithinAFifthOfADegreeOfTheEllipsoidsUpToAHundredKilometres) {
    struct Row {
        double metres, bound;
    };
    // The ellipsoid's flattening alone makes a degree of latitude up to 0.7 %
    // shorter against one of longitude than the sphere has it, so the bound
    // does not shrink with the length: about 0.19 degrees at a heading of 45.
    // clang-format off
    const Row rows[] = {
        {1e3, 0.2},
        {1e4, 0.2},
        {1e5, 0.2},
    };
    // clang-format on
    for (const Row& r : rows) {
        const double largest = LargestDifference(r.metres);
        RecordProperty("largest_difference_degrees_at_" + std::to_string(int(r.metres)) + "_m",
                       std::to_string(largest));
        std::printf("%g m: at most %.4f degrees from the geodesic azimuth\n", r.metres, largest);
        EXPECT_LT(largest, r.bound) << r.metres << " m";
    }
}

}  // namespace
