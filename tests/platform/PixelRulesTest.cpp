/*
 * Checks the pixel rules of FillRect, DrawLine, DrawEllipse, DrawInk, DrawInkOnPaper, TextBox and
 * AfterText by drawing into a Surface and comparing the result with hand-drawn art or with pixel
 * sets computed straight from each figure's definition. A Surface is a bitmap inside a frame of
 * guard pixels, and it hands the functions a Bitmap view whose stride is wider than its width, so
 * GuardIntact catches any write outside the view or any wrong row step. Helpers such as
 * WithinHalfWidth, InsideEllipse and Covered restate each rule independently. The last test runs
 * every fast function against its reference:: counterpart on the same random figures.
 */
#include "platform/pixels/PixelRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::pixels {
namespace {

// Each colour stands for one character of the art that Surface::Art produces; any other value in
// the view prints as '?'.
constexpr std::uint32_t kBack = 0xC0C0C0;   // '.'
constexpr std::uint32_t kPen = 0x000000;    // '#'
constexpr std::uint32_t kBrush = 0xFFFFFF;  // 'o'
constexpr std::uint32_t kRed = 0x0000FF;    // 'r'
// Fills the frame around the view; GuardIntact expects every frame pixel to still hold this value
// after drawing.
constexpr std::uint32_t kGuard = 0xDEADBEEF;

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

// A bitmap inside a guard frame, laid out with a stride wider than the view,
// so that a write outside the view or a wrong row step shows up.
class Surface {
public:
    // Allocates the view plus a kFrame-pixel border on every side, all set to kGuard, then
    // overwrites only the view's pixels with the background. Example: a 16 x 16 surface holds 22 x
    // 22 values with a row stride of 22.
    Surface(int width, int height, std::uint32_t background = kBack)
        : width_(width), height_(height),
          buffer_(static_cast<std::size_t>((width + 2 * kFrame) * (height + 2 * kFrame)), kGuard) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Ref(x, y) = background;
            }
        }
    }

    // The view starts at the first pixel inside the frame and steps Stride() values per row, so a
    // function that advances by the width instead of the stride draws skewed rows, and a write
    // past a row's end lands on guard pixels.
    Bitmap View() { return Bitmap{&Ref(0, 0), width_, height_, Stride()}; }

    // Shares Ref's index arithmetic, so x from -kFrame to width + kFrame - 1 (and likewise y)
    // stays inside the buffer; that range is how GuardIntact reads the frame.
    std::uint32_t At(int x, int y) const { return const_cast<Surface*>(this)->Ref(x, y); }

    // Rows are joined by '\n' with none after the last, the same layout the free Art() builds, so
    // the two strings compare directly.
    std::string Art() const {
        std::string art;
        for (int y = 0; y < height_; ++y) {
            if (y > 0) {
                art += '\n';
            }
            for (int x = 0; x < width_; ++x) {
                const std::uint32_t v = At(x, y);
                art += v == kBack ? '.' : v == kPen ? '#' : v == kBrush ? 'o' : v == kRed ? 'r' : '?';
            }
        }
        return art;
    }

    // Returns every view pixel holding exactly this value as (x, y) pairs; frame pixels are never
    // included.
    PixelSet PixelsOf(std::uint32_t value) const {
        PixelSet found;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (At(x, y) == value) {
                    found.insert({x, y});
                }
            }
        }
        return found;
    }

    // Walks view and frame alike and fails on the first frame pixel that no longer holds kGuard;
    // view pixels are skipped whatever they hold.
    bool GuardIntact() const {
        for (int y = -kFrame; y < height_ + kFrame; ++y) {
            for (int x = -kFrame; x < width_ + kFrame; ++x) {
                const bool inView = x >= 0 && x < width_ && y >= 0 && y < height_;
                if (!inView && At(x, y) != kGuard) {
                    return false;
                }
            }
        }
        return true;
    }

    // The art of the square [left, left+width) × [top, top+height) of this surface.
    std::string Crop(int left, int top, int width, int height) const {
        // Copies into a fresh surface of the crop's size so the crop renders through the same Art
        // mapping; the square must lie within the view and frame, because At indexes the buffer
        // directly.
        Surface part(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                part.Ref(x, y) = At(left + x, top + y);
            }
        }
        return part.Art();
    }

private:
    // Width of the guard border on each side; every index below offsets both coordinates by it.
    static constexpr int kFrame = 3;
    std::ptrdiff_t Stride() const { return width_ + 2 * kFrame; }
    // Example: in a 16 x 16 surface, view pixel (0, 0) sits at index 3 * 22 + 3 = 69, and frame
    // pixel (-3, -3) at index 0.
    std::uint32_t& Ref(int x, int y) {
        return buffer_[static_cast<std::size_t>((y + kFrame) * Stride() + (x + kFrame))];
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> buffer_;
};

// Builds expected art from literal rows, joining them with '\n' exactly as Surface::Art does.
std::string Art(std::initializer_list<const char*> rows) {
    std::string art;
    for (const char* row : rows) {
        if (!art.empty()) {
            art += '\n';
        }
        art += row;
    }
    return art;
}

// ---------------------------------------------------------------- FillRect

TEST(FillRect, FillsTheHalfOpenRectangleClippedToTheBitmap) {
    // clang-format off
    const Rect cases[] = {
        {2, 3, 6, 5},                    // inside
        {-4, -4, 3, 2},                  // over the top-left corner
        {12, 10, 40, 40},                // over the bottom-right corner
        {INT_MIN, 7, INT_MAX, 8},        // a far-away row band
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {6, 2, 2, 6},                    // reversed: empty
        {4, 4, 4, 9},                    // zero width
        {20, 0, 30, 16},                 // entirely right of the bitmap
    };
    // clang-format on
    for (const Rect& r : cases) {
        // Each case gets a fresh surface, and the trace prints the rectangle as
        // left,top,right,bottom so a failure names its case.
        SCOPED_TRACE(testing::Message() << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom);
        Surface s(16, 16);
        FillRect(s.View(), r, kPen);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The half-open rule stated directly: x in [left, right) and y in [top, bottom). A
                // reversed or zero-width rectangle makes this false everywhere, so those cases
                // expect the background untouched, while the INT_MIN and INT_MAX cases must clip
                // to exactly the covered rows.
                const bool within = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                ASSERT_EQ(s.At(x, y), within ? kPen : kBack) << x << ',' << y;
            }
        }
        // Clipping must also keep every write inside the view; the frame catches any write that
        // escapes.
        EXPECT_TRUE(s.GuardIntact());
    }
}

// ------------------------------------------------------------ 1-pixel lines

struct Segment {
    // End points of a segment, start first; for thin lines the tests expect the start to be drawn
    // and the end to be left out.
    int x0, y0, x1, y1;
};

// Lets SCOPED_TRACE and failure messages print a segment as (x0,y0)-(x1,y1).
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << '(' << s.x0 << ',' << s.y0 << ")-(" << s.x1 << ',' << s.y1 << ')';
}

