// The points of a coast as a file gives them: the model's pixels, or
// longitude and latitude. What the readers return and the model takes.
#pragma once

#include <variant>
#include <vector>

#include "Point.h"
#include "Position.h"

namespace vantrel {

using CoastPoints = std::variant<std::vector<Point>, std::vector<Position>>;

}  // namespace vantrel
