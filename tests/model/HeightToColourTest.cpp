// The seven-band colour ramp, with its wrap-arounds at the top and below zero.
#include <gtest/gtest.h>

#include <cstdint>

#include "shared/Colour.h"
#include "model/HeightToColour.h"

namespace {

using vantrel::Colour;

// One expectation of the ramp: the largest height top, a height value and the colour expected. As
// the rows work it out, v = value * 1792 / top, truncated toward zero, places the value among
// seven bands of 256 steps.
struct Row {
    std::int32_t top, value;
    Colour colour;  // 0x00BBGGRR
    const char* why;
};

// Each row is its own EXPECT, so one wrong colour does not stop the rest. Both sides go through
// ColourHex before they are compared, and the message names top, value and the row's reason.
void CheckRows(const Row* begin, const Row* end) {
    for (const Row* r = begin; r != end; ++r)
        EXPECT_EQ(vantrel::ColourHex(vantrel::HeightToColour(r->top, r->value)), vantrel::ColourHex(r->colour))
            << "top " << r->top << ", value " << r->value << ": " << r->why;
}

// A top of 4 makes each unit of value 448 steps of v. At the top, v is 1792, one past the last
// step of band 7, and green wraps to 0. Below zero only blue carries anything, so -4 gives -1792,
// seven times 256, whose low byte is 0.
TEST(HeightToColour, LargestHeightBetweenFourAndFive) {
    // clang-format off
    const Row rows[] = {
        {4, 4, 0xFF00FF, "v = 1792: green wraps to 0, magenta and not white"},
        {4, 3, 0x4000FF, "v = 1344, red towards magenta"},
        {4, 2, 0x00FF80, "v = 896, lime towards yellow"},
        {4, 1, 0xFFC000, "v = 448, blue towards aqua"},
        {4, 0, 0x000000, "zero is black"},
        {4, -1, 0x400000, "v = -448: blue is its low eight bits, 64"},
        {4, -3, 0xC00000, "v = -1344: blue 192, deeper but not darker"},
        {4, -4, 0x000000, "v = -1792, a multiple of 256: black"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// These tops do not divide 1792 evenly. With top 3, -1 gives -597 and not -598, and -597 + 768 =
// 171 is the blue shown. The last row's -15 against top 15 is the bound the wave-response tests
// check.
TEST(HeightToColour, FurtherCases) {
    // clang-format off
    const Row rows[] = {
        {0, 0, 0x000000, "a top of 0 divides by 1"},
        {0, -3, 0x000000, "negative value over top 0: a multiple of 1792, black"},
        {0, 1, 0xFF00FF, "top 0, value 1: v = 1792, magenta"},
        {1, 1, 0xFF00FF, "value at the top"},
        {1, 0, 0x000000, "zero under top 1"},
        {3, 1, 0xAAFF00, "v = 597 truncated, aqua towards lime"},
        {3, 2, 0x0055FF, "v = 1194, yellow towards red"},
        {3, -1, 0xAB0000, "v = -597 truncates toward zero (not -598): blue 171"},
        {14, 10, 0x0000FF, "v = 1280, first step of band 6: pure red"},
        {14, 6, 0x00FF00, "v = 768, first step of band 4: pure lime"},
        {14, 13, 0xFF80FF, "v = 1664"},
        {14, 14, 0xFF00FF, "value at the top"},
        {7, 6, 0xFF00FF, "v = 1536, first step of band 7: the same magenta as the top"},
        {15, 14, 0xFF88FF, "v = 1672"},
        {15, -15, 0x000000, "the deepest value the plot passes"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// A border value such as 256 or 512 takes the higher band's first colour, which equals the lower
// band's last one. So 255 and 256 are both blue, while 511 is already aqua. Top 7 lands exactly on
// borders, at 256 per unit.
TEST(HeightToColour, BandBordersBelongToTheHigherBand) {
    // With top 1792, v equals the value itself.
    // clang-format off
    const Row rows[] = {
        {1792, -1, 0xFF0000, "v = -1: blue is the low byte of -1"},
        {1792, 255, 0xFF0000, "last step of band 1"},
        {1792, 256, 0xFF0000, "band 2 starts blue"},
        {1792, 511, 0xFFFF00, "last step of band 2: aqua"},
        {1792, 512, 0xFFFF00, "band 3 starts aqua"},
        {1792, 767, 0x00FF00, "last step of band 3: lime"},
        {1792, 1023, 0x00FFFF, "last step of band 4: yellow"},
        {1792, 1024, 0x00FFFF, "band 5 starts yellow"},
        {1792, 1279, 0x0000FF, "last step of band 5: red"},
        {1792, 1535, 0xFF00FF, "last step of band 6: magenta"},
        {1792, 1791, 0xFFFFFF, "the ramp reaches white just below the top"},
        {7, 1, 0xFF0000, "v = 256 from a small top"},
        {7, 2, 0xFFFF00, "v = 512 from a small top"},
        {7, 4, 0x00FFFF, "v = 1024 from a small top"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

}  // namespace
