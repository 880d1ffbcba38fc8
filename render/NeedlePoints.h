// Where the wind needle's strokes end: for an angle in radians, the front
// (red) and back (black) tips at the full and the core length, around the
// indicator's centre (the model's WindCentre(), the slot after the last
// midpoint, unless given). Sine and cosine correctly rounded to extended, product and sum
// in extended, one truncation at the end.
#pragma once

#include <cstdint>

#include "shared/Point.h"

namespace vantrel::render {

inline constexpr int NeedleLength = 50, NeedleCoreLength = 35;

Point FrontPoint(double angle, int length);
Point BackPoint(double angle, int length);

// The four tips of the needle at one angle around centre, its sine and cosine found once.
struct Needle {
    Point front, frontCore, back, backCore;
};
Needle NeedleAt(double angle, Point centre);

// The needle is erased at the angle it was drawn at, so the points found for
// drawing serve again for erasing instead of a second sine and cosine. They
// depend on the angle's bits and the centre alone.
class DrawnNeedle {
public:
    const Needle& At(double angle, Point centre);

private:
    std::uint64_t angleBits_ = 0;
    Point centre_;
    Needle points_{};
    bool known_ = false;
};

}  // namespace vantrel::render