// Every case starts at the centre (8, 8) of a 16 x 16 surface and ends inside it, so nothing is
// clipped and the pixel count can be checked exactly.
TEST(ThinLine, OnePixelPerMajorStepNearestTheLineWithoutTheEndPoint) {
    // From the centre into every octant, along both axes and both diagonals.
    // clang-format off
    const Segment cases[] = {
        {8, 8, 15, 11}, {8, 8, 11, 15}, {8, 8, 5, 15}, {8, 8, 1, 11},   // octants below
        {8, 8, 1, 5},   {8, 8, 5, 1},   {8, 8, 11, 1}, {8, 8, 15, 5},   // octants above
        {8, 8, 15, 8},  {8, 8, 0, 8},   {8, 8, 8, 15}, {8, 8, 8, 0},    // axes
        {8, 8, 15, 15}, {8, 8, 1, 1},   {8, 8, 15, 1}, {8, 8, 1, 15},   // diagonals
        {0, 0, 15, 1},  {15, 14, 0, 15},                                 // nearly flat
    };
    // clang-format on
    for (const Segment& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        Surface s(16, 16);
        DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, 1, kPen);
        const PixelSet drawn = s.PixelsOf(kPen);

        const int dx = c.x1 - c.x0;
        const int dy = c.y1 - c.y0;
        // The major axis is the one with the larger span; on a diagonal, where |dx| == |dy|, x
        // counts as major. steps is then the number of pixels expected, one per major step with
        // the end left out.
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(steps));
        EXPECT_EQ(drawn.count({c.x0, c.y0}), 1u);
        EXPECT_EQ(drawn.count({c.x1, c.y1}), 0u);

        std::set<int> majors;
        for (const auto& [x, y] : drawn) {
            // i is the pixel's distance from the start along the major axis, made positive
            // whatever the direction; a negative i would be a pixel behind the start.
            const int i = xMajor ? (x - c.x0) * (dx < 0 ? -1 : 1) : (y - c.y0) * (dy < 0 ? -1 : 1);
            EXPECT_GE(i, 0) << x << ',' << y;
            majors.insert(i);
            // The pixel's minor coordinate is within half a pixel of the ideal line at step i.
            const int minorOffset = xMajor ? y - c.y0 : x - c.x0;
            const int minorDelta = xMajor ? dy : dx;
            // Scaled by steps to stay in integers: the ideal minor offset at step i is i *
            // minorDelta / steps, and the pixel may be at most half a pixel from it. Example:
            // (8,8)-(15,11) has steps 7 and minorDelta 3; at i = 2 the ideal offset is 6/7, and
            // offset 1 gives 2 * |7 - 6| = 2 <= 7.
            EXPECT_LE(2 * std::abs(minorOffset * steps - i * minorDelta), steps) << x << ',' << y;
        }
        // As many distinct major indices as pixels means no step holds two pixels.
        EXPECT_EQ(majors.size(), drawn.size()) << "two pixels in one step";
        // With the largest index at steps - 1 and the count equal to steps, steps 0 through steps
        // - 1 each hold exactly one pixel.
        EXPECT_EQ(*majors.rbegin(), steps - 1);
    }
}

TEST(ThinLine, TiesGoToThePixelNearerTheStart) {
    // Steps 4 of (1,1)-(9,4) and (10,8)-(2,5) lie exactly halfway between two rows.
    Surface s(12, 10);
    // dx = 8, dy = 3: at step 4, x = 5 and the ideal y is 1 + 12/8 = 2.5; the art expects row 2,
    // the row nearer the start row 1.
    DrawLine(s.View(), 1, 1, 9, 4, 1, kPen);
    // Width 0 is expected to draw the same one-pixel line as width 1. Here step 4 is x = 6 with
    // ideal y 8 - 1.5 = 6.5, and the art expects row 7, again on the side of the start.
    DrawLine(s.View(), 10, 8, 2, 5, 0, kPen);
    EXPECT_EQ(s.Art(), Art({
                           "............",
                           ".##.........",
                           "...###......",
                           "......##....",
                           "........#...",
                           "...#........",
                           "....##......",
                           "......###...",
                           ".........##.",
                           "............",
                       }));
}

// The cases include a reversed direction, ends far outside the bitmap and a near-vertical stroke
// reaching a thousand pixels beyond it.
TEST(ThinLine, DrawingTheSameLineAgainCoversTheSamePixels) {
    // clang-format off
    const Segment cases[] = {
        {1, 2, 14, 7}, {14, 7, 1, 2}, {3, 15, 9, 0}, {-20, -3, 40, 19}, {7, -1000, 9, 1000},
    };
    // clang-format on
    for (const Segment& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        Surface s(16, 16);
        DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, 1, kPen);
        const PixelSet first = s.PixelsOf(kPen);
        ASSERT_FALSE(first.empty());
        // The second pass in kRed must cover exactly the pixels of the first, so which pixels a
        // line picks may depend only on its end points and width, never on the colour or on what
        // the bitmap already holds.
        DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, 1, kRed);
        EXPECT_EQ(s.PixelsOf(kRed), first);
        EXPECT_TRUE(s.PixelsOf(kPen).empty());
    }
}

// The wind needle is erased by drawing its four strokes again in the background.
TEST(ThinLine, NeedleStrokesRedrawnInTheBackgroundLeaveNoTrace) {
    // Tips are offsets from the centre (10, 10), and the back strokes use the negated offsets; the
    // last case reaches x = 24, beyond the 21-pixel view, so its strokes are clipped as well.
    struct Tips {
        int thinX, thinY, thickX, thickY;  // front tips; the back tips are mirrored
    };
    // clang-format off
    const Tips cases[] = {
        {0, -9, 0, -6}, {5, -8, 3, -5}, {7, -7, 5, -5}, {9, 0, 6, 0}, {-8, 5, -5, 3}, {14, -3, 9, -2},
    };
    // clang-format on
    const int cx = 10;
    const int cy = 10;
    for (const Tips& t : cases) {
        SCOPED_TRACE(testing::Message() << t.thinX << ',' << t.thinY);
        Surface s(21, 21);
        const std::string before = s.Art();
        // Draws in the order thin front, thick front, thin back, thick back; later strokes
        // overwrite earlier ones where they cross.
        const auto needle = [&](std::uint32_t front, std::uint32_t back) {
            DrawLine(s.View(), cx, cy, cx + t.thinX, cy + t.thinY, 1, front);
            DrawLine(s.View(), cx, cy, cx + t.thickX, cy + t.thickY, 3, front);
            DrawLine(s.View(), cx, cy, cx - t.thinX, cy - t.thinY, 1, back);
            DrawLine(s.View(), cx, cy, cx - t.thickX, cy - t.thickY, 3, back);
        };
        needle(kRed, kPen);
        // Keeps the check from passing vacuously: the needle must have changed the art before the
        // erasing is checked.
        ASSERT_NE(s.Art(), before);
        // Erasing repeats the same four strokes in the background colour; because each stroke
        // covers the same pixels whatever its colour, nothing of the needle may remain.
        needle(kBack, kBack);
        EXPECT_EQ(s.Art(), before);
    }
}

// -------------------------------------------------------------- wide strokes

