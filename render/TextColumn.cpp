#include "TextColumn.h"

namespace vantrel::render {

void TextColumn::Erase(platform::TCanvas& canvas) {
    if (boxes_.empty()) return;
    canvas.Brush.Color = platform::clSilver;
    for (const Rect& b : boxes_) canvas.FillRect(b.left, b.top, b.right, b.bottom);
    boxes_.clear();
}

Rect WriteText(platform::TCanvas& canvas, int x, int y, const std::string& text) {
    canvas.TextOut(x, y, text);
    return {x, y, canvas.PenPos().x, y + canvas.TextHeight()};
}

Rect TextColumn::Write(platform::TCanvas& canvas, int x, int y, const std::string& text) {
    boxes_.push_back(WriteText(canvas, x, y, text));
    return boxes_.back();
}

}  // namespace vantrel::render
