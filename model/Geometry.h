// Points and colours shared by the model and everything that draws it.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// Client pixels of the main window: x to the right, y downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// 24-bit RGB packed as 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

constexpr Colour PackColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr std::uint32_t RedOf(Colour c) { return c & 0xFFu; }
constexpr std::uint32_t GreenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr std::uint32_t BlueOf(Colour c) { return (c >> 16) & 0xFFu; }

// "#RRGGBB", red first, as people and the web write colours.
std::string ColourHex(Colour c);

// The same seven bytes written at out; returns their end.
char* WriteColourHex(char* out, Colour c);

}  // namespace vantrel