TEST(WideLine, CrossSectionsAndRoundEnds) {
    Surface s(14, 12);
    DrawLine(s.View(), 2, 2, 8, 2, 3, kPen);  // 3 rows; the ends reach one pixel out
    DrawLine(s.View(), 3, 8, 9, 8, 5, kPen);  // 5 rows; the ends taper 5, 3
    // Width 3 has half-width 1.5, so (1, 1), at distance sqrt 2 from the end (2, 2), is covered,
    // giving square ends one pixel beyond each end point. For width 5, row 6 lies 2 from the axis,
    // leaving 2.5² - 2² = 2.25 along x, so that row reaches only one pixel past each end: x 2
    // through 10.
    EXPECT_EQ(s.Art(), Art({
                           "..............",
                           ".#########....",
                           ".#########....",
                           ".#########....",
                           "..............",
                           "..............",
                           "..#########...",
                           ".###########..",
                           ".###########..",
                           ".###########..",
                           "..#########...",
                           "..............",
                       }));

    Surface diagonal(12, 8);
    // dx = 6 and dy = 3, so from row to row the covered run steps two pixels right, the slope of
    // the segment, and the ends are rounded.
    DrawLine(diagonal.View(), 2, 2, 8, 5, 3, kPen);
    EXPECT_EQ(diagonal.Art(), Art({
                                  "............",
                                  ".###........",
                                  ".#####......",
                                  ".#######....",
                                  "...#######..",
                                  ".....#####..",
                                  ".......###..",
                                  "............",
                              }));
}

TEST(WideLine, ZeroLengthDrawsTheRoundDotAndThinDrawsNothing) {
    Surface s(12, 8);
    // A zero-length stroke of width 3 covers every pixel within 1.5 of (2, 2): the 3 x 3 square,
    // whose corners lie at distance sqrt 2.
    DrawLine(s.View(), 2, 2, 2, 2, 3, kPen);
    // Width 5: row 1 lies 2 above the centre, leaving room for one pixel on either side, so x 7
    // through 9.
    DrawLine(s.View(), 8, 3, 8, 3, 5, kPen);
    // Widths 1, 0 and -4 on a zero-length line must all draw nothing, so (5, 6) stays background.
    for (int width : {1, 0, -4}) {
        DrawLine(s.View(), 5, 6, 5, 6, width, kRed);
    }
    EXPECT_EQ(s.Art(), Art({
                           "............",
                           ".###...###..",
                           ".###..#####.",
                           ".###..#####.",
                           "......#####.",
                           ".......###..",
                           "............",
                           "............",
                       }));
}

// Independent statement of the rule: the nearest point of the segment is
// P0 + t·d with t = clamp(v·d / |d|², 0, 1); scaled by |d|² it stays integral.
bool WithinHalfWidth(int px, int py, const Segment& s, int width) {
    const std::int64_t dx = s.x1 - s.x0;
    const std::int64_t dy = s.y1 - s.y0;
    const std::int64_t len2 = dx * dx + dy * dy;
    const std::int64_t vx = px - s.x0;
    const std::int64_t vy = py - s.y0;
    // A zero-length segment is a dot: the squared distance to the start is compared with
    // (width/2)², multiplied by 4 to stay in integers.
    if (len2 == 0) {
        return 4 * (vx * vx + vy * vy) <= std::int64_t{width} * width;
    }
    // t is the projection v·d, already scaled by len2 and clamped so the nearest point stays
    // between the ends: t = 0 picks the start and t = len2 the end.
    const std::int64_t t = std::clamp<std::int64_t>(vx * dx + vy * dy, 0, len2);  // ×len2
    // e = len2·v − t·d is len2 times the vector from the nearest point to the pixel, so |e|² =
    // len2²·distance².
    const std::int64_t ex = vx * len2 - t * dx;
    const std::int64_t ey = vy * len2 - t * dy;
    // Hence 4·|e|² ≤ width²·len2² means distance ≤ width/2. The products grow as the fourth power
    // of the coordinates, so the tests that use this keep their ends near the bitmap and leave far
    // ones to WithinHalfWidthFar.
    return 4 * (ex * ex + ey * ey) <= std::int64_t{width} * width * len2 * len2;
}

// The pixels of a width x height bitmap where `inside` holds: a figure's
// reference, pixel by pixel from its definition.
template <class Inside>
PixelSet PixelsWhere(int width, int height, Inside inside) {
    // Visits every pixel of the bitmap once and keeps those the predicate accepts; the result is
    // compared as a whole set.
    PixelSet pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inside(x, y)) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

TEST(WideLine, CoversExactlyThePixelsWithinHalfTheWidthOfTheSegment) {
    // clang-format off
    const Segment cases[] = {
        {3, 4, 12, 6}, {12, 6, 3, 4}, {5, 2, 7, 13}, {2, 13, 13, 2}, {4, 4, 11, 11},
        {8, 1, 8, 14}, {1, 9, 14, 9}, {6, 6, 7, 9},  {9, 9, 9, 9},   {-3, 5, 19, 12},
    };
    // clang-format on
    for (const Segment& c : cases) {
        // Widths from 2 up take the wide-stroke rule; widths of 1 and below draw the thin line
        // tested above.
        for (int width = 2; width <= 7; ++width) {
            SCOPED_TRACE(testing::Message() << c << " width " << width);
            Surface s(16, 16);
            DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, width, kPen);
            const PixelSet expected =
                PixelsWhere(16, 16, [&](int x, int y) { return WithinHalfWidth(x, y, c, width); });
            // Exact set equality: a missing pixel and an extra pixel both fail.
            EXPECT_EQ(s.PixelsOf(kPen), expected);
        }
    }
}

// The same definition for end points far beyond the bitmap, in 128 bits:
// beyond either end the distance to that end, beside the segment the cross
// product over the length.
bool WithinHalfWidthFar(int px, int py, const Segment& s, int width) {
    // A difference of two ints needs 33 bits and its products more than 64, so everything is
    // computed in __int128, a compiler extension.
    __extension__ typedef __int128 Big;
    const Big dx = Big{s.x1} - s.x0, dy = Big{s.y1} - s.y0;
    const Big vx = Big{px} - s.x0, vy = Big{py} - s.y0;
    const Big ux = Big{px} - s.x1, uy = Big{py} - s.y1;
    const Big along = vx * dx + vy * dy, len2 = dx * dx + dy * dy, w2 = Big{width} * width;
    // along = v·d ≤ 0 means the pixel projects before the start, where the start itself is the
    // nearest point; a zero-length segment always lands here, since along is 0.
    if (along <= 0) {
        return 4 * (vx * vx + vy * vy) <= w2;
    }
    // along ≥ len2 means the pixel projects past the end; u is its vector from the end.
    if (along >= len2) {
        return 4 * (ux * ux + uy * uy) <= w2;
    }
    // Between the ends the distance is |v × d| / |d|; squaring and multiplying by 4·len2 gives
    // 4·cross² ≤ width²·len2 without any division.
    const Big cross = vx * dy - vy * dx;
    return 4 * cross * cross <= w2 * len2;
}

