// What has changed on a surface since the screen last showed it, as a few
// boxes. Sending the screen one box around everything makes it copy, and
// repaint every control under, a window's worth of pixels for a few dozen
// small texts; sending every box makes a region of hundreds of rectangles,
// each with its own set-up. So a change joins the box that it enlarges least
// when the pixels that adds cost less than one more box would.
#pragma once

#include <array>
#include <cstddef>

#include "shared/Rect.h"

namespace vantrel::platform {

class ChangedBoxes {
public:
    // What one more box costs, in pixels copied: the set-up of one rectangle
    // of a paint, against copying a few thousand pixels of an image row by row.
    static constexpr long long BoxCost = 4096;
    // Past this many boxes a change joins the cheapest one whatever it costs,
    // so the list stays short.
    static constexpr std::size_t MaxBoxes = 32;

    // Records the change, cut to the pixels right of and below 0; an empty
    // one is nothing.
    void Add(Rect change);
    // The screen has shown everything.
    void Clear() { count_ = 0; }

    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + count_; }
    std::size_t size() const { return count_; }

private:
    std::array<Rect, MaxBoxes> boxes_{};
    std::size_t count_ = 0;
};

}  // namespace vantrel::platform
