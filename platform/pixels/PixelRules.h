// The pixel rules of the drawing surface: which pixels a fill, a line, an
// ellipse or a text box covers. Pure functions on a plain 32-bit bitmap, with
// no toolkit types, so that the rules can be checked on tiny bitmaps and the
// canvas only has to hand over its pixel buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Point.h"
#include "Rect.h"

namespace vantrel::pixels {

// A view of 32-bit pixels, row-major; stride in pixels. Nothing is drawn
// outside [0,width)×[0,height). A null buffer or a non-positive size is an
// empty surface.
struct Bitmap {
    std::uint32_t* pixels;
    int width;
    int height;
    std::ptrdiff_t stride;
};


void FillRect(Bitmap target, Rect r, std::uint32_t value);

// Line from (x0,y0) to (x1,y1) in a pen of the given width.
//  width <= 1: a 1-pixel line that includes the start and leaves out the end
//    point; a zero-length line draws nothing. Exactly one pixel per step along
//    the major axis, max(|dx|,|dy|) pixels in all, each the pixel nearest to
//    the ideal line in its step, a tie going to the pixel nearer the start.
//    Drawing the same line again covers the same pixels.
//  width >= 2: a solid stroke with round ends: every pixel whose centre (x,y)
//    lies within width/2 of the segment, both end points included, decided in
//    exact integer arithmetic. A zero-length wide line draws the round dot.
void DrawLine(Bitmap target, int x0, int y0, int x1, int y1, int width, std::uint32_t value);

// Ellipse inscribed in the box (x1,y1,x2,y2), covering pixels with x in
// [x1,x2) and y in [y1,y2). With dx = 2px+1-(x1+x2), dy = 2py+1-(y1+y2),
// W = x2-x1, H = y2-y1, pixel (px,py) is inside iff dx²·H² + dy²·W² ≤ W²·H².
// Inside pixels with a 4-neighbour outside are drawn in `pen`, the others in
// `brush`. A reversed box is normalised; an empty box draws nothing.
void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen,
                 std::uint32_t brush);

// Where text of the given extent stands with its top-left at (x,y):
// {x, y, x+textWidth, y+textHeight}. Sums beyond the int range saturate.
Rect TextBox(int x, int y, int textWidth, int textHeight);

// Where the current position goes after the text: {x + textWidth, y},
// saturating like TextBox.
Point AfterText(int x, int y, int textWidth);

// One row of a glyph's ink: the pixels [left, right) of row dy, both counted
// from the glyph's origin, its pen position on the baseline.
struct InkRun {
    int dy;
    int left;
    int right;
};

// A glyph's ink: its runs and the box around them, both counted from the
// origin. Ink is all or nothing: a glyph drawn without antialiasing is its pen
// colour wherever it touches.
class Ink {
public:
    Ink() = default;
    explicit Ink(std::vector<InkRun> runs);
    const std::vector<InkRun>& Runs() const { return runs_; }
    // [left, right) x [top, bottom) around every run; empty without runs.
    Rect Bounds() const { return bounds_; }
    // Each row of the bounds as one bit per pixel, the left pixel lowest;
    // empty when the ink is wider than 16 pixels.
    const std::vector<std::uint16_t>& Rows() const { return rows_; }

private:
    std::vector<InkRun> runs_;
    Rect bounds_{0, 0, 0, 0};
    std::vector<std::uint16_t> rows_;
};

// Sets the pixels of the ink with its origin at (x, y), except those outside
// `clip` or the bitmap.
void DrawInk(Bitmap target, Rect clip, int x, int y, const Ink& ink, std::uint32_t value);

// A glyph of a line of text: its ink and the x of its origin.
struct PlacedInk {
    const Ink* ink;
    int x;
};

// A line of text on its opaque box: every pixel of the box (on the bitmap)
// becomes `ink` where a glyph, its origin on the row `baseline`, has ink, and
// `paper` elsewhere; nothing outside the box changes. That is FillRect of the
// box in `paper`, then DrawInk of each glyph cut to the box, in one pass that
// writes each pixel once. Returns false, having drawn nothing, for a glyph
// without row bits or a box wider than 4096 or taller than 64 pixels.
bool DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count, std::uint32_t ink,
                    std::uint32_t paper);

}  // namespace vantrel::pixels