// Random strokes in every direction and of many widths, some reaching off
// the bitmap: each row's run is found from the row above, and must still be
// exactly what the definition covers.
TEST(WideLine, RandomStrokesCoverWhatTheDefinitionCovers) {
    // A fixed seed gives the same 300 strokes on every run; ends from -15 to 55 around a 40-pixel
    // bitmap leave many strokes partly or wholly off it.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> end(-15, 55), pen(2, 12);
    for (int i = 0; i < 300; ++i) {
        const Segment c{end(random), end(random), end(random), end(random)};
        const int width = pen(random);
        SCOPED_TRACE(testing::Message() << c << " width " << width);
        Surface s(40, 40);
        DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, width, kPen);
        const PixelSet expected = PixelsWhere(40, 40, [&](int x, int y) { return WithinHalfWidthFar(x, y, c, width); });
        // ASSERT stops at the first failing stroke, whose ends and width the trace reports.
        ASSERT_EQ(s.PixelsOf(kPen), expected);
        ASSERT_TRUE(s.GuardIntact());
    }
}

// Strokes whose ends lie just inside and just outside ±2^24, where the
// drawing changes from 64-bit to 128-bit arithmetic: both give the pixels the
// definition gives.
TEST(WideLine, LongStrokesEitherSideOfTheArithmeticLimitCoverWhatTheDefinitionCovers) {
    constexpr int L = 1 << 24;
    // clang-format off
    const Segment cases[] = {
        {-L, 3, L, 12},         {-L - 1, 3, L + 1, 12}, {-L + 5, 14, L - 5, 1},
        {5, -L - 1, 9, L},      {-L, -L, L, L},         {L + 1, -L - 1, -L - 1, L + 1},
        {-L - 2, 7, 8, 7},      {8, 8, L + 2, 8 - L},
    };
    // clang-format on
    for (const Segment& c : cases) {
        for (int width = 2; width <= 7; ++width) {
            SCOPED_TRACE(testing::Message() << c << " width " << width);
            Surface s(16, 16);
            DrawLine(s.View(), c.x0, c.y0, c.x1, c.y1, width, kPen);
            const PixelSet expected =
                PixelsWhere(16, 16, [&](int x, int y) { return WithinHalfWidthFar(x, y, c, width); });
            // Makes sure each case actually crosses the 16 x 16 bitmap at every width, so the
            // equality below is never between two empty sets.
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(s.PixelsOf(kPen), expected);
            EXPECT_TRUE(s.GuardIntact());
        }
    }
}

// ------------------------------------------------------------------ ellipses

struct Box {
    int x1, y1, x2, y2;
};

// Lets traces print a box as (x1,y1,x2,y2).
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << '(' << b.x1 << ',' << b.y1 << ',' << b.x2 << ',' << b.y2 << ')';
}

TEST(Ellipse, SmallBoxesGiveDotRingAndDisc) {
    Surface s(16, 16);
    DrawEllipse(s.View(), 1, 1, 3, 3, kPen, kBrush);    // 2×2: four rim pixels
    DrawEllipse(s.View(), 5, 1, 9, 5, kPen, kBrush);    // 4×4: ring of 8, corners left out
    DrawEllipse(s.View(), 11, 2, 12, 3, kPen, kBrush);  // 1×1: one rim pixel
    EXPECT_EQ(s.Art(), Art({
                           "................",
                           ".##...##........",
                           ".##..#oo#..#....",
                           ".....#oo#.......",
                           "......##........",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                           "................",
                       }));

    Surface disc(14, 14);
    DrawEllipse(disc.View(), 1, 1, 13, 13, kPen, kBrush);  // 12×12: round, 1-pixel rim
    EXPECT_EQ(disc.Art(), Art({
                              "..............",
                              ".....####.....",
                              "...##oooo##...",
                              "..#oooooooo#..",
                              "..#oooooooo#..",
                              ".#oooooooooo#.",
                              ".#oooooooooo#.",
                              ".#oooooooooo#.",
                              ".#oooooooooo#.",
                              "..#oooooooo#..",
                              "..#oooooooo#..",
                              "...##oooo##...",
                              ".....####.....",
                              "..............",
                          }));
}

TEST(Ellipse, EmptyBoxesDrawNothingAndReversedBoxesAreNormalised) {
    // Zero width, zero height and both: each must leave the art unchanged.
    const Box empty[] = {{4, 4, 4, 9}, {4, 4, 9, 4}, {6, 6, 6, 6}};
    for (const Box& b : empty) {
        SCOPED_TRACE(testing::Message() << b);
        Surface s(16, 16);
        const std::string before = s.Art();
        DrawEllipse(s.View(), b.x1, b.y1, b.x2, b.y2, kPen, kBrush);
        EXPECT_EQ(s.Art(), before);
    }

    Surface normal(16, 16);
    DrawEllipse(normal.View(), 2, 3, 11, 9, kPen, kBrush);
    // The same box with its x corners, its y corners or both swapped must draw exactly what the
    // normal order draws.
    const Box reversed[] = {{11, 3, 2, 9}, {2, 9, 11, 3}, {11, 9, 2, 3}};
    for (const Box& b : reversed) {
        SCOPED_TRACE(testing::Message() << b);
        Surface s(16, 16);
        DrawEllipse(s.View(), b.x1, b.y1, b.x2, b.y2, kPen, kBrush);
        EXPECT_EQ(s.Art(), normal.Art());
    }
}

// Tests the pixel's centre against the ellipse inscribed in the box, doubled to stay in integers:
// dx and dy are twice the centre's offset from the box centre, and (dx/w)² + (dy/h)² ≤ 1 is
// multiplied out by w²h². Example: for box (1,1,3,3), pixel (1,1) gives dx = dy = -1 and 4 + 4 = 8
// ≤ 16, inside, while (0,1) gives 36 + 4 = 40 > 16, outside. With w or h zero only a zero dy or dx
// would pass, and both are odd, so an empty box holds no pixel.
bool InsideEllipse(int px, int py, const Box& b) {
    const std::int64_t w = b.x2 - b.x1;
    const std::int64_t h = b.y2 - b.y1;
    const std::int64_t dx = 2 * px + 1 - (b.x1 + b.x2);
    const std::int64_t dy = 2 * py + 1 - (b.y1 + b.y2);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

TEST(Ellipse, RimIsEveryInsidePixelWithA4NeighbourOutside) {
    const Box cases[] = {{2, 5, 9, 8},   {5, 2, 8, 9},  {1, 3, 11, 8},  {7, 1, 8, 7},  {1, 7, 7, 8},
                         {1, 2, 14, 11}, {3, 3, 5, 12}, {0, 0, 16, 16}, {4, 6, 13, 7}, {2, 2, 15, 15}};
    for (const Box& b : cases) {
        SCOPED_TRACE(testing::Message() << b);
        Surface s(16, 16);
        DrawEllipse(s.View(), b.x1, b.y1, b.x2, b.y2, kPen, kBrush);
        PixelSet rim;
        PixelSet fill;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (!InsideEllipse(x, y, b)) {
                    continue;
                }
                // A pixel is rim if any of its four side neighbours is outside, and that holds for
                // neighbours off the bitmap too, so the box (0,0,16,16) is judged the same way at
                // the bitmap's edges.
                const bool edge = !InsideEllipse(x - 1, y, b) || !InsideEllipse(x + 1, y, b) ||
                                  !InsideEllipse(x, y - 1, b) || !InsideEllipse(x, y + 1, b);
                (edge ? rim : fill).insert({x, y});
            }
        }
        // Pen must be exactly the rim and brush exactly the rest of the inside, so the fill
        // neither covers the rim nor reaches beyond it.
        EXPECT_EQ(s.PixelsOf(kPen), rim);
        EXPECT_EQ(s.PixelsOf(kBrush), fill);
    }
}

