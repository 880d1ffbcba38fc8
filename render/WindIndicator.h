// The wind direction indicator: a compass needle around a fixed centre, its
// red half toward the wind's bearing (clockwise from straight up), its black
// half opposite, erased by drawing the previous needle again in silver.
#pragma once

namespace vantrel::render {

// The wind slider reported: store and show the direction, replace the needle,
// then run the wave-height update.
void WindDirectionChanged();

}  // namespace vantrel::render
