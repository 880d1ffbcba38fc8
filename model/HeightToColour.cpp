#include "HeightToColour.h"

namespace vantrel {

Colour HeightToColour(std::int32_t top, std::int32_t value) {
    constexpr std::int64_t BandSteps = 256, Scale = 7 * BandSteps;
    const std::int64_t divisor = top == 0 ? 1 : top;
    // 32-bit arithmetic as the ramp defines it; computed wide so that no
    // argument can overflow, then wrapped.
    const auto v = static_cast<std::int32_t>(static_cast<std::int32_t>(value * Scale) / divisor);
    std::int32_t r, g, b;
    // clang-format off
    if (v < 256)       { r = 0;   g = 0;          b = v; }
    else if (v < 512)  { r = 0;   g = v - 256;    b = 255; }
    else if (v < 768)  { r = 0;   g = 255;        b = 767 - v; }
    else if (v < 1024) { r = v - 768; g = 255;    b = 0; }
    else if (v < 1280) { r = 255; g = 1279 - v;   b = 0; }
    else if (v < 1536) { r = 255; g = 0;          b = v - 1280; }
    else               { r = 255; g = v - 1536;   b = 255; }
    // clang-format on
    // Only the low eight bits of each component survive: v = 1792 wraps green to 0.
    return PackColour(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(b));
}

}  // namespace vantrel
