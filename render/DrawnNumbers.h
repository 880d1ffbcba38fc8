// What the plots have drawn since the window was last cleared, kept so that
// the window can say what lies under the pointer: every number box of the
// four columns as drawn, with its text and when it was drawn, each column's
// caption box the same way, and the coast segments drawn, thin or thick. Pure C++: the lookup is
// a question of boxes and distances, asked of nothing on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shared/Point.h"
#include "shared/Rect.h"

namespace vantrel::render {

enum class NumberColumn { Radians, Degrees, Difference, WaveHeight };
inline constexpr int NumberColumns = 4;

// One segment's numbers as the columns show them; a column not drawn since
// the window was cleared has none.
struct SegmentNumbers {
    int segment = 0;
    std::array<std::optional<std::string>, NumberColumns> texts;
    friend bool operator==(const SegmentNumbers&, const SegmentNumbers&) = default;
};

// A column's caption: it stands for its column, not for a segment.
struct ColumnCaption {
    NumberColumn column = NumberColumn::Radians;
    friend bool operator==(const ColumnCaption&, const ColumnCaption&) = default;
};

// What answers for a point: a segment's numbers or a caption.
using PointedAt = std::variant<SegmentNumbers, ColumnCaption>;

class DrawnNumbers {
public:
    // A number written in a column: it replaces what that column showed for
    // the segment, since a column paints over its own earlier boxes.
    void Number(NumberColumn column, int segment, const Rect& box, const std::string& text);
    // A column's caption written in the box; it replaces the one before.
    void Caption(NumberColumn column, const Rect& box);
    // A coast segment drawn as a line from `from` to `to`, in window pixels.
    void Coast(int segment, Point from, Point to);
    // The window was wiped: nothing is shown any more.
    void Clear();

    // What is under `at`: the number or caption box drawn last that
    // contains it, which is the one on top where boxes overlap; else the
    // nearest coast segment within CoastReach pixels of its line, the higher
    // segment where two are as near. Nothing where nothing drawn is there.
    std::optional<PointedAt> At(Point at) const;

    static constexpr double CoastReach = 3.0;

private:
    struct Box {
        Rect box;
        std::string text;
        std::uint64_t drawn = 0;  // later drawings have higher numbers
    };
    struct Line {
        Point from, to;
    };
    struct Segment {
        std::array<std::optional<Box>, NumberColumns> numbers;
        std::optional<Line> coast;
    };

    Segment& slot(int segment);
    SegmentNumbers numbersOf(int segment) const;

    std::vector<Segment> segments_;
    std::array<std::optional<Box>, NumberColumns> captions_;
    std::uint64_t drawings_ = 0;
};

// The tooltip's lines: "Segment N", then one "Column: text" line for each
// column shown, in the columns' order.
std::string SegmentNumbersText(const SegmentNumbers& numbers);
// The tooltip for what is pointed at: a segment's lines as above, or for a
// caption its column's name and "column" ("Degrees column").
std::string PointedAtText(const PointedAt& pointed);

}  // namespace vantrel::render
