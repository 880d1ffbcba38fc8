// pixels/: the pixel rules of the drawing surface. Which pixels a fill, a
// line, an ellipse, a text box or a glyph's ink covers, as pure functions on
// a plain 32-bit bitmap with no toolkit types, so that the rules can be
// checked on tiny bitmaps and a canvas only has to hand over its pixels. The
// room includes nothing but the shared value types.
//
// Each rule comes twice. The function the canvas calls is the fast one: it
// finds each row's run by galloping, gathers ink as row bits and writes four
// pixels at a time. Beside it, under reference::, the same rule stated
// plainly, pixel by pixel from its definition: slow, and what the fast one
// must draw, pixel for pixel, wherever the tests put it.
#pragma once

#include "Bitmap.h"
#include "Ink.h"
#include "shared/Point.h"
#include "shared/Rect.h"

namespace vantrel::pixels {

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
void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush);

// Where text of the given extent stands with its top-left at (x,y):
// {x, y, x+textWidth, y+textHeight}. Sums beyond the int range saturate.
Rect TextBox(int x, int y, int textWidth, int textHeight);

// Where the current position goes after the text: {x + textWidth, y},
// saturating like TextBox.
Point AfterText(int x, int y, int textWidth);

namespace reference {

// Every pixel of the bitmap inside the rectangle, one at a time.
void FillRect(Bitmap target, Rect r, std::uint32_t value);
// A thin line step by step along the bitmap's major axis, each step's minor
// offset divided out afresh; a wide one by the exact distance test at every
// pixel of the bitmap.
void DrawLine(Bitmap target, int x0, int y0, int x1, int y1, int width, std::uint32_t value);
// The inside test and the test of the four neighbours at every pixel.
void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush);

}  // namespace reference

}  // namespace vantrel::pixels
