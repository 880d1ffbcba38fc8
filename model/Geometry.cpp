/*
 * Writes a colour as "#RRGGBB" in uppercase hex: PackColour(255, 0, 16) gives "#FF0010".
 */
#include "Geometry.h"

namespace vantrel {

std::string ColourHex(Colour c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (std::uint32_t component : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        text += digits[component >> 4];
        text += digits[component & 0xFu];
    }
    return text;
}

}  // namespace vantrel
