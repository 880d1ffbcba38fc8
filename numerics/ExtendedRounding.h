// Rounding a 128-bit approximation to extended when its error allows it.
#pragma once

#include <cstdint>
#include <optional>

#include "Extended.h"
#include "WideValue.h"

namespace vantrel {

// The extended value (64 bits, to nearest) of every real within bound units
// of the approximation's last bit, when all of them round to the same one;
// nothing when the interval holds a point halfway between two extended
// values, where only a more precise evaluation can tell. bound < 2^62.
std::optional<Extended> RoundToExtended(const WideValue& approximation, std::uint64_t bound);

}  // namespace vantrel
