/*
 * Turns the reference evaluation's needle points into QPoints around the indicator's centre (90,
 * 260).
 */
#include "NeedleReference.h"

#include "tests/model/Reference.h"

namespace vantrel::testing {

namespace {

QPoint point(double angle, int length, int sign) {
    const reference::Vertex p = reference::NeedlePoint({90, 260}, angle, length, sign);
    return {p.x, p.y};
}

}  // namespace

Needle ReferenceNeedle(double angle) {
    // Lengths 50 and 35 on the front side (sign -1), then the back side (+1), in the order of
    // Needle's fields.
    return {point(angle, 50, -1), point(angle, 35, -1), point(angle, 50, +1), point(angle, 35, +1)};
}

double ReferenceWindAngle(int degrees) { return reference::DegreesToRadians(360 - degrees); }

}  // namespace vantrel::testing
