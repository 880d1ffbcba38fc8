// One coordinate as a coast file writes it, a number in JSON's grammar: a
// pixel, whose value is whole and within plus or minus MaxCoordinate, or a
// longitude or latitude in degrees.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/Result.h"

namespace vantrel::coast {

// The value of text, judged from its digits, never through a double: 60.0
// and 6e1 are 60, while 60.00000000000000001 and 1e-400 are not whole. Or
// why text is no coordinate, text quoted in it.
Result<std::int32_t> ReadCoordinate(std::string_view text);

enum class Axis { Longitude, Latitude };

// The double nearest the value of text (std::from_chars, correctly rounded),
// within plus or minus 180 for a longitude and 90 for a latitude; or why
// text is none, text quoted in it.
Result<double> ReadDegrees(std::string_view text, Axis axis);

// Whether a number written as text is short enough for a coast, or the line
// that says it is longer, text quoted in it.
Result<void> CheckNumberLength(std::string_view text);

}  // namespace vantrel::coast
