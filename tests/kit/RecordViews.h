// Views of the main window's drawings in a recorder's record: one update's
// texts and coast, the needle's strokes, an edit box's texts, and the
// handlers that started nested.
#pragma once

#include <QPoint>
#include <string>
#include <vector>

#include "Recorder.h"

namespace vantrel::testing {

// The 64 texts of the last complete update: 31 differences, "Difference",
// 31 heights, "Wave Height".
std::vector<Op> LastUpdateTexts(const std::vector<Op>& ops);
// The 31 coast segments (pen width 5) of the last update.
std::vector<Op> LastCoast(const std::vector<Op>& ops);

// A needle stroke: a move to the indicator's centre and the line from there.
struct Stroke {
    QPoint to;
    TColor pen = 0;
    int width = 0;
};
// Every needle stroke in order: each wind notification adds four erase
// strokes, then four drawing strokes.
std::vector<Stroke> NeedleStrokes(const std::vector<Op>& ops);
// The texts a given edit box was set to, in order.
std::vector<std::string> EditsOf(const std::vector<Op>& ops, const std::string& box);

// Counts, op by op, the handlers that start and those of them that start
// while a slider handler is still before its update's drawing, so run nested
// inside it. A slider handler starts by setting its first edit box, "Beach
// and Angles" by moving to the first coast point; an update draws its yellow
// differences first.
class HandlerStarts {
public:
    // Counts `op`; true when it starts a slider handler.
    bool See(const Op& op);
    long starts = 0, nested = 0;

private:
    bool beforeDrawing_ = false;
};

}  // namespace vantrel::testing
