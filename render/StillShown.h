// What a column's mend may erase: of the boxes the column wrote in its last
// update, only the pixels that still show them. A box's claim ends where the
// window was repainted since (the drawings were wiped, or that part of the
// surface was painted afresh) and wherever any later drawing outside the
// column painted over it; the column's own later boxes leave it whole, since
// the mend erases those too. Asked of the canvas's display list, which keeps
// every drawing since the last wipe that is not wholly covered.
#pragma once

#include <string>
#include <vector>

#include "shared/Colour.h"
#include "platform/canvas/DisplayList.h"
#include "shared/Rect.h"

namespace vantrel::render {

// A text as a column wrote it: where, what and on which brush.
struct WrittenText {
    Rect box;
    std::string text;
    Colour brush = 0;
};

// The rectangles that hold what still shows of the texts, box by box in the
// order written; a box that still shows whole is given as it was written.
std::vector<Rect> StillShown(const platform::DisplayList& drawings, const std::vector<WrittenText>& texts);

}  // namespace vantrel::render
