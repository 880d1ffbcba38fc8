// The display list's rule of which drawing replaces which. The table is
// written by hand from the pixel rules; the sweep holds the list against the
// naive list that keeps everything, both drawn by the pixel rules on a tiny
// bitmap: whatever the list drops must leave the same picture.
#include "platform/canvas/DisplayList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/pixels/PixelRules.h"

namespace vantrel::platform {
namespace {

// Builders for the covering table: every pen, brush and colour is 0, so only the geometry decides
// a case, and a text always holds the one character "x" with fixed remaining fields.
DrawnLine line(int x0, int y0, int x1, int y1, int width) { return {{x0, y0}, {x1, y1}, width, 0}; }
DrawnEllipse ellipse(int x1, int y1, int x2, int y2) { return {{x1, y1, x2, y2}, 0, 0}; }
DrawnFill fill(int l, int t, int r, int b) { return {{l, t, r, b}, 0}; }
DrawnText text(int l, int t, int r, int b) { return {{l, t, r, b}, t + 2, "x", 0, "Sans", 4, false, 0}; }

// Covers(later, earlier) asks whether the later drawing repaints every pixel of the earlier one.
// Widths 0 and 1 give the same thin line, and an ellipse's box may come corner-swapped. A text
// fills its box, so it hides a fill of that box or a shorter text there. A thin line drawn from
// its other end may step through other pixels.
TEST(DisplayList, ALaterDrawingCoversAnEarlierOneOnlyWhereItPaintsEveryPixel) {
    // Each row gives the later drawing, then the earlier one it may hide, then the expected
    // answer.
    struct Case {
        const char* name;
        Drawing later, earlier;
        bool covers;
    };
    // clang-format off
    const Case cases[] = {
        {"the same line", line(1, 2, 8, 5, 1), line(1, 2, 8, 5, 1), true},
        {"widths 0 and 1 both draw the thin line", line(1, 2, 8, 5, 0), line(1, 2, 8, 5, 1), true},
        {"a wider pen is another figure", line(1, 2, 8, 5, 3), line(1, 2, 8, 5, 1), false},
        {"a thin line reversed may step differently", line(8, 5, 1, 2, 1), line(1, 2, 8, 5, 1), false},
        {"another end", line(1, 2, 8, 6, 1), line(1, 2, 8, 5, 1), false},
        {"the same ellipse", ellipse(1, 1, 7, 5), ellipse(1, 1, 7, 5), true},
        {"an ellipse in the reversed box", ellipse(7, 5, 1, 1), ellipse(1, 1, 7, 5), true},
        {"a bigger ellipse is not the same ring", ellipse(1, 1, 8, 5), ellipse(1, 1, 7, 5), false},
        {"a text over the column fill it replaces", text(2, 3, 9, 8), fill(2, 3, 9, 8), true},
        {"a fill over a text", fill(2, 3, 9, 8), text(2, 3, 9, 8), true},
        {"a longer text at the same place", text(2, 3, 12, 8), text(2, 3, 9, 8), true},
        {"a shorter text leaves the end of the earlier one", text(2, 3, 8, 8), text(2, 3, 9, 8), false},
        {"a box starting elsewhere", fill(1, 3, 12, 8), text(2, 3, 9, 8), false},
        {"a box over a line is not the same geometry", fill(0, 0, 20, 20), line(1, 2, 8, 5, 1), false},
        {"a line never covers a box", line(2, 3, 9, 3, 1), fill(2, 3, 9, 4), false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(Covers(c.later, c.earlier), c.covers) << c.name;
}

// A tiny picture of a list of drawings, by the pixel rules; a text's glyphs
// are a pattern of its own inside its box.
constexpr int W = 12, H = 10;

// Draws the drawings in order onto a W by H grey (0xC0C0C0) bitmap with a row stride of W, so two
// lists compare equal when they leave the same pixels.
std::vector<std::uint32_t> picture(const std::vector<Drawing>& drawings) {
    std::vector<std::uint32_t> pixels(W * H, 0xC0C0C0);
    const pixels::Bitmap bitmap{pixels.data(), W, H, W};
    for (const Drawing& d : drawings) {
        if (const auto* l = std::get_if<DrawnLine>(&d))
            pixels::DrawLine(bitmap, l->from.x, l->from.y, l->to.x, l->to.y, l->width, l->pen);
        else if (const auto* e = std::get_if<DrawnEllipse>(&d))
            pixels::DrawEllipse(bitmap, e->box.left, e->box.top, e->box.right, e->box.bottom, e->pen, e->brush);
        else if (const auto* f = std::get_if<DrawnFill>(&d)) pixels::FillRect(bitmap, f->box, f->brush);
        else if (const auto* t = std::get_if<DrawnText>(&d)) {
            // The box is filled first, so every pixel of a text's box is painted, which lets a
            // later text or fill of that box hide all of it.
            pixels::FillRect(bitmap, t->box, t->brush);
            // The glyph loops are clamped because boxes may reach past the bitmap; the pattern
            // depends on the length, so at x=1, y=0 a two-letter text marks the pixel
            // ((1+0+2)%3==0) and a one-letter text does not.
            for (int y = std::max(t->box.top, 0); y < std::min(t->box.bottom, H); ++y)
                for (int x = std::max(t->box.left, 0); x < std::min(t->box.right, W); ++x)
                    if ((x + 2 * y + static_cast<int>(t->text.size())) % 3 == 0) pixels[y * W + x] = t->colour;
        }
    }
    return pixels;
}

// Each of 400 runs adds 40 random drawings and, after every Add, checks that the kept entries draw
// the same picture as everything added so far.
TEST(DisplayList, DropsOnlyWhatLeavesTheSamePicture) {
    std::mt19937 random(20261217);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Few places and colours, so that figures meet and repeat often.
    const auto x = [&] { return pick(W + 2) - 1; };
    const auto y = [&] { return pick(H + 2) - 1; };
    // One of six greys from 0x000000 to 0x505050, so equal colours repeat often.
    const auto colour = [&] { return static_cast<Colour>(0x101010u * static_cast<unsigned>(pick(6))); };
    std::size_t dropped = 0;
    for (int run = 0; run < 400; ++run) {
        std::vector<Drawing> everything;
        DisplayList list;
        for (int i = 0; i < 40; ++i) {
            Drawing d;
            switch (pick(4)) {
                case 0: d = DrawnLine{{x(), y()}, {x(), y()}, pick(4), colour()}; break;
                case 1: d = DrawnEllipse{{x(), y(), x(), y()}, colour(), colour()}; break;
                case 2: {
                    // Boxes start at 0, 3 or 6 and are 0 to 5 wide and 0 to 4 high, so they often
                    // coincide and may be empty.
                    const int l = pick(3) * 3, t = pick(3) * 3;
                    d = DrawnFill{{l, t, l + pick(6), t + pick(5)}, colour()};
                    break;
                }
                default: {
                    const int l = pick(3) * 3, t = pick(3) * 3;
                    d = DrawnText{{l, t, l + pick(6), t + pick(5)},
                                  t + 3,
                                  std::string(pick(3), 'a'),
                                  colour(),
                                  "Sans",
                                  4,
                                  false,
                                  colour()};
                }
            }
            everything.push_back(d);
            list.Add(d, {0, 0, W, H});
            // The kept list is rebuilt after each Add, so a wrong drop fails at the drawing that
            // caused it.
            std::vector<Drawing> kept;
            for (const DisplayList::Entry& e : list) kept.push_back(e.drawing);
            ASSERT_EQ(picture(kept), picture(everything)) << "run " << run << ", drawing " << i;
        }
        dropped += everything.size() - list.size();
    }
    // Over 16000 drawings more than 1000 must be dropped, or the sweep would pass without
    // exercising any replacement.
    EXPECT_GT(dropped, 1000u) << "the sweep hardly ever repeats a figure";
}

// After Clear the same line added again is the only entry, so nothing from before the wipe is kept
// or compared against.
TEST(DisplayList, AWipeForgetsEverything) {
    DisplayList list;
    list.Add(line(1, 1, 5, 5, 1), {0, 0, W, H});
    list.Add(text(0, 0, 4, 4), {0, 0, W, H});
    list.Clear();
    list.Add(line(1, 1, 5, 5, 1), {0, 0, W, H});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->drawing, Drawing(line(1, 1, 5, 5, 1)));
}

}  // namespace
}  // namespace vantrel::platform
