// The one colour type of every room: 24-bit RGB packed as 0x00BBGGRR, red in
// the low byte, as the model's ramp computes colours and the framework names
// them; and its conversion to the surface's 32-bit pixels.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

using Colour = std::uint32_t;

constexpr Colour PackColour(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr std::uint32_t RedOf(Colour c) { return c & 0xFFu; }
constexpr std::uint32_t GreenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr std::uint32_t BlueOf(Colour c) { return (c >> 16) & 0xFFu; }

// The surface stores opaque 0xFFRRGGBB pixels.
constexpr std::uint32_t ToPixel(Colour c) { return 0xFF000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c); }
constexpr Colour FromPixel(std::uint32_t p) { return PackColour(p >> 16, p >> 8, p); }

// "#RRGGBB", red first, as people and the web write colours.
std::string ColourHex(Colour c);

// The same seven bytes written at out; returns their end.
char* WriteColourHex(char* out, Colour c);

}  // namespace vantrel
