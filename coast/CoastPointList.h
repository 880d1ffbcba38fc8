// The points a reader has taken so far, held to a coast's rules as they come.
#pragma once

#include <string>
#include <vector>

#include "shared/Point.h"

namespace vantrel::coast {

class CoastPointList {
public:
    // Why p cannot come next (it repeats the point before it, or there are
    // MaxPoints already); empty when p is taken.
    std::string Add(Point p);

    // Why the points taken are too few for a coast; empty when they are not.
    std::string TooFew() const;

    std::size_t Size() const { return points_.size(); }
    std::vector<Point> Take() { return std::move(points_); }

private:
    std::vector<Point> points_;
};

}  // namespace vantrel::coast
