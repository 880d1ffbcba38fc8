// The window's drawing surface as the plots use it: a pen, a brush and a font
// whose settings persist between handlers, a current position, and four
// operations (move to, line to, ellipse, text). Drawings go into one
// persistent image of the client area; the screen shows that image.
#pragma once

#include <memory>
#include <string>

#include "ChangedBoxes.h"
#include "Colors.h"
#include "Font.h"
#include "Point.h"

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

// Observes every drawing operation and every program-set text, for scripted
// pictures and tests.
class CanvasTracer {
public:
    virtual ~CanvasTracer() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y, TColor pen, int width) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) = 0;
    virtual void Text(int x, int y, const std::string& text, TColor brush) = 0;
    virtual void FillRect(int x1, int y1, int x2, int y2, TColor brush) = 0;
    virtual void Repaint() = 0;
    virtual void EditText(const std::string& control, const std::string& text) = 0;
};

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

    // The surface behind every operation; raises "Error creating window
    // device context" when it cannot be had.
    QImage& Surface();
    // What draws every text on the surface, the labels' captions too.
    TextPainter& Texts() const { return *texts_; }
    // Ends the painter that texts keep open between calls; the form calls it
    // before it paints on the surface itself or replaces it.
    void EndText();

private:
    // Records that the box [left, right) x [top, bottom) has changed.
    void Changed(int left, int top, int right, int bottom);
    // Asks the screen to show everything changed since it was last asked.
    void SendChanges();
    class ScreenWatch;

    QImage& surface_;
    QWidget& screen_;
    TPoint position_;
    std::unique_ptr<TextPainter> texts_;
    // The changes are gathered and sent once, not with every operation: the
    // screen keeps what it is asked for as a region, and adding a box to a
    // region of dozens costs more than drawing a text.
    pixels::ChangedBoxes changes_;
    bool sendPosted_ = false;
    std::unique_ptr<ScreenWatch> watch_;
};

// Global observer of all canvases and edit boxes; null when nothing traces.
CanvasTracer* Tracer();
void SetTracer(CanvasTracer* tracer);

// Sends the screens every change drawn so far; the message loop does so
// itself, this makes it happen before the pending messages are handled.
void SendChangesToScreens();

// For tests: the next `operations` surface requests succeed, every later one
// fails as a lost device context would, until disarmed with a negative value.
void FailSurfaceAfter(int operations);

}  // namespace vantrel::platform
