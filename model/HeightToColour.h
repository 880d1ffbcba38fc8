// The seven-band colour ramp for shore wave heights: black, blue, aqua, lime,
// yellow, red, magenta and on towards white. Whole units only: the caller
// passes both heights truncated toward zero.
#pragma once

#include <cstdint>

#include "shared/Colour.h"

namespace vantrel {

// top is the divisor (the largest height, 0 treated as 1), value the height to
// colour. At value == top the green component wraps to 0: magenta, not white.
Colour HeightToColour(std::int32_t top, std::int32_t value);

}  // namespace vantrel
