#include "LineCover.h"

#include <algorithm>
#include <cstddef>

#include "PixelRules.h"

namespace vantrel::platform {

LineCover::LineCover(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      scratch_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

const std::vector<Rect>& LineCover::Cover(int x0, int y0, int x1, int y1, int width) {
    cover_.clear();
    // A wide pen reaches half its width beyond the segment; a thin line
    // stays within its end points.
    const long long reach = width > 1 ? width / 2 : 0;
    const long long left = std::max<long long>(std::min(x0, x1) - reach, 0);
    const long long right = std::min<long long>(std::max(x0, x1) + reach, width_ - 1LL);
    const long long top = std::max<long long>(std::min(y0, y1) - reach, 0);
    const long long bottom = std::min<long long>(std::max(y0, y1) + reach, height_ - 1LL);
    if (left > right || top > bottom) return cover_;

    constexpr std::uint32_t Covered = 1;
    pixels::DrawLine({scratch_.data(), width_, height_, width_}, x0, y0, x1, y1, width, Covered);
    // The rectangles that reach the row above, by their index, and this row.
    above_.clear();
    for (int y = static_cast<int>(top); y <= bottom; ++y) {
        std::uint32_t* row = scratch_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        here_.clear();
        for (int x = static_cast<int>(left); x <= right; ++x) {
            if (row[x] != Covered) continue;
            const int from = x;
            for (; x <= right && row[x] == Covered; ++x) row[x] = 0;
            const auto same = std::find_if(above_.begin(), above_.end(), [&](std::size_t i) {
                return cover_[i].left == from && cover_[i].right == x;
            });
            if (same != above_.end()) {
                cover_[*same].bottom = y + 1;
                here_.push_back(*same);
            } else {
                here_.push_back(cover_.size());
                cover_.push_back({from, y, x, y + 1});
            }
        }
        std::swap(above_, here_);
    }
    return cover_;
}

}  // namespace vantrel::platform
