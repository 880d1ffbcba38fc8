/*
 * Implements the canvas operations that draw on the form's persistent image. Each drawing call
 * takes the same path: acquire the surface, drawing nothing and raising if it is refused; draw
 * within a ChildWindowClip over the operation's box; add the figure to the display list; report
 * the box to the screen updates; and, if a tracer exists, report the call to it. MoveTo only
 * records the position, and LineTo and TextOut then move it on.
 */
#include "Canvas.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "ChildWindowClip.h"
#include "platform/components/Exception.h"
#include "platform/system/FaultPoints.h"
#include "platform/glyphs/ImageBitmap.h"
#include "platform/pixels/PixelRules.h"
#include "platform/glyphs/TextPainter.h"
#include "Tracer.h"

namespace vantrel::platform {

TCanvas::TCanvas(QImage& surface, QWidget& screen, const TFont& font)
    : Font(font), surface_(surface), screen_(screen), texts_(std::make_unique<TextPainter>()), updates_(screen) {}

TCanvas::~TCanvas() = default;

namespace {

Rect Extent(const QImage& image) { return {0, 0, image.width(), image.height()}; }

}  // namespace

QImage& TCanvas::AcquireSurface() {
    // The fault point is checked before any pixel changes, so a refused operation leaves the
    // image, the figures and the screen untouched.
    if (surface_.isNull() || Refused(FaultPoint::DeviceContext))
        throw Exception("Error creating window device context");
    return surface_;
}

void TCanvas::Changed(Rect box) {
    // Only the surface's own pixels can change.
    updates_.Changed(
        {box.left, box.top, std::min(box.right, surface_.width()), std::min(box.bottom, surface_.height())});
}

void TCanvas::MoveTo(int x, int y) {
    position_ = {x, y};
    if (CanvasTracer* tracer = Tracer()) tracer->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
    QImage& image = AcquireSurface();
    const TPoint from = position_;
    // From (10,10) to (20,30) with width 3, the box is {7,7,24,34}; the +1 makes right and bottom
    // exclusive.
    const int reach = std::max(Pen.Width, 1);  // round ends stand out by half the width
    const Rect box{std::min(from.x, x) - reach, std::min(from.y, y) - reach, std::max(from.x, x) + reach + 1,
                   std::max(from.y, y) + reach + 1};
    {
        // The braces end the clip before the figure is recorded and the change reported.
        const ChildWindowClip clip(image, screen_, box);
        pixels::DrawLine(BitmapOf(image), from.x, from.y, x, y, Pen.Width, ToPixel(Pen.Color));
    }
    drawings_.Add(DrawnLine{from, {x, y}, Pen.Width, Pen.Color}, Extent(image));
    position_ = {x, y};
    Changed(box);
    if (CanvasTracer* tracer = Tracer()) tracer->LineTo(x, y, Pen.Color, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QImage& image = AcquireSurface();
    // Sorting the corners lets either diagonal describe the same ellipse.
    const Rect box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    {
        const ChildWindowClip clip(image, screen_, box);
        pixels::DrawEllipse(BitmapOf(image), x1, y1, x2, y2, ToPixel(Pen.Color), ToPixel(Brush.Color));
    }
    drawings_.Add(DrawnEllipse{{x1, y1, x2, y2}, Pen.Color, Brush.Color}, Extent(image));
    Changed(box);
    if (CanvasTracer* tracer = Tracer()) tracer->Ellipse(x1, y1, x2, y2, Pen.Color, Brush.Color);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
    QImage& image = AcquireSurface();
    const Rect box{x1, y1, x2, y2};
    {
        const ChildWindowClip clip(image, screen_, box);
        pixels::FillRect(BitmapOf(image), box, ToPixel(Brush.Color));
    }
    drawings_.Add(DrawnFill{box, Brush.Color}, Extent(image));
    Changed(box);
    if (CanvasTracer* tracer = Tracer()) tracer->FillRect(x1, y1, x2, y2, Brush.Color);
}

void TCanvas::EndText() { texts_->End(); }

// Uses the same layout as TextOut, so a measured width matches the drawn box.
int TCanvas::TextWidth(const std::string& text) const { return texts_->LayOut(Font, text).Width(); }

int TCanvas::TextHeight() const { return texts_->Height(Font); }

// Glyphs stay inside their opaque box, so a later text at the same place
// covers an earlier one completely.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    QImage& image = AcquireSurface();
    const TextLayout& laidOut = texts_->LayOut(Font, text);
    const Rect box = pixels::TextBox(x, y, laidOut.Width(), laidOut.Height());
    {
        const ChildWindowClip clip(image, screen_, box);
        texts_->DrawOnBox(image, laidOut, x, y, box, ToPixel(Brush.Color));
    }
    const GlyphCache& face = laidOut.Cache();
    // The figure keeps the baseline, which is the top plus the ascent, and the font's height as a
    // positive size.
    drawings_.Add(DrawnText{box, y + face.Ascent(), text, Brush.Color, face.Face().family().toStdString(),
                            std::abs(Font.Height), Font.Bold, face.Font().Color},
                  Extent(image));
    position_ = pixels::AfterText(x, y, laidOut.Width());
    Changed(box);
    if (CanvasTracer* tracer = Tracer()) tracer->Text(x, y, text, Brush.Color);
}

}  // namespace vantrel::platform
