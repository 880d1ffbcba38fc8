// canvas/: the window's drawing surface as the plots use it. A pen, a brush
// and a font whose settings persist between handlers, a current position, and
// four operations (move to, line to, ellipse, text). Drawings go into one
// persistent image of the client area, by the pixel rules and the text
// painter; what they change is sent to the screen that shows the image
// (ScreenUpdates.h), every operation is reported to the process's tracer
// (Tracer.h), and what is drawn is kept as figures (DisplayList.h). The room stands on glyphs/, pixels/, system/ and,
// for the framework's exception, components/.
#pragma once

#include <memory>
#include <string>

#include "platform/system/Colors.h"
#include "DisplayList.h"
#include "platform/system/Font.h"
#include "shared/Point.h"
#include "shared/Rect.h"
#include "ScreenUpdates.h"

class QImage;
class QWidget;

namespace vantrel::platform {

class TextPainter;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clSilver;
};

// The framework's name for the shared point type.
using TPoint = Point;

class TCanvas {
public:
    // surface: the image that holds the client area; screen: the widget that shows it.
    TCanvas(QImage& surface, QWidget& screen, const TFont& font);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    TPoint PenPos() const { return position_; }

    // LineTo, Ellipse, TextOut and FillRect raise "Error creating window
    // device context", having drawn nothing, where the surface cannot be had.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Ellipse(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text);
    // Fills [x1, x2) x [y1, y2) with the brush; the current position stays.
    void FillRect(int x1, int y1, int x2, int y2);
    int TextWidth(const std::string& text) const;
    // The height of the box TextOut fills: one line of the current font,
    // whatever the characters.
    int TextHeight() const;

    // What draws every text on the surface, the labels' captions too.
    TextPainter& Texts() const { return *texts_; }
    // Ends the painter that texts keep open between calls; the form calls it
    // before it paints on the surface itself or replaces it.
    void EndText();

    // What has been drawn since the drawings were last wiped; the form clears
    // it whenever it paints the surface afresh.
    const DisplayList& Drawings() const { return drawings_; }
    DisplayList& Drawings() { return drawings_; }

private:
    // Asks the system for the surface, as for a window's device context,
    // once for each operation that draws; raises where it is refused.
    QImage& AcquireSurface();
    // Records that the box has changed.
    void Changed(Rect box);

    QImage& surface_;
    QWidget& screen_;
    TPoint position_;
    std::unique_ptr<TextPainter> texts_;
    ScreenUpdates updates_;
    DisplayList drawings_;
};

}  // namespace vantrel::platform
