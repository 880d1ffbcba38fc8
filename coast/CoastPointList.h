// The points a reader has taken so far, held to a coast's rules as they come.
#pragma once

#include <string>
#include <vector>

#include "shared/Point.h"
#include "shared/Result.h"

namespace vantrel::coast {

class CoastPointList {
public:
    // Takes p, or says why it cannot come next (it repeats the point before
    // it, or there are MaxPoints already).
    Result<void> Add(Point p);

    // Whether the points taken are enough for a coast, or why not.
    Result<void> Enough() const;

    std::size_t Size() const { return points_.size(); }
    std::vector<Point> Take() { return std::move(points_); }

private:
    std::vector<Point> points_;
};

}  // namespace vantrel::coast
