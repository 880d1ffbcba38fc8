/*
 * Turns each traced canvas call and edit-box change into an Op and hands it to Add. With keep on,
 * Add appends the Op to ops and then calls onOp with the stored copy. With keep off, the Op goes
 * to onOp alone and ops stays as it was. Only filters whatever ops holds by kind and keeps the
 * recorded order.
 */
#include "Recorder.h"

#include <algorithm>
#include <iterator>

namespace vantrel::testing {

namespace {

// Fills only the kind and up to four coordinates. Colours, width and both strings keep Op's
// defaults of zero and empty, so each caller sets whatever else its operation carries.
Op make(Op::Kind kind, int x = 0, int y = 0, int x2 = 0, int y2 = 0) {
    Op op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

}  // namespace

Recorder::Recorder() = default;
Recorder::~Recorder() = default;

void Recorder::Add(Op op) {
    if (!keep) {
        if (onOp) onOp(op);
        return;
    }
    // onOp gets ops.back() rather than op, because op has been moved from by the push.
    ops.push_back(std::move(op));
    if (onOp) onOp(ops.back());
}

// Copies the matches, so later recording does not change the returned list.
std::vector<Op> Recorder::Only(Op::Kind kind) const {
    std::vector<Op> picked;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(picked), [kind](const Op& op) { return op.kind == kind; });
    return picked;
}

void Recorder::MoveTo(int x, int y) { Add(make(Op::MoveTo, x, y)); }
void Recorder::LineTo(int x, int y, TColor pen, int width) {
    Op op = make(Op::LineTo, x, y);
    op.pen = pen;
    op.width = width;
    Add(std::move(op));
}
void Recorder::Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) {
    Op op = make(Op::Ellipse, x1, y1, x2, y2);
    op.pen = pen;
    op.brush = brush;
    Add(std::move(op));
}
void Recorder::Text(int x, int y, const std::string& text, TColor brush) {
    Op op = make(Op::Text, x, y);
    op.brush = brush;
    op.text = text;
    Add(std::move(op));
}
void Recorder::FillRect(int x1, int y1, int x2, int y2, TColor brush) {
    Op op = make(Op::FillRect, x1, y1, x2, y2);
    op.brush = brush;
    Add(std::move(op));
}
void Recorder::Repaint() { Add(make(Op::Repaint)); }
void Recorder::EditText(const std::string& control, const std::string& text) {
    Op op = make(Op::Edit);
    op.name = control;
    op.text = text;
    Add(std::move(op));
}

}  // namespace vantrel::testing
