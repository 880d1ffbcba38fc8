/*
 * Collects a coast's points in either frame, pixels or longitude and latitude. Each point past
 * MaxPoints is refused, and so is any repeat of the point just before. The reader then checks the
 * count and, for a ring, its closure. Faults show points through Written, and the template is
 * instantiated here for Point and Position only.
 */
#include "CoastPointList.h"

#include <charconv>

#include "CoastFile.h"

namespace vantrel::coast {
namespace {

// The shortest text that reads back as d.
std::string Shortest(double d) {
    // std::to_chars without a precision writes the shortest form that reads back exactly, and 32
    // characters hold any double.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, d);
    return {text, written.ptr};
}

}  // namespace

std::string Written(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string Written(Position p) { return "(" + Shortest(p.longitude) + ", " + Shortest(p.latitude) + ")"; }

template <class P>
Result<void> PointListOf<P>::Add(P p) {
    // The count is tested first, so the 100,001st point is refused even when it also repeats the
    // one before.
    if (points_.size() == MaxPoints) return Unexpected("more than " + std::to_string(MaxPoints) + " points");
    // Only the neighbour counts as a repeat, so the same point later, such as a ring's closing
    // point, is accepted.
    if (!points_.empty() && points_.back() == p) return Unexpected(Written(p) + " repeats the point before it");
    points_.push_back(p);
    return {};
}

template <class P>
Result<void> PointListOf<P>::Enough() const {
    if (points_.size() >= MinPoints) return {};
    const std::size_t n = points_.size();
    const std::string count = n == 0 ? "no points" : "only " + std::to_string(n) + (n == 1 ? " point" : " points");
    return Unexpected(count + "; a coast needs at least " + std::to_string(MinPoints));
}

template <class P>
Result<void> PointListOf<P>::Closed() const {
    // An empty list passes here, and Enough reports it instead.
    if (points_.empty() || points_.front() == points_.back()) return {};
    return Unexpected("the ring is not closed: its last position " + Written(points_.back()) + " is not its first " +
                      Written(points_.front()));
}

template class PointListOf<Point>;
template class PointListOf<Position>;

}  // namespace vantrel::coast
