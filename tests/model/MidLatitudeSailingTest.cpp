// The directions of a coast in longitude and latitude: bit for bit against
// the independent reference on coasts shaped as real ones are, and the
// screen's convention at the cardinal points and across the antimeridian.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "model/MidLatitudeSailing.h"
#include "Reference.h"

namespace {

using vantrel::Position;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

constexpr double Pi = 3.141592653589793;

TEST(MidLatitudeSailing, PointsTheWayTheScreenDoes) {
    struct Row {
        Position from, to;
        double radians;  // within a few units of the last place
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {{10, 45}, {10.5, 45}, 0, "east is 0"},
        {{10, 45}, {10, 44.5}, Pi / 2, "south is a quarter turn clockwise, as y grows downwards"},
        {{10, 45}, {9.5, 45}, Pi, "west is pi, never -pi"},
        {{10, 45}, {10, 45.5}, -Pi / 2, "north is up"},
        {{179.5, -16.5}, {-179.5, -16.5}, 0, "east across the antimeridian"},
        {{-179.5, -16.5}, {179.5, -16.5}, Pi, "west across the antimeridian"},
        {{0, 0}, {180, 0}, 0, "half a turn east stays east"},
        {{0, 0}, {-180, 0}, 0, "half a turn west is the same half turn, east: (-180, 180]"},
        {{0, 60}, {2, 59}, Pi / 4, "at 59.5 degrees a degree of longitude is about half one of latitude"},
        {{0, -60}, {2, -61}, Pi / 4, "and the same south of the equator"},
    };
    // clang-format on
    for (const Row& r : rows) {
        const double got = vantrel::MidLatitudeDirection(r.from, r.to);
        EXPECT_NEAR(got, r.radians, r.radians == Pi / 4 ? 0.01 : 1e-15) << r.why;
        EXPECT_TRUE(SameBits(
            got, reference::MidLatitudeDirection(r.from.longitude, r.from.latitude, r.to.longitude, r.to.latitude)))
            << r.why;
    }
}

// A coast as a survey gives one: a walk from a real place, mostly along a
// trend, with steps from a metre to tens of kilometres, wrapped at the
// antimeridian and kept off the poles.
std::vector<Position> Shore(Position start, double trendDeg, std::size_t points, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::lognormal_distribution<double> step(std::log(0.01), 2.0);  // degrees: 1e-5 to about 1
    std::normal_distribution<double> turn(0.0, 60.0);
    std::vector<Position> shore{start};
    while (shore.size() < points) {
        const Position& p = shore.back();
        const double bearing = (trendDeg + turn(random)) * Pi / 180, length = std::min(step(random), 0.5);
        double lon = p.longitude + length * std::sin(bearing) / std::cos(p.latitude * Pi / 180);
        const double lat = std::clamp(p.latitude + length * std::cos(bearing), -89.9, 89.9);
        if (lon > 180) lon -= 360;
        if (lon < -180) lon += 360;
        if (Position{lon, lat} != p) shore.push_back({lon, lat});
    }
    return shore;
}

TEST(MidLatitudeSailing, RealShapedCoastsMatchTheReferenceBitForBit) {
    struct Row {
        Position start;
        double trendDeg;
        const char* where;
    };
    // clang-format off
    const Row rows[] = {
        {{5.32, 60.39}, 0, "the fjords north of Bergen"},
        {{0.0, 5.5}, 90, "the Gulf of Guinea, near the equator and the prime meridian"},
        {{147.3, -43.1}, 200, "south-east Tasmania"},
        {{15.6, 78.2}, 120, "Svalbard, far north"},
        {{179.8, -16.6}, 90, "Fiji, across the antimeridian and back"},
        {{-68.3, -54.8}, 270, "the Beagle Channel"},
        {{-70.0, 89.5}, 90, "close round the pole"},
    };
    // clang-format on
    std::uint64_t seed = 1;
    for (const Row& r : rows) {
        const std::vector<Position> shore = Shore(r.start, r.trendDeg, 2000, seed++);
        const std::vector<double> got = vantrel::MidLatitudeDirections(shore);
        ASSERT_EQ(got.size(), shore.size() - 1) << r.where;
        int wrong = 0;
        for (std::size_t j = 0; j < got.size(); ++j) {
            const Position a = shore[j], b = shore[j + 1];
            const double want = reference::MidLatitudeDirection(a.longitude, a.latitude, b.longitude, b.latitude);
            if (!SameBits(got[j], want) && wrong++ < 3)
                ADD_FAILURE() << r.where << ", segment " << j << ": " << got[j] << " against " << want;
        }
        EXPECT_EQ(wrong, 0) << r.where;
    }
}

TEST(MidLatitudeSailing, NoDirectionsForFewerThanTwoPositions) {
    EXPECT_TRUE(vantrel::MidLatitudeDirections({}).empty());
    const Position one{1, 2};
    EXPECT_TRUE(vantrel::MidLatitudeDirections({&one, 1}).empty());
}

}  // namespace
