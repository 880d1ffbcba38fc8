// The pixels a picture writes for lines against the plain reading of the
// line rule on a bitmap of the same area: lines inside it, reaching off each
// side, wholly off it, of no length and of the extreme ends an int allows,
// each taken alone by one LineCover one after another, so none leaves a
// trace in the next, and all of them taken together.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/pictures/LineCover.h"
#include "platform/pixels/PixelRules.h"

namespace {

using vantrel::Rect;
using vantrel::platform::LineCover;

constexpr int Width = 40, Height = 30;

struct Line {
    const char* name;
    int x0, y0, x1, y1, width;
};

// clang-format off
const Line Lines[] = {
    {"thin, shallow",              2, 3, 37, 11, 1},
    {"thin, steep, backwards",    30, 28, 25, 1, 0},
    {"wide, diagonal",             3, 3, 30, 25, 5},
    {"even width, level",          5, 10, 34, 10, 2},
    {"wide, off the left and top", -20, -15, 12, 9, 7},
    {"wide, off the right",       30, 20, 90, 26, 4},
    {"wholly off, below",          0, 40, 39, 45, 9},
    {"wholly off, reaching close", -10, -6, 45, -4, 5},
    {"no length, thin",           10, 10, 10, 10, 1},
    {"no length, wide: a dot",    10, 10, 10, 10, 6},
    {"across the int range",      INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5},
    {"level, 2,000,000 long",     -1000000, 12, 1000000, 13, 5},
};
// clang-format on

TEST(LineCover, IsThePixelsTheLineRuleDrawsWithinTheArea) {
    LineCover cover(Width, Height);
    for (const Line& l : Lines) {
        SCOPED_TRACE(l.name);
        std::vector<std::uint32_t> expected(Width * Height), written(Width * Height);
        vantrel::pixels::reference::DrawLine({expected.data(), Width, Height, Width}, l.x0, l.y0, l.x1, l.y1, l.width,
                                             1);
        int painted = 0;
        cover.Add(l.x0, l.y0, l.x1, l.y1, l.width);
        for (const Rect& r : cover.Take()) {
            ASSERT_TRUE(r.left < r.right && r.top < r.bottom && r.left >= 0 && r.top >= 0 && r.right <= Width &&
                        r.bottom <= Height);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) written[y * Width + x] += 1;
            painted += (r.right - r.left) * (r.bottom - r.top);
        }
        EXPECT_EQ(written, expected);
        EXPECT_EQ(painted, std::count(written.begin(), written.end(), 1u)) << "rectangles overlap";
    }
    std::vector<std::uint32_t> expected(Width * Height), written(Width * Height);
    for (const Line& l : Lines) {
        vantrel::pixels::reference::DrawLine({expected.data(), Width, Height, Width}, l.x0, l.y0, l.x1, l.y1, l.width,
                                             1);
        cover.Add(l.x0, l.y0, l.x1, l.y1, l.width);
    }
    for (const Rect& r : cover.Take())
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) written[y * Width + x] += 1;
    EXPECT_EQ(written, expected) << "all together";
}

// Rows with the same run are one rectangle: a level stroke is one, and so
// are two strokes over each other; a row of two runs keeps both.
TEST(LineCover, MergesTheSameRunOnRowsBelowEachOther) {
    LineCover cover(Width, Height);
    cover.Add(-5, 10, 50, 10, 5);
    cover.Add(50, 11, -5, 11, 3);
    EXPECT_EQ(cover.Take(), (std::vector<Rect>{{0, 8, Width, 13}}));
    cover.Add(2, 0, 2, 5, 1);
    cover.Add(9, 0, 9, 5, 1);
    cover.Add(0, 5, 12, 5, 1);
    EXPECT_EQ(cover.Take(), (std::vector<Rect>{{2, 0, 3, 5}, {9, 0, 10, 5}, {0, 5, 12, 6}}));
    EXPECT_TRUE(cover.Take().empty()) << "taken once";
}

}  // namespace
