#include "ChangedBoxes.h"

#include <algorithm>
#include <limits>

namespace vantrel::platform {
namespace {

// Boxes start at 0 or right of it, so their sides are below 2^31 and areas,
// and the sum of two, fit 63 bits.
using Area = long long;

Area AreaOf(const Rect& r) { return (Area{r.right} - r.left) * (Area{r.bottom} - r.top); }

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void ChangedBoxes::Add(Rect change) {
    // A surface has no pixels left of or above 0.
    change.left = std::max(change.left, 0);
    change.top = std::max(change.top, 0);
    if (change.left >= change.right || change.top >= change.bottom) {
        return;
    }
    // Texts are written into the boxes just erased for them.
    for (std::size_t i = 0; i < count_; ++i) {
        const Rect& b = boxes_[i];
        if (b.left <= change.left && b.top <= change.top && change.right <= b.right && change.bottom <= b.bottom) {
            return;
        }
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

}  // namespace vantrel::platform
