#include "LineCover.h"

#include <algorithm>

#include "platform/pixels/PixelRules.h"

namespace vantrel::platform {
namespace {

constexpr std::uint32_t Covered = 1;

}  // namespace

LineCover::LineCover(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      scratch_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)), left_(width_), top_(height_),
      right_(-1), bottom_(-1) {}

void LineCover::Add(int x0, int y0, int x1, int y1, int width) {
    // A wide pen reaches half its width beyond the segment; a thin line
    // stays within its end points.
    const long long reach = width > 1 ? width / 2 : 0;
    const long long left = std::max<long long>(std::min(x0, x1) - reach, 0);
    const long long right = std::min<long long>(std::max(x0, x1) + reach, width_ - 1LL);
    const long long top = std::max<long long>(std::min(y0, y1) - reach, 0);
    const long long bottom = std::min<long long>(std::max(y0, y1) + reach, height_ - 1LL);
    if (left > right || top > bottom) return;
    pixels::DrawLine({scratch_.data(), width_, height_, width_}, x0, y0, x1, y1, width, Covered);
    left_ = std::min(left_, left);
    right_ = std::max(right_, right);
    top_ = std::min(top_, top);
    bottom_ = std::max(bottom_, bottom);
}

const std::vector<Rect>& LineCover::Take() {
    cover_.clear();
    // The rectangles that reach the row above, by their index, and this row,
    // both from left to right.
    above_.clear();
    for (long long y = top_; y <= bottom_; ++y) {
        std::uint32_t* row = scratch_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        here_.clear();
        std::size_t next = 0;  // the first run above that may be the same
        for (long long x = left_; x <= right_; ++x) {
            if (row[x] != Covered) continue;
            const int from = static_cast<int>(x);
            for (; x <= right_ && row[x] == Covered; ++x) row[x] = 0;
            const int to = static_cast<int>(x);
            while (next < above_.size() && cover_[above_[next]].left < from) ++next;
            if (next < above_.size() && cover_[above_[next]].left == from && cover_[above_[next]].right == to) {
                cover_[above_[next]].bottom = static_cast<int>(y) + 1;
                here_.push_back(above_[next]);
            } else {
                here_.push_back(cover_.size());
                cover_.push_back({from, static_cast<int>(y), to, static_cast<int>(y) + 1});
            }
        }
        std::swap(above_, here_);
    }
    left_ = width_, top_ = height_, right_ = -1, bottom_ = -1;
    return cover_;
}

}  // namespace vantrel::platform
