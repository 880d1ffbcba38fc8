/*
 * Writes a colour as seven characters: '#', then two uppercase hex digits each for red, green and
 * blue. ColourHex sizes a string to seven and fills it in place.
 */
#include "Colour.h"

namespace vantrel {

char* WriteColourHex(char* out, Colour c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    *out++ = '#';
    for (const std::uint32_t component : {RedOf(c), GreenOf(c), BlueOf(c)}) {
        *out++ = digits[component >> 4];
        *out++ = digits[component & 0xFu];
    }
    return out;
}

std::string ColourHex(Colour c) {
    std::string text(7, '#');
    WriteColourHex(text.data(), c);
    return text;
}

}  // namespace vantrel