// ------------------------------------------------------------------ clipping

using Figure = std::function<void(Bitmap, int shift)>;

TEST(Clipping, AFigureCutByAnEdgeIsTheUncutFigureCropped) {
    struct Case {
        const char* name;
        Figure draw;
    };
    // clang-format off
    const Case cases[] = {
        {"thin over left", [](Bitmap b, int k) { DrawLine(b, k - 6, k + 3, k + 9, k + 11, 1, kPen); }},
        {"thin over top", [](Bitmap b, int k) { DrawLine(b, k + 12, k + 8, k + 2, k - 7, 1, kPen); }},
        {"thin over right", [](Bitmap b, int k) { DrawLine(b, k + 4, k + 2, k + 23, k + 9, 1, kPen); }},
        {"thin over bottom", [](Bitmap b, int k) { DrawLine(b, k + 9, k + 25, k + 5, k + 3, 1, kPen); }},
        {"wide over left", [](Bitmap b, int k) { DrawLine(b, k - 1, k + 4, k + 7, k + 13, 5, kPen); }},
        {"wide over top", [](Bitmap b, int k) { DrawLine(b, k + 3, k + 1, k + 12, k - 1, 5, kPen); }},
        {"wide over right", [](Bitmap b, int k) { DrawLine(b, k + 15, k + 8, k + 10, k + 2, 3, kPen); }},
        {"wide over corner", [](Bitmap b, int k) { DrawLine(b, k + 14, k + 14, k + 20, k + 17, 5, kPen); }},
        {"ellipse over left", [](Bitmap b, int k) { DrawEllipse(b, k - 5, k + 2, k + 6, k + 12, kPen, kBrush); }},
        {"ellipse over top", [](Bitmap b, int k) { DrawEllipse(b, k + 3, k - 7, k + 13, k + 4, kPen, kBrush); }},
        {"ellipse over right", [](Bitmap b, int k) { DrawEllipse(b, k + 10, k + 3, k + 22, k + 9, kPen, kBrush); }},
        {"ellipse over bottom", [](Bitmap b, int k) { DrawEllipse(b, k + 4, k + 11, k + 12, k + 20, kPen, kBrush); }},
        {"ellipse beyond corner", [](Bitmap b, int k) { DrawEllipse(b, k - 9, k - 9, k + 1, k + 1, kPen, kBrush); }},
    };
    // clang-format on
    constexpr int kShift = 12;
    // whole is 40 x 40, and each figure shifted by kShift = 12 stays within it; its 16 x 16 square
    // at (12, 12) is then what the unshifted figure must leave in a 16 x 16 bitmap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface whole(16 + 2 * kShift, 16 + 2 * kShift);
        c.draw(whole.View(), kShift);
        Surface cut(16, 16);
        c.draw(cut.View(), 0);
        // The crop reads only view pixels of whole, so the comparison sees exactly the part of the
        // figure that falls in the square.
        EXPECT_EQ(cut.Art(), whole.Crop(kShift, kShift, 16, 16));
        EXPECT_TRUE(cut.GuardIntact());
    }
}

TEST(Clipping, FarAwayCoordinatesDrawOnlyWhatCrossesTheBitmap) {
    const std::string row = "................";
    // Joins 16 generated rows the way Art does.
    const auto rows = [&](const std::function<std::string(int)>& rowArt) {
        std::string art;
        for (int y = 0; y < 16; ++y) {
            art += (y > 0 ? "\n" : "") + rowArt(y);
        }
        return art;
    };
    // Row y of the main diagonal: a single '#' at x = y.
    const auto diagonal = [&](int y) { return std::string(y, '.') + "#" + std::string(15 - y, '.'); };
    Surface nearby(16, 16);
    // A width-5 stroke along the diagonal whose ends lie 50 pixels beyond the bitmap's corners,
    // too far for its round ends to reach the bitmap, so across the bitmap it matches the endless
    // diagonal of the far-away case.
    DrawLine(nearby.View(), -50, -50, 50, 50, 5, kPen);

    struct Case {
        const char* name;
        Figure draw;
        std::string art;
    };
    // clang-format off
    const Case cases[] = {
        {"thin row", [](Bitmap b, int) { DrawLine(b, INT_MIN, 5, INT_MAX, 5, 1, kPen); },
         rows([&](int y) { return y == 5 ? std::string(16, '#') : row; })},
        {"thin column", [](Bitmap b, int) { DrawLine(b, 3, INT_MAX, 3, INT_MIN, 1, kPen); },
         rows([&](int) { return std::string("...#............"); })},
        {"thin diagonal", [](Bitmap b, int) { DrawLine(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, kPen); },
         rows(diagonal)},
        {"thin passing by", [](Bitmap b, int) { DrawLine(b, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 1, kPen); },
         rows([&](int) { return row; })},
        {"wide row", [](Bitmap b, int) { DrawLine(b, INT_MAX, 9, INT_MIN, 9, 5, kPen); },
         rows([&](int y) { return y >= 7 && y <= 11 ? std::string(16, '#') : row; })},
        {"wide diagonal", [](Bitmap b, int) { DrawLine(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 5, kPen); },
         nearby.Art()},
        {"widest pen", [](Bitmap b, int) { DrawLine(b, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MAX, kPen); },
         rows([&](int) { return row; })},
        {"widest pen nearby", [](Bitmap b, int) { DrawLine(b, -3, 40, -3, 40, INT_MAX, kPen); },
         rows([&](int) { return std::string(16, '#'); })},
        {"widest pen, long stroke",  // reaches 2^30 - 1/2 from a line 2^30 - 8 above row 0
         [](Bitmap b, int) { DrawLine(b, INT_MIN, 8 - (1 << 30), INT_MAX, 8 - (1 << 30), INT_MAX, kPen); },
         rows([&](int y) { return y <= 7 ? std::string(16, '#') : row; })},
        {"ellipse over everything",
         [](Bitmap b, int) { DrawEllipse(b, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kPen, kBrush); },
         rows([&](int) { return std::string(16, 'o'); })},
        {"tall ellipse", [](Bitmap b, int) { DrawEllipse(b, 4, INT_MIN, 12, INT_MAX, kPen, kBrush); },
         rows([&](int) { return std::string("....#oooooo#...."); })},
        {"wide flat ellipse", [](Bitmap b, int) { DrawEllipse(b, INT_MAX, 4, INT_MIN, 12, kPen, kBrush); },
         rows([&](int y) {
             // Rows 4 and 11 are the box's first and last rows; their neighbours above or below
             // lie outside, so they are rim, and the rows between are filled across the whole
             // bitmap.
             return y == 4 || y == 11 ? std::string(16, '#') : y > 4 && y < 11 ? std::string(16, 'o') : row;
         })},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The thin anti-diagonal from (INT_MIN, INT_MAX) to (INT_MAX, INT_MIN) keeps x + y = -1
        // and so misses every pixel. The widest pen's radius, just under 2^30, falls short of the
        // bitmap from (INT_MIN, INT_MIN) yet covers it from (-3, 40). For the long stroke, row y
        // is covered while y - (8 - 2^30) ≤ 2^30 - 1/2, which holds up to row 7.
        SCOPED_TRACE(c.name);
        Surface s(16, 16);
        c.draw(s.View(), 0);
        EXPECT_EQ(s.Art(), c.art);
        EXPECT_TRUE(s.GuardIntact());
    }
}

