#include "CoastPointList.h"

#include "CoastFile.h"

namespace vantrel::coast {

Result<void> CoastPointList::Add(Point p) {
    if (points_.size() == MaxPoints) return Unexpected("more than " + std::to_string(MaxPoints) + " points");
    if (!points_.empty() && points_.back() == p)
        return Unexpected("(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") repeats the point before it");
    points_.push_back(p);
    return {};
}

Result<void> CoastPointList::Enough() const {
    if (points_.size() >= MinPoints) return {};
    const std::size_t n = points_.size();
    const std::string count = n == 0 ? "no points" : "only " + std::to_string(n) + (n == 1 ? " point" : " points");
    return Unexpected(count + "; a coast needs at least " + std::to_string(MinPoints));
}

}  // namespace vantrel::coast
