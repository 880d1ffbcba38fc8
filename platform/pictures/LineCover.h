// The pixels lines cover on the surface, within an area, as rectangles: for
// a picture format whose own strokes rasterise differently (round ends cut
// into chords, edges in fixed point, ties on a stroke's edge decided either
// way), the covered pixels themselves are what it can write exactly. Lines
// drawn one after another in one pen are taken together, so what they cost
// is bounded by the area however many there are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/Rect.h"

namespace vantrel::platform {

class LineCover {
public:
    // Lines are covered within [0,width)×[0,height), the surface's pixels.
    LineCover(int width, int height);

    // Adds the pixels the surface's line rule covers for the line in a pen
    // of the width.
    void Add(int x0, int y0, int x1, int y1, int width);

    // The pixels added since the last call, within the area: each row's
    // runs, the same run on rows one below another as one rectangle, in
    // order of their tops.
    const std::vector<Rect>& Take();

private:
    int width_, height_;
    // Drawn on, read back and cleared again.
    std::vector<std::uint32_t> scratch_;
    // What has been drawn on since the last Take; empty when left > right.
    long long left_, top_, right_, bottom_;
    std::vector<Rect> cover_;
    std::vector<std::size_t> above_, here_;
};

}  // namespace vantrel::platform
