/*
 * Shortens a coast by Douglas-Peucker, taking splits greedily rather than recursively. Each
 * candidate span carries its farthest interior point, and a priority queue hands out the largest
 * distance first. Each point taken splits its span into two new candidates, until the budget is
 * spent. The kept indices then pick the original points, so the points that survive are unchanged.
 */
#include "Simplification.h"

#include <queue>

namespace vantrel {
namespace {

double Squared(double x, double y) { return x * x + y * y; }

// The squared distance from p to the segment from a to b.
double SquaredDistance(PlanePoint p, PlanePoint a, PlanePoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const double along = px * dx + py * dy, length = Squared(dx, dy);
    // The projection falls at or before a, so a is nearest; with a equal to b both along and
    // length are 0 and this gives the distance to that single point.
    if (along <= 0) return Squared(px, py);
    if (along >= length) return Squared(p.x - b.x, p.y - b.y);
    const double cross = px * dy - py * dx;
    // Perpendicular distance squared: for a=(0,0), b=(4,0), p=(2,3), cross is -12 and 144/16 = 9,
    // which is 3 squared.
    return cross * cross / length;
}

// The point between first and last farthest from their segment, the earliest
// of equals.
struct Farthest {
    std::size_t first = 0, last = 0, index = 0;
    double distance = 0;  // squared; 0 when every point between lies on the segment
};

Farthest FarthestBetween(std::span<const PlanePoint> points, std::size_t first, std::size_t last) {
    // Starting at distance 0 with a strict comparison leaves a span with no interior, or only
    // points on the segment, at 0, which offer then drops.
    Farthest found{first, last, first, 0};
    for (std::size_t j = first + 1; j < last; ++j)
        if (const double d = SquaredDistance(points[j], points[first], points[last]); d > found.distance)
            found.index = j, found.distance = d;
    return found;
}

// The order in which splits are taken: the farthest first, the earliest of equals.
struct Later {
    bool operator()(const Farthest& a, const Farthest& b) const {
        // The priority queue puts the greatest element on top, so it yields the largest distance
        // and, among equals, the smallest index.
        return a.distance < b.distance || (a.distance == b.distance && a.index > b.index);
    }
};

template <typename P>
std::vector<P> Picked(const std::vector<P>& points, const std::vector<std::size_t>& kept) {
    std::vector<P> picked;
    picked.reserve(kept.size());
    for (const std::size_t j : kept) picked.push_back(points[j]);
    return picked;
}

}  // namespace

std::vector<std::size_t> DouglasPeuckerKept(std::span<const PlanePoint> points, std::size_t most) {
    // All true when no simplification is needed; otherwise all false until the ends and the splits
    // are marked.
    std::vector<bool> kept(points.size(), points.size() <= most);
    if (points.size() > most) {
        kept.front() = kept.back() = true;
        std::priority_queue<Farthest, std::vector<Farthest>, Later> splits;
        const auto offer = [&](std::size_t first, std::size_t last) {
            if (const Farthest f = FarthestBetween(points, first, last); f.distance > 0) splits.push(f);
        };
        offer(0, points.size() - 1);
        // Counting starts at the two ends, and each pass keeps one more point. Each interior point
        // can be taken only once, since the two new spans share only the split point as an end.
        for (std::size_t count = MinSimplifiedPoints; count < most && !splits.empty(); ++count) {
            const Farthest split = splits.top();
            splits.pop();
            kept[split.index] = true;
            offer(split.first, split.index);
            offer(split.index, split.last);
        }
    }
    std::vector<std::size_t> indices;
    for (std::size_t j = 0; j < kept.size(); ++j)
        if (kept[j]) indices.push_back(j);
    return indices;
}

CoastPoints SimplifiedCoast(const CoastPoints& points, std::size_t most) {
    if (const auto* pixels = std::get_if<std::vector<Point>>(&points)) {
        std::vector<PlanePoint> plane;
        plane.reserve(pixels->size());
        for (const Point& p : *pixels) plane.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        // Indices found on the double plane select the original integer pixels.
        return Picked(*pixels, DouglasPeuckerKept(plane, most));
    }
    const auto& positions = std::get<std::vector<Position>>(points);
    return Picked(positions, DouglasPeuckerKept(EquirectangularPlane(positions), most));
}

}  // namespace vantrel
