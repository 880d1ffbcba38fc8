// Douglas-Peucker down to at most N points: small coasts whose kept points
// are worked out by hand, every N on many random small coasts against a
// plain reference that repeats the definition step by step in exact whole
// numbers, and coasts in longitude and latitude simplified on the plane they
// are drawn on, not on degrees.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "model/Simplification.h"

namespace {

using vantrel::PlanePoint;
using vantrel::Point;
using vantrel::Position;

struct Row {
    std::vector<Point> points;
    std::size_t most;
    std::vector<std::size_t> kept;
    const char* why;
};

std::vector<PlanePoint> Plane(const std::vector<Point>& points) {
    std::vector<PlanePoint> plane;
    for (const Point& p : points) plane.push_back({double(p.x), double(p.y)});
    return plane;
}

// Squared distances from the chord y = 0 are y squared; the rest as noted.
// clang-format off
const Row Rows[] = {
    {{{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}}, 2, {0, 4}, "the two ends"},
    {{{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}}, 3, {0, 1, 4}, "25 beats 9 and 0"},
    {{{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}}, 4, {0, 1, 2, 4},
     "from (1,5)-(4,0): point 2 at 100/34, point 3 at 16/34"},
    {{{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}}, 5, {0, 1, 2, 3, 4}, "N points of N"},
    {{{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}}, 9, {0, 1, 2, 3, 4}, "fewer points than N"},
    {{{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}, 3, {0, 1, 4}, "4 and 4: the earlier"},
    {{{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}, 4, {0, 1, 2, 4},
     "from (1,2)-(4,0) both 16/13: the earlier again"},
    {{{0, 0}, {1, 1}, {2, 0}, {3, 5}, {4, 0}, {5, 1}, {6, 0}}, 4, {0, 2, 3, 6},
     "points 2 and 4 both 100/34 from the segments either side of point 3: the earlier"},
    {{{0, 0}, {2, 1}, {4, 0}, {6, 6}, {8, 0}}, 3, {0, 3, 4}, "36 beats 1"},
    {{{0, 0}, {2, 1}, {4, 0}, {6, 6}, {8, 0}}, 4, {0, 2, 3, 4},
     "from (0,0)-(6,6): point 2 at 576/72 beats point 1 at 36/72"},
    {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 3, {0, 3}, "on the segment: nothing more to keep, fewer than N"},
    {{{0, 0}, {10, 0}, {5, 0}}, 3, {0, 1, 2},
     "a coast that doubles back keeps its turn: 25 from the segment, though 0 from its line"},
    {{{0, 0}, {4, 0}, {4, 3}, {0, 0}}, 3, {0, 2, 3}, "a closed coast: from its one end, 25 beats 16"},
    {{{0, 0}, {7, 1}}, 2, {0, 1}, "two points"},
};
// clang-format on

TEST(Simplification, SmallCoastsKeepThePointsWorkedOutByHand) {
    for (const Row& r : Rows) EXPECT_EQ(vantrel::DouglasPeuckerKept(Plane(r.points), r.most), r.kept) << r.why;
}

// The squared distance from p to the segment a-b as the fraction
// numerator / denominator, exact in whole numbers.
struct Fraction {
    std::int64_t numerator = 0, denominator = 1;
    bool operator>(const Fraction& o) const { return numerator * o.denominator > o.numerator * denominator; }
};

Fraction ExactDistance(Point p, Point a, Point b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    const std::int64_t t = (p.x - a.x) * dx + (p.y - a.y) * dy, length = dx * dx + dy * dy;
    const auto squared = [](std::int64_t x, std::int64_t y) { return Fraction{x * x + y * y, 1}; };
    if (length == 0 || t <= 0) return squared(p.x - a.x, p.y - a.y);
    if (t >= length) return squared(p.x - b.x, p.y - b.y);
    const std::int64_t cross = (p.x - a.x) * dy - (p.y - a.y) * dx;
    return {cross * cross, length};
}

// The definition, one point at a time: over every pair of neighbouring kept
// points, every point between them; the farthest, the first of equals, until
// most are kept or none lies off its segment.
std::vector<std::size_t> ReferenceKept(const std::vector<Point>& points, std::size_t most) {
    std::vector<std::size_t> kept;
    if (points.size() <= most) {
        for (std::size_t j = 0; j < points.size(); ++j) kept.push_back(j);
        return kept;
    }
    kept = {0, points.size() - 1};
    while (kept.size() < most) {
        Fraction best{0, 1};
        std::size_t at = 0, slot = 0;
        for (std::size_t k = 0; k + 1 < kept.size(); ++k)
            for (std::size_t j = kept[k] + 1; j < kept[k + 1]; ++j)
                if (const Fraction d = ExactDistance(points[j], points[kept[k]], points[kept[k + 1]]); d > best)
                    best = d, at = j, slot = k + 1;
        if (best.numerator == 0) break;
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(slot), at);
    }
    return kept;
}

TEST(Simplification, EveryNOnRandomCoastsKeepsWhatTheDefinitionKeeps) {
    std::mt19937 random(26);
    // Coordinates 0 to 12 make equal distances common, so the tie rule is tried often.
    std::uniform_int_distribution<int> coordinate(0, 12), length(2, 40);
    for (int coast = 0; coast < 3000; ++coast) {
        std::vector<Point> points;
        const int n = length(random);
        while (points.size() < static_cast<std::size_t>(n)) {
            const Point p{coordinate(random), coordinate(random)};
            if (points.empty() || !(points.back() == p)) points.push_back(p);
        }
        if (coast % 3 == 0) points.back() = points.front();  // closed
        for (std::size_t most = 2; most <= points.size(); ++most)
            ASSERT_EQ(vantrel::DouglasPeuckerKept(Plane(points), most), ReferenceKept(points, most))
                << "coast " << coast << ", N = " << most;
    }
}

struct GeographicRow {
    std::vector<Position> positions;
    std::size_t most;
    std::vector<std::size_t> kept;
    const char* why;
};

// clang-format off
const GeographicRow GeographicRows[] = {
    // Latitudes 60 to 61.9, cos(60.95) = 0.486: point 1 lies 1.5 * 0.486 =
    // 0.73 east of the meridian segment, point 2 0.9 beyond its north end.
    // In degrees point 1, 1.5 away, would win.
    {{{0, 60}, {1.5, 60.3}, {0, 61.9}, {0, 61}}, 3, {0, 2, 3},
     "a degree of longitude counts cos(latitude) of one of latitude"},
    // Unwrapped, the coast runs 179 to 181 along the equator: point 1 lies
    // 0.35 off it, point 2 0.4. Wrapped, point 1 would lie 0.97 from the
    // chord's end at 179 and point 2 0.41 from the one at -179.
    {{{179, 0}, {179.9, 0.35}, {-179.1, 0.4}, {-179, 0}}, 3, {0, 2, 3},
     "across the antimeridian the coast stays in one piece"},
};
// clang-format on

TEST(Simplification, ACoastInLongitudeAndLatitudeIsSimplifiedOnThePlaneItIsDrawnOn) {
    for (const GeographicRow& r : GeographicRows) {
        std::vector<Position> expected;
        for (const std::size_t j : r.kept) expected.push_back(r.positions[j]);
        EXPECT_EQ(std::get<std::vector<Position>>(vantrel::SimplifiedCoast(r.positions, r.most)), expected) << r.why;
    }
}

TEST(Simplification, ACoastInPixelsKeepsItsPointsAsRead) {
    const std::vector<Point> zigzag = {{0, 0}, {1, 5}, {2, 0}, {3, 3}, {4, 0}};
    EXPECT_EQ(std::get<std::vector<Point>>(vantrel::SimplifiedCoast(zigzag, 3)),
              (std::vector<Point>{{0, 0}, {1, 5}, {4, 0}}));
}

}  // namespace
