#include "ChangedBoxes.h"

#include <algorithm>
#include <limits>

namespace vantrel::pixels {
namespace {

// Widths and heights of int boxes reach 2^32, their areas 2^64.
__extension__ typedef __int128 Area;

Area AreaOf(const Rect& r) { return static_cast<Area>(Area{r.right} - r.left) * (Area{r.bottom} - r.top); }

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void ChangedBoxes::Add(Rect change) {
    if (change.left >= change.right || change.top >= change.bottom) {
        return;
    }
    // The pixels that joining box i adds to what the two boxes cover apart.
    std::size_t best = count_;
    Area bestGrowth = std::numeric_limits<Area>::max();
    const Area changeArea = AreaOf(change);
    for (std::size_t i = 0; i < count_; ++i) {
        const Area growth = AreaOf(Union(boxes_[i], change)) - AreaOf(boxes_[i]) - changeArea;
        if (growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    if (best < count_ && (bestGrowth <= BoxCost || count_ == MaxBoxes)) {
        boxes_[best] = Union(boxes_[best], change);
    } else {
        boxes_[count_++] = change;
    }
}

}  // namespace vantrel::pixels
