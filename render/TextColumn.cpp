/*
 * Implements the column's erase-and-rewrite cycle. Write records each text's box, text and brush;
 * Erase fills silver over what StillShown reports as still showing, then forgets those texts.
 */
#include "TextColumn.h"

namespace vantrel::render {

void TextColumn::Erase(platform::TCanvas& canvas) {
    if (written_.empty()) return;
    const std::vector<Rect> shown = StillShown(canvas.Drawings(), written_);
    written_.clear();
    canvas.Brush.Color = platform::clSilver;
    for (const Rect& b : shown) canvas.FillRect(b.left, b.top, b.right, b.bottom);
}

Rect WriteText(platform::TCanvas& canvas, int x, int y, const std::string& text) {
    canvas.TextOut(x, y, text);
    // The box ends where the pen stands after TextOut and is one text height tall.
    return {x, y, canvas.PenPos().x, y + canvas.TextHeight()};
}

Rect TextColumn::Write(platform::TCanvas& canvas, int x, int y, const std::string& text) {
    const Colour brush = canvas.Brush.Color;
    const Rect box = WriteText(canvas, x, y, text);
    written_.push_back({box, text, brush});
    return box;
}

}  // namespace vantrel::render
