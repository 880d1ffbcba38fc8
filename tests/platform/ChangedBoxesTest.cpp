// The boxes a canvas sends its screen: together they hold every change,
// nearby changes share a box, distant ones keep their own, and the list stays
// short however many changes come.
#include "platform/canvas/ChangedBoxes.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace vantrel::platform {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Held(const ChangedBoxes& boxes, const Rect& change) {
    for (const Rect& b : boxes)
        if (Inside(change, b)) return true;
    return false;
}

long long AreaOf(const Rect& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

TEST(ChangedBoxes, EveryChangeStaysHeldAndTheListStaysShort) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> at(0, 780), size(1, 120);
    ChangedBoxes boxes;
    std::vector<Rect> changes;
    for (int i = 0; i < 500; ++i) {
        const int x = at(random), y = at(random);
        changes.push_back({x, y, x + size(random), y + size(random)});
        boxes.Add(changes.back());
        ASSERT_LE(boxes.size(), ChangedBoxes::MaxBoxes);
    }
    for (const Rect& c : changes) EXPECT_TRUE(Held(boxes, c)) << c.left << ',' << c.top;
}

TEST(ChangedBoxes, NearbyChangesShareABoxAndDistantOnesDoNot) {
    ChangedBoxes boxes;
    // A column of number texts, 12 rows high and 19 apart: they join, as
    // each adds less than a box's cost in pixels.
    for (int row = 0; row < 4; ++row) boxes.Add({300 + 7 * row, 16 + 19 * row, 390 + 7 * row, 28 + 19 * row});
    ASSERT_EQ(boxes.size(), std::size_t{1});
    EXPECT_EQ(AreaOf(*boxes.begin()), (411 - 300) * (85 - 16));
    // The needle, far away: a box of its own.
    boxes.Add({40, 210, 141, 311});
    EXPECT_EQ(boxes.size(), std::size_t{2});
    // A text written into a box already held changes nothing.
    boxes.Add({310, 40, 330, 50});
    EXPECT_EQ(boxes.size(), std::size_t{2});
    EXPECT_EQ(AreaOf(*boxes.begin()), (411 - 300) * (85 - 16));
}

TEST(ChangedBoxes, EmptyChangesAndPixelsBeforeZeroAreNothing) {
    ChangedBoxes boxes;
    boxes.Add({5, 5, 5, 9});
    boxes.Add({9, 9, 3, 3});
    boxes.Add({-20, -20, -1, 4});
    boxes.Add({INT_MIN, 7, 0, INT_MAX});
    EXPECT_EQ(boxes.size(), std::size_t{0});
    boxes.Add({INT_MIN, INT_MIN, 10, 20});
    ASSERT_EQ(boxes.size(), std::size_t{1});
    const Rect b = *boxes.begin();
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{0, 0, 10, 20}));
    boxes.Add({INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX});  // far corner: no overflow in the cost
    EXPECT_EQ(boxes.size(), std::size_t{2});
    boxes.Clear();
    EXPECT_EQ(boxes.size(), std::size_t{0});
}

}  // namespace
}  // namespace vantrel::platform
