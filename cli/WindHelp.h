// What the wind direction means, said the same way in every program's usage.
#pragma once

#include <string_view>

namespace vantrel::cli {

inline constexpr std::string_view WindDirectionMeaning =
    "The wind direction is the bearing that the red half of the compass needle points to, in degrees clockwise "
    "from straight up on the screen (0 up, 90 right). The model subtracts each segment's direction, measured "
    "clockwise from the +x axis of the screen (0 right, 90 down), from that number as it stands: neither is "
    "turned into the other's frame.";

}  // namespace vantrel::cli