TEST(Clipping, AnEmptyBitmapIsNeverTouched) {
    std::uint32_t cell = kGuard;
    // Three empty views: null pixels, zero width and negative height; cell is the only memory the
    // last two could reach, and it must still hold kGuard after every call.
    for (const Bitmap& b : {Bitmap{nullptr, 8, 8, 8}, Bitmap{&cell, 0, 1, 1}, Bitmap{&cell, 1, -1, 1}}) {
        FillRect(b, Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kPen);
        DrawLine(b, 0, 0, 5, 5, 1, kPen);
        DrawLine(b, 0, 0, 5, 5, 5, kPen);
        DrawEllipse(b, -9, -9, 9, 9, kPen, kBrush);
    }
    EXPECT_EQ(cell, kGuard);
}

// ---------------------------------------------------------------------- text

// A glyph's ink as art rows around its origin 'o' or '0' (ink at the
// origin): '#' ink, '.' none. Row 0 of the art is `top` rows from the origin.
Ink InkOf(int top, int left, std::initializer_list<const char*> rows) {
    std::vector<InkRun> runs;
    // dy counts art rows relative to the origin, starting at top.
    int dy = top;
    for (const char* row : rows) {
        const std::string r = row;
        for (std::size_t x = 0; x < r.size();) {
            if (r[x] != '#' && r[x] != '0') {
                ++x;
                continue;
            }
            const std::size_t from = x;
            while (x < r.size() && (r[x] == '#' || r[x] == '0')) {
                ++x;
            }
            // Each maximal stretch of ink becomes one half-open run [left + from, left + x) on row
            // dy; a row with several stretches gives several runs and an empty row none. Example:
            // row "##0." with left -1 gives the run from -1 to 2.
            runs.push_back({dy, left + static_cast<int>(from), left + static_cast<int>(x)});
        }
        ++dy;
    }
    return Ink(std::move(runs));
}

// What the runs cover, placed at (x, y), cut to the clip and a 16 x 16 bitmap:
// the reference, straight from the runs' definition.
PixelSet Covered(const Ink& ink, int x, int y, Rect clip) {
    PixelSet pixels;
    for (const InkRun& r : ink.Runs()) {
        // Sums are taken in long long so a glyph placed near INT_MAX or INT_MIN adds its offsets
        // without overflow.
        const long long py = static_cast<long long>(y) + r.dy;
        for (long long px = static_cast<long long>(x) + r.left; px < static_cast<long long>(x) + r.right; ++px) {
            // A pixel counts only if it lies in both the clip and the 16 x 16 bitmap: the
            // intersection of the two half-open ranges on each axis.
            if (px >= std::max(clip.left, 0) && px < std::min(clip.right, 16) && py >= std::max(clip.top, 0) &&
                py < std::min(clip.bottom, 16)) {
                pixels.insert({static_cast<int>(px), static_cast<int>(py)});
            }
        }
    }
    return pixels;
}

TEST(Ink, BoundsAndRowBitsFollowTheRuns) {
    // A 'j': top -5 and left -1 put its dot on row -5 at columns 1 and 2 and its hook through the
    // origin, so the bounds are left -1, top -5, right 3, bottom 2, half-open like the runs.
    const Ink j = InkOf(-5, -1, {"..##", "....", "..##", "..##", "..##", "..##", "##0."});
    EXPECT_EQ((std::vector<int>{j.Bounds().left, j.Bounds().top, j.Bounds().right, j.Bounds().bottom}),
              (std::vector<int>{-1, -5, 3, 2}));
    // Row bits as the test expects them: one word per row from top to bottom, zero for an inkless
    // row, with bit i standing for column Bounds().left + i; so "##0." covers bits 0 to 2, 0b0111.
    EXPECT_EQ(j.Rows(), (std::vector<std::uint16_t>{0b1100, 0, 0b1100, 0b1100, 0b1100, 0b1100, 0b0111}));
    // Wider than 16 pixels: drawn run by run, no row bits.
    EXPECT_TRUE(InkOf(0, 0, {"#................#"}).Rows().empty());
    // Exactly 16 columns still fit: the two ends give bits 0 and 15.
    EXPECT_EQ(InkOf(0, 0, {"#..............#"}).Rows(), (std::vector<std::uint16_t>{0x8001}));
    // With no runs, the bounds are expected to have zero width.
    const Ink none(std::vector<InkRun>{});
    EXPECT_TRUE(none.Runs().empty());
    EXPECT_EQ(none.Bounds().right - none.Bounds().left, 0);
}

