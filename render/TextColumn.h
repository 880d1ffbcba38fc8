// A column of numbers that is written anew on every update. A new text drawn
// over a longer old one would leave the old tail standing, so the column
// remembers the texts it wrote and, before it writes again, paints the window
// colour over what of them still shows (StillShown.h): the result reads as on
// a freshly cleared window, and nothing drawn since over them is lost.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "shared/Rect.h"
#include "StillShown.h"

namespace vantrel::render {

// Writes the text with the canvas's current colours; the box it filled.
Rect WriteText(platform::TCanvas& canvas, int x, int y, const std::string& text);

class TextColumn {
public:
    // Paints silver over what still shows of the texts written since the
    // previous erase.
    void Erase(platform::TCanvas& canvas);
    // Writes the text with the canvas's current colours and remembers it;
    // the box it filled.
    Rect Write(platform::TCanvas& canvas, int x, int y, const std::string& text);

private:
    std::vector<WrittenText> written_;
};

}  // namespace vantrel::render
