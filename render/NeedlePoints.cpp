/*
 * Computes the needle tips as the centre plus or minus length times sine and cosine in extended
 * precision, truncated once. DrawnNeedle caches the last four tips, keyed on the angle's exact
 * bits and the centre.
 */
#include "NeedlePoints.h"

#include <bit>

#include "numerics/ElementaryFunctions.h"
#include "model/ShoreModel.h"

namespace vantrel::render {
namespace {

// towards is ±1: multiplying by it is exact, so this is the sum or the difference.
Point tip(Point c, Extended sine, Extended cosine, int length, int towards) {
    const Extended dx = sine * static_cast<Extended>(length);
    const Extended dy = cosine * static_cast<Extended>(length);
    // For angle 0 (sine 0, cosine 1), the front tip at length 50 from (100,100) is (100,50).
    return {Trunc(c.x + towards * dx), Trunc(c.y + towards * dy)};
}

}  // namespace

Point FrontPoint(double angle, int length) {
    return tip(ShoreModel.WindCentre(), SinExt(angle), CosExt(angle), length, -1);
}
Point BackPoint(double angle, int length) {
    return tip(ShoreModel.WindCentre(), SinExt(angle), CosExt(angle), length, +1);
}

Needle NeedleAt(double angle, Point c) {
    const Extended s = SinExt(angle), k = CosExt(angle);
    return {tip(c, s, k, NeedleLength, -1), tip(c, s, k, NeedleCoreLength, -1), tip(c, s, k, NeedleLength, +1),
            tip(c, s, k, NeedleCoreLength, +1)};
}

const Needle& DrawnNeedle::At(double angle, Point at) {
    // Comparing bits rather than values makes 0.0 and -0.0 different keys, and lets a NaN angle
    // still find its cached points.
    const auto bits = std::bit_cast<std::uint64_t>(angle);
    if (!known_ || angleBits_ != bits || !(centre_ == at)) {
        angleBits_ = bits;
        centre_ = at;
        points_ = NeedleAt(angle, at);
        known_ = true;
    }
    return points_;
}

}  // namespace vantrel::render
