/*
 * Picks the main window's drawings out of a recorder's op list by fixed signatures: op kind, pen
 * width, the needle centre (90, 260), the first coast point (60, 20) and edit-box names. lastOf
 * keeps the tail of a filtered list, which is the most recent update. HandlerStarts keeps state
 * between calls, so it must see the ops in record order.
 */
#include "RecordViews.h"

#include <functional>
#include <stdexcept>

#include "model/ShoreModel.h"

namespace vantrel::testing {

namespace {

std::vector<Op> lastOf(const std::vector<Op>& ops, std::size_t count, const std::function<bool(const Op&)>& keep) {
    std::vector<Op> found;
    for (const Op& op : ops)
        if (keep(op)) found.push_back(op);
    // Fewer matches than one update needs means no complete update was recorded, so it throws
    // instead of returning a partial view.
    if (found.size() < count) throw std::logic_error("the record holds no complete update");
    // The last `count` matches in record order: 70 matches with a count of 64 give matches 7 to
    // 70.
    return {found.end() - static_cast<std::ptrdiff_t>(count), found.end()};
}

}  // namespace

std::vector<Op> LastUpdateTexts(const std::vector<Op>& ops) {
    // Two texts per segment plus the two captions: 31 segments give 64.
    return lastOf(ops, 2 * static_cast<std::size_t>(ShoreModel.SegmentCount()) + 2,
                  [](const Op& op) { return op.kind == Op::Text; });
}

std::vector<Op> LastCoast(const std::vector<Op>& ops) {
    return lastOf(ops, static_cast<std::size_t>(ShoreModel.SegmentCount()),
                  [](const Op& op) { return op.kind == Op::LineTo && op.width == 5; });
}

std::vector<Stroke> NeedleStrokes(const std::vector<Op>& ops) {
    std::vector<Stroke> strokes;
    // A MoveTo to the centre followed at once by a LineTo makes one stroke; i + 1 < size keeps the
    // lookahead in range.
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == Op::MoveTo && ops[i].x == 90 && ops[i].y == 260 && ops[i + 1].kind == Op::LineTo)
            strokes.push_back({QPoint(ops[i + 1].x, ops[i + 1].y), ops[i + 1].pen, ops[i + 1].width});
    return strokes;
}

std::vector<std::string> EditsOf(const std::vector<Op>& ops, const std::string& box) {
    std::vector<std::string> texts;
    for (const Op& op : ops)
        if (op.kind == Op::Edit && op.name == box) texts.push_back(op.text);
    return texts;
}

bool HandlerStarts::See(const Op& op) {
    const bool sliderStart =
        op.kind == Op::Edit && (op.name == "EditBoxWindDirectionRadians" || op.name == "EditBoxWaveHeight");
    const bool beachStart = op.kind == Op::MoveTo && op.x == 60 && op.y == 20;
    if (sliderStart || beachStart) {
        ++starts;
        // A start seen while a slider handler has not yet begun drawing counts as nested.
        if (beforeDrawing_) ++nested;
    }
    // Set after the counting above, so a slider start never counts itself as nested.
    if (sliderStart) beforeDrawing_ = true;
    // A yellow-brush text marks the start of the update's drawing, which closes the span in which
    // starts count as nested.
    if (op.kind == Op::Text && op.brush == platform::clYellow) beforeDrawing_ = false;
    return sliderStart;
}

}  // namespace vantrel::testing
