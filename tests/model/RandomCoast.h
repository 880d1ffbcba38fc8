// Coasts made up for tests: random vertices over the whole range a coast file
// allows, seeded so a run can be repeated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/Point.h"

namespace vantrel::testing {

// points vertices within ±1,000,000, none equal to the one before.
std::vector<Point> RandomCoast(std::size_t points, std::uint64_t seed);

}  // namespace vantrel::testing
