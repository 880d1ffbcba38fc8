// Views of the main window's drawings in a recorder's record: one update's
// texts and coast, the needle's strokes, an edit box's texts.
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

}  // namespace vantrel::testing
