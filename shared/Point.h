// A point in client pixels of the main window: x to the right, y downwards.
// The one point type of every room: the coastline, the canvas's position and
// where a text ends.
#pragma once

#include <cstdint>

namespace vantrel {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace vantrel
