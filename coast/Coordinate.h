// One coordinate as a coast file writes it: a number in JSON's grammar whose
// value is whole and within plus or minus MaxCoordinate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::coast {

struct CoordinateReading {
    std::int32_t value = 0;
    std::string fault;  // why text is no coordinate, text quoted in it; empty when it is one
};

// The value of text, judged from its digits, never through a double: 60.0
// and 6e1 are 60, while 60.00000000000000001 and 1e-400 are not whole.
CoordinateReading ReadCoordinate(std::string_view text);

// Why a number written as text is longer than any coast holds, text quoted
// in it; empty when it is not.
std::string NumberTooLong(std::string_view text);

}  // namespace vantrel::coast
