// A half-open rectangle of pixels, [left, right) x [top, bottom): the one
// rectangle type of every room (a text's box, a fill, a changed area).
#pragma once

namespace vantrel {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vantrel
