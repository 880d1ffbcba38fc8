/*
 * Records number and caption boxes with a running draw count, and coast segments as lines, in
 * per-segment slots that grow on demand. At picks the containing box with the highest count, which
 * is the last drawn and so the one on top. Only when no box contains the point does it search the
 * coast lines for the nearest within CoastReach. Clear empties everything and restarts the count.
 */
#include "DrawnNumbers.h"

#include <algorithm>
#include <cmath>

namespace vantrel::render {
namespace {

// The box is half-open: {0,0,10,10} contains (9,9) but not (10,5).
bool contains(const Rect& r, Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// The distance from p to the line drawn from a to b, end points included.
double distanceToLine(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the fraction along the line of p's projection, clamped so points past an end measure to
    // that end; a zero-length line measures to a. For a=(0,0), b=(10,0), p=(15,3), t is 1.5,
    // clamped to 1, giving hypot(5,3), about 5.83.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

constexpr const char* ColumnNames[NumberColumns] = {"Radians", "Degrees", "Difference", "Wave height"};

}  // namespace

DrawnNumbers::Segment& DrawnNumbers::slot(int segment) {
    // Any non-negative index becomes valid; slots in between stay empty until drawn.
    if (static_cast<std::size_t>(segment) >= segments_.size()) segments_.resize(static_cast<std::size_t>(segment) + 1);
    return segments_[static_cast<std::size_t>(segment)];
}

void DrawnNumbers::Number(NumberColumn column, int segment, const Rect& box, const std::string& text) {
    if (segment < 0) return;
    // The pre-increment makes the first count 1, so every real box beats the 0 that At starts
    // from.
    slot(segment).numbers[static_cast<std::size_t>(column)] = Box{box, text, ++drawings_};
}

void DrawnNumbers::Caption(NumberColumn column, const Rect& box) {
    captions_[static_cast<std::size_t>(column)] = Box{box, {}, ++drawings_};
}

void DrawnNumbers::Coast(int segment, Point from, Point to) {
    if (segment < 0) return;
    slot(segment).coast = Line{from, to};
}

void DrawnNumbers::Clear() {
    segments_.clear();
    captions_ = {};
    drawings_ = 0;
}

SegmentNumbers DrawnNumbers::numbersOf(int segment) const {
    SegmentNumbers numbers{segment, {}};
    // Indexed without a check: At passes only indices below segments_.size().
    const Segment& s = segments_[static_cast<std::size_t>(segment)];
    for (std::size_t c = 0; c < s.numbers.size(); ++c)
        if (s.numbers[c]) numbers.texts[c] = s.numbers[c]->text;
    return numbers;
}

std::optional<PointedAt> DrawnNumbers::At(Point at) const {
    std::optional<PointedAt> onTop;
    std::uint64_t latest = 0;
    // The answer is built lazily, so numbersOf runs only when a box wins, not for every box
    // tested.
    const auto consider = [&](const std::optional<Box>& drawn, auto answer) {
        if (drawn && drawn->drawn > latest && contains(drawn->box, at)) {
            latest = drawn->drawn;
            onTop = answer();
        }
    };
    for (std::size_t i = 0; i < segments_.size(); ++i)
        for (const auto& number : segments_[i].numbers)
            consider(number, [&] { return PointedAt(numbersOf(static_cast<int>(i))); });
    for (std::size_t c = 0; c < captions_.size(); ++c)
        consider(captions_[c], [&] { return PointedAt(ColumnCaption{static_cast<NumberColumn>(c)}); });
    if (onTop) return onTop;

    int nearest = -1;
    // Starting at CoastReach and comparing with <= lets a line exactly 3 pixels away still count.
    double best = CoastReach;
    for (std::size_t i = 0; i < segments_.size(); ++i)
        if (const auto& line = segments_[i].coast) {
            const double d = distanceToLine(at, line->from, line->to);
            if (d <= best) {  // a later, higher segment as near takes it
                best = d;
                nearest = static_cast<int>(i);
            }
        }
    if (nearest >= 0) return PointedAt(numbersOf(nearest));
    return std::nullopt;
}

std::string SegmentNumbersText(const SegmentNumbers& numbers) {
    std::string text = "Segment " + std::to_string(numbers.segment);
    for (std::size_t c = 0; c < numbers.texts.size(); ++c)
        if (numbers.texts[c]) text += std::string("\n") + ColumnNames[c] + ": " + *numbers.texts[c];
    return text;
}

std::string PointedAtText(const PointedAt& pointed) {
    if (const auto* caption = std::get_if<ColumnCaption>(&pointed))
        return std::string(ColumnNames[static_cast<std::size_t>(caption->column)]) + " column";
    return SegmentNumbersText(std::get<SegmentNumbers>(pointed));
}

}  // namespace vantrel::render
