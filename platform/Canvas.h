// The window's drawing surface as the plots use it: a pen, a brush and a font
// whose settings persist between handlers, a current position, and four
// operations (move to, line to, ellipse, text). Drawings go into one
// persistent image of the client area; the screen shows that image.
#pragma once

#include <memory>
#include <string>

#include "Colors.h"
#include "Font.h"

class QImage;
class QPainter;
class QWidget;

namespace vantrel::platform {

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TBrush {
    TColor Color = clSilver;
};

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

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
    // Ends the painter that texts keep open between calls; the form calls it
    // before it paints on the surface itself or replaces it.
    void EndText();

private:
    // Asks the screen to show the changed box [left, right) x [top, bottom).
    void Changed(int left, int top, int right, int bottom);
    class ScreenWatch;

    QImage& surface_;
    QWidget& screen_;
    TPoint position_;
    struct Fonts;
    // The faces and metrics of Font, made anew only when Font has changed.
    const Fonts& CurrentFonts() const;
    mutable std::unique_ptr<Fonts> fonts_;
    // Everything changed since the screen last painted, as one box. Asking
    // for that box each time keeps the screen's pending region one rectangle,
    // which it merges at once, where a region of hundreds of small boxes
    // costs more to build than the drawing itself.
    bool pending_ = false;
    int pendingLeft_ = 0, pendingTop_ = 0, pendingRight_ = 0, pendingBottom_ = 0;
    std::unique_ptr<ScreenWatch> watch_;
    // Texts come in runs of dozens; one painter for a run saves setting up
    // the paint engine and finding the font for every one of them.
    std::unique_ptr<QPainter> textPainter_;
};

// Global observer of all canvases and edit boxes; null when nothing traces.
CanvasTracer* Tracer();
void SetTracer(CanvasTracer* tracer);

// For tests: the next `operations` surface requests succeed, every later one
// fails as a lost device context would, until disarmed with a negative value.
void FailSurfaceAfter(int operations);

}  // namespace vantrel::platform
