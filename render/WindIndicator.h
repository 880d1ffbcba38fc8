// The wind direction indicator: a compass needle around a fixed centre, its
// red half toward the wind's bearing (clockwise from straight up), its black
// half opposite, erased by drawing the previous needle again in silver.
#pragma once

#include "Geometry.h"

namespace vantrel::render {

inline constexpr int NeedleLength = 50, NeedleCoreLength = 35;

// The needle's tips for an angle in radians: sine and cosine correctly rounded
// to extended, product and sum in extended, one truncation at the end.
Point FrontPoint(double angle, int length);
Point BackPoint(double angle, int length);

// The wind slider reported: store and show the direction, replace the needle,
// then run the wave-height update.
void WindDirectionChanged();

}  // namespace vantrel::render
