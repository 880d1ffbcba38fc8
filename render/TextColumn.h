// A column of numbers that is written anew on every update. A new text drawn
// over a longer old one would leave the old tail standing, so the column
// remembers the boxes it covered and paints the window colour over them
// before it writes again: the result reads as on a freshly cleared window.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Rect.h"

namespace vantrel::render {

// Writes the text with the canvas's current colours; the box it filled.
Rect WriteText(platform::TCanvas& canvas, int x, int y, const std::string& text);

class TextColumn {
public:
    // Paints silver over every box written since the previous erase.
    void Erase(platform::TCanvas& canvas);
    // Writes the text with the canvas's current colours and remembers its box,
    // which it returns.
    Rect Write(platform::TCanvas& canvas, int x, int y, const std::string& text);

private:
    std::vector<Rect> boxes_;
};

}  // namespace vantrel::render