// Whole glyphs go four pixels at a time, cut ones run by run; either way the
// pixels are those of the runs inside the clip and the bitmap, and nothing
// beside them changes, not even in the four-pixel groups they share.
TEST(Ink, DrawsExactlyTheRunsInsideTheClipAndTheBitmap) {
    // A 5 x 4 glyph standing on its origin, used at several positions and clips.
    const Ink glyph = InkOf(-4, 0, {".##.#", "#..#.", "#...#", ".###."});
    // Its second row spans 17 columns, from -1 to 16, and its bounds 18, too wide for row bits, so
    // it is drawn run by run.
    const Ink wide = InkOf(-1, -2, {"##...............#", ".#################"});
    struct Case {
        const char* name;
        const Ink* ink;
        int x, y;
        Rect clip;
    };
    // clang-format off
    const Case cases[] = {
        {"whole, inside", &glyph, 3, 8, {0, 0, 16, 16}},
        {"whole, in a tight box", &glyph, 3, 8, {3, 4, 8, 8}},
        {"cut by the box on the right", &glyph, 3, 8, {0, 0, 6, 16}},
        {"cut by the box above and below", &glyph, 3, 8, {0, 5, 16, 7}},
        {"at the bitmap's right edge, its four pixels passing it", &glyph, 11, 8, {0, 0, 16, 16}},
        {"past the bitmap's right edge", &glyph, 13, 8, {0, 0, 16, 16}},
        {"past the left and top edges", &glyph, -2, 2, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {"outside the clip", &glyph, 3, 8, {9, 0, 16, 16}},
        {"wider than the row bits", &wide, 2, 9, {0, 0, 16, 16}},
        {"far away", &glyph, INT_MAX - 2, INT_MIN + 1, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(16, 16);
        DrawInk(s.View(), c.clip, c.x, c.y, *c.ink, kPen);
        // The drawn pixels must be exactly the runs clipped as Covered computes them.
        EXPECT_EQ(s.PixelsOf(kPen), Covered(*c.ink, c.x, c.y, c.clip));
        // Every view pixel is either pen or background, so no other value was written.
        EXPECT_EQ(s.PixelsOf(kPen).size() + s.PixelsOf(kBack).size(), std::size_t{256});
        EXPECT_TRUE(s.GuardIntact());
    }
}

// A line of text on its box in one pass is the box filled, then each glyph
// drawn cut to the box: checked against those two steps on glyphs that
// overhang the box on every side, that stand across the 64-pixel words the
// pass gathers a row in, and on boxes cut by the bitmap's edges.
TEST(Ink, ALineOnItsBoxIsTheBoxFilledThenEachGlyphCutToIt) {
    // Reaches from 9 rows above the baseline to 1 below; hook reaches 3 columns left of its
    // origin, wide spans 16 columns, and blank has no runs.
    const Ink tall =
        InkOf(-9, 0, {"#..#", ".##.", "#..#", "....", "####", "#...", "#...", "#...", "#...", "#.##", "..#."});
    const Ink hook = InkOf(-2, -3, {"#######", "......#", "#######"});
    const Ink wide = InkOf(0, 0, {"################"});
    const Ink blank;
    struct Case {
        const char* name;
        int width, height;
        Rect box;
        int baseline;
        std::vector<PlacedInk> glyphs;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"inside, overhanging above, below and right", 16, 16, {2, 3, 13, 10}, 9, {{&tall, 2}, {&hook, 6}, {&tall, 10}}},
        {"overhanging left", 16, 16, {2, 3, 13, 12}, 9, {{&hook, 2}, {&blank, 5}, {&tall, 6}}},
        {"cut by the bitmap", 16, 16, {-5, -4, 20, 9}, 5, {{&tall, -6}, {&hook, 4}, {&wide, 9}}},
        {"across the words of a row", 140, 6, {1, 0, 139, 6}, 4,
         {{&wide, 40}, {&wide, 49}, {&hook, 62}, {&tall, 63}, {&wide, 111}, {&wide, 127}}},
        {"nothing but blanks", 16, 16, {0, 0, 9, 9}, 5, {{&blank, 0}, {&blank, 3}}},
        {"no glyphs", 16, 16, {1, 1, 4, 4}, 3, {}},
        {"an empty box", 16, 16, {5, 5, 5, 12}, 9, {{&tall, 5}}},
        {"far away", 16, 16, {INT_MAX - 30, 2, INT_MAX, 12}, 9, {{&tall, INT_MAX - 30}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // expected follows the two-step definition: fill the box with brush, then draw each glyph
        // in pen clipped to the box.
        Surface expected(c.width, c.height), drawn(c.width, c.height);
        FillRect(expected.View(), c.box, kBrush);
        for (const PlacedInk& g : c.glyphs) {
            DrawInk(expected.View(), c.box, g.x, c.baseline, *g.ink, kPen);
        }
        // DrawInkOnPaper must accept every case here and then match the two-step result pixel for
        // pixel.
        EXPECT_TRUE(DrawInkOnPaper(drawn.View(), c.box, c.baseline, c.glyphs.data(), c.glyphs.size(), kPen, kBrush));
        EXPECT_EQ(drawn.Art(), expected.Art());
        EXPECT_TRUE(drawn.GuardIntact());
    }
}

TEST(Ink, ALineItCannotGatherIsLeftUntouched) {
    const Ink tooWide = InkOf(0, 0, {"#................#"});
    const Ink dot = InkOf(0, 0, {"#"});
    Surface s(16, 16);
    const PlacedInk withWide[] = {{&dot, 1}, {&tooWide, 3}};
    // False is expected for a glyph too wide for row bits, for a box 5000 pixels wide and for one
    // 70 tall.
    EXPECT_FALSE(DrawInkOnPaper(s.View(), {0, 0, 16, 8}, 4, withWide, 2, kPen, kBrush));
    const PlacedInk dots[] = {{&dot, 1}};
    EXPECT_FALSE(DrawInkOnPaper(s.View(), {0, 0, 5000, 8}, 4, dots, 1, kPen, kBrush));
    EXPECT_FALSE(DrawInkOnPaper(s.View(), {0, 0, 8, 70}, 4, dots, 1, kPen, kBrush));
    // A false return must leave every pixel background, which the fallback in FastPaths relies on.
    EXPECT_EQ(s.PixelsOf(kBack).size(), std::size_t{256});
}

// Ink on ink of another colour: the later glyph's pixels win where they
// touch, the earlier one's stay elsewhere, as for two glyphs of one text.
TEST(Ink, LaterInkCoversOnlyItsOwnPixels) {
    const Ink bar = InkOf(0, 0, {"####"});
    const Ink dot = InkOf(0, 0, {"#"});
    Surface s(8, 1);
    DrawInk(s.View(), {0, 0, 8, 1}, 1, 0, bar, kRed);
    DrawInk(s.View(), {0, 0, 8, 1}, 3, 0, dot, kPen);
    // The bar covers x 1 to 4 in red; the dot at x 3 replaces only that pixel, so red stays at 1,
    // 2 and 4.
    EXPECT_EQ(s.Art(), ".rr#r...");
}

TEST(TextPlacement, BoxStandsAtTheTopLeftAndThePositionMovesPastIt) {
    struct Case {
        int x, y, width, height;
        Rect box;
        Point after;
    };
    // clang-format off
    const Case cases[] = {
        {82, 16, 97, 13, {82, 16, 179, 29}, {179, 16}},
        {-10, -4, 6, 13, {-10, -4, -4, 9}, {-4, -4}},
        {40, 7, 0, 0, {40, 7, 40, 7}, {40, 7}},
        {INT_MAX - 5, INT_MAX - 1, 60, 13, {INT_MAX - 5, INT_MAX - 1, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX - 1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ',' << c.y);
        // The box is expected to be [x, x + width) × [y, y + height), with sums that would pass
        // INT_MAX stopping there instead of wrapping, as the last case shows.
        const Rect box = TextBox(c.x, c.y, c.width, c.height);
        EXPECT_EQ((std::vector<int>{box.left, box.top, box.right, box.bottom}),
                  (std::vector<int>{c.box.left, c.box.top, c.box.right, c.box.bottom}));
        // The position after the text moves right by the width on the same row, saturating the
        // same way.
        const Point after = AfterText(c.x, c.y, c.width);
        EXPECT_EQ((std::pair{after.x, after.y}), (std::pair{c.after.x, c.after.y}));
    }
}

// ------------------------------------------- fast paths and their references

// Near a bitmap of 24 x 20 pixels most of the time, now and then thousands
// of pixels away, and now and then anywhere in the int range.
int Coordinate(std::mt19937& random) {
    // kind 0, 1 draw in 20, takes any int; kinds 1 to 3, 3 in 20, land within 3000 pixels; the
    // other 16 in 20 fall between -20 and 45.
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    if (kind == 0) return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random);
    if (kind <= 3) return std::uniform_int_distribution<int>(-3000, 3000)(random);
    return std::uniform_int_distribution<int>(-20, 45)(random);
}

// Inclusive at both ends, as uniform_int_distribution is.
int Near(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

// Glyph-like ink: a few rows of a few runs each; unless `narrow`, now and
// then wider than the 16 pixels that row bits hold.
Ink RandomInk(std::mt19937& random, bool narrow) {
    std::vector<InkRun> runs;
    // Rows start between 12 above and 2 below the origin, up to 12 of them, each with 0 to 3 runs,
    // so empty inks and empty rows both occur.
    const int top = Near(random, -12, 2);
    const int rows = Near(random, 0, 12);
    // Parses as (narrow || draw != 0) ? 5 : 14: when narrow is true no number is drawn here;
    // otherwise 1 draw in 5 allows runs up to 14 wide, which with a left of up to 8 reach column
    // 22, past what row bits hold.
    const int widest = narrow || Near(random, 0, 4) != 0 ? 5 : 14;
    for (int dy = top; dy < top + rows; ++dy) {
        for (int r = Near(random, 0, 3); r > 0; --r) {
            const int left = Near(random, -3, 8);
            // Runs in one row are placed independently and may overlap or repeat.
            runs.push_back({dy, left, left + Near(random, 1, widest)});
        }
    }
    return Ink(std::move(runs));
}

// One random figure, drawn by the fast rule or by its reference; the same
// random numbers give the same figure either way.
using Sweep = std::function<void(Bitmap, std::mt19937&, bool reference)>;

// Pairs a case name with its figure maker; the bool passed to draw selects the reference::
// function over the fast one.
struct FastAndReference {
    const char* name;
    Sweep draw;
};

// Every fast rule against its reference on random figures over bitmaps of
// many widths, many of the figures cut by the edges or lying far beyond
// them: every pixel must agree, and nothing outside the bitmap may change.
TEST(FastPaths, DrawWhatTheirReferencesDraw) {
    // clang-format off
    const FastAndReference cases[] = {
        {"fill", [](Bitmap b, std::mt19937& r, bool ref) {
             // Any edge may be anywhere, so boxes are often reversed, empty, huge or far away.
             const Rect box{Coordinate(r), Coordinate(r), Coordinate(r), Coordinate(r)};
             (ref ? reference::FillRect : FillRect)(b, box, kPen);
         }},
        {"thin line", [](Bitmap b, std::mt19937& r, bool ref) {
             // Widths -1, 0 and 1 cover every form of the thin line.
             const int x0 = Coordinate(r), y0 = Coordinate(r), x1 = Coordinate(r), y1 = Coordinate(r);
             (ref ? reference::DrawLine : DrawLine)(b, x0, y0, x1, y1, Near(r, -1, 1), kPen);
         }},
        {"wide line", [](Bitmap b, std::mt19937& r, bool ref) {
             const int x0 = Coordinate(r), y0 = Coordinate(r), x1 = Coordinate(r), y1 = Coordinate(r);
             // 1 draw in 10 picks a width up to INT_MAX, the rest 2 to 12.
             const int width = Near(r, 0, 9) == 0 ? Near(r, 2, INT_MAX) : Near(r, 2, 12);
             (ref ? reference::DrawLine : DrawLine)(b, x0, y0, x1, y1, width, kPen);
         }},
        {"ellipse", [](Bitmap b, std::mt19937& r, bool ref) {
             const int x1 = Coordinate(r), y1 = Coordinate(r), x2 = Coordinate(r), y2 = Coordinate(r);
             (ref ? reference::DrawEllipse : DrawEllipse)(b, x1, y1, x2, y2, kPen, kBrush);
         }},
        {"ink", [](Bitmap b, std::mt19937& r, bool ref) {
             const Ink ink = RandomInk(r, false);
             // 1 draw in 3 gives an unbounded clip; the rest lie around the bitmap and may be
             // reversed or empty.
             const Rect clip = Near(r, 0, 2) == 0 ? Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}
                                                  : Rect{Near(r, -5, 30), Near(r, -5, 25), Near(r, -5, 30), Near(r, -5, 25)};
             // 1 draw in 10 places the glyph anywhere in the int range.
             const int x = Near(r, 0, 9) == 0 ? Coordinate(r) : Near(r, -8, 30);
             (ref ? reference::DrawInk : DrawInk)(b, clip, x, Near(r, -5, 30), ink, kPen);
         }},
        {"ink on paper", [](Bitmap b, std::mt19937& r, bool ref) {
             // All inks are made before any address is taken, so the pointers stored in line stay
             // valid because inks no longer grows.
             std::vector<Ink> inks;
             // 9 inks in 10 are narrow; the rest may be too wide for row bits, which can make the
             // fast call refuse the line.
             for (int n = Near(r, 0, 8); n > 0; --n) inks.push_back(RandomInk(r, Near(r, 0, 9) != 0));
             std::vector<PlacedInk> line;
             // Origins start between -10 and 10 and advance 0 to 8 pixels per glyph, so
             // neighbouring glyphs often overlap.
             int pen = Near(r, -10, 10);
             for (const Ink& ink : inks) {
                 line.push_back({&ink, pen});
                 pen += Near(r, 0, 8);
             }
             // Left and top may exceed right and bottom, so some boxes are reversed or empty.
             const Rect box{Near(r, -10, 20), Near(r, -10, 15), Near(r, 0, 40), Near(r, 0, 30)};
             const int baseline = Near(r, -5, 30);
             // The fast result counts only when it accepts the line; when it refuses, the
             // reference draws the line instead, as a caller would.
             if (ref) {
                 reference::DrawInkOnPaper(b, box, baseline, line.data(), line.size(), kPen, kBrush);
             } else if (!DrawInkOnPaper(b, box, baseline, line.data(), line.size(), kPen, kBrush)) {
                 // Left to the caller, who draws it as the reference does.
                 reference::DrawInkOnPaper(b, box, baseline, line.data(), line.size(), kPen, kBrush);
             }
         }},
    };
    // clang-format on
    std::mt19937 random(23);
    for (const FastAndReference& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3000; ++i) {
            const int width = Near(random, 1, 40), height = Near(random, 1, 24);
            // figure saves the generator's state before the figure is drawn; discard(64) moves the
            // main stream on, so the next bitmap size is not taken from the very numbers this
            // figure starts with.
            const std::mt19937 figure = random;
            random.discard(64);
            Surface fast(width, height), plain(width, height);
            // Two copies of one state feed the fast and reference draws identical numbers, hence
            // identical figures.
            std::mt19937 forFast = figure, forReference = figure;
            c.draw(fast.View(), forFast, false);
            c.draw(plain.View(), forReference, true);
            // ASSERT ends the case at the first mismatch and reports the figure index and bitmap
            // size; with the fixed seed 23, the same figure recurs on every run.
            ASSERT_EQ(fast.Art(), plain.Art()) << "figure " << i << " on " << width << " x " << height;
            ASSERT_TRUE(fast.GuardIntact()) << "figure " << i;
        }
    }
}

}  // namespace
}  // namespace vantrel::pixels
