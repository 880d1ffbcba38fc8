// The points a reader has taken so far, held to a coast's rules as they come:
// pixels or positions in longitude and latitude alike.
#pragma once

#include <string>
#include <vector>

#include "shared/Point.h"
#include "shared/Position.h"
#include "shared/Result.h"

namespace vantrel::coast {

// A point as a fault repeats it: "(65, 3)", "(10.5, -43.25)".
std::string Written(Point p);
std::string Written(Position p);

template <class P>
class PointListOf {
public:
    // Takes p, or says why it cannot come next (it repeats the point before
    // it, or there are MaxPoints already).
    Result<void> Add(P p);

    // Whether the points taken are enough for a coast, or why not.
    Result<void> Enough() const;

    // Whether the last point is the first, as a ring's is, or why not.
    Result<void> Closed() const;

    std::size_t Size() const { return points_.size(); }
    const std::vector<P>& Points() const { return points_; }
    std::vector<P> Take() { return std::move(points_); }

private:
    std::vector<P> points_;
};

using CoastPointList = PointListOf<Point>;
using PositionList = PointListOf<Position>;

extern template class PointListOf<Point>;
extern template class PointListOf<Position>;

}  // namespace vantrel::coast
