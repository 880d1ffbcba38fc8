// Helpers shared by the offscreen window tests: a watch that closes every
// error box and remembers what it showed, a canvas tracer that records the
// operations, and pixel access in the canvas's colours.
#pragma once

#include <QImage>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Colors.h"

namespace vantrel::testing {

// Error boxes are real modal message boxes. While a watch lives, a timer looks
// for the active modal box every few milliseconds (it fires inside the box's
// own loop), records it and presses OK, so no test can hang on a box.
class ErrorBoxWatch {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    ErrorBoxWatch();
    const std::vector<Box>& Boxes() const { return boxes_; }
    void Forget() { boxes_.clear(); }

private:
    void Look();
    QTimer timer_;
    std::vector<Box> boxes_;
};

struct TracedOp {
    std::string op;  // moveto, lineto, ellipse, text, fillrect, repaint, edit
    int x = 0, y = 0, x2 = 0, y2 = 0;
    platform::TColor pen = 0, brush = 0;
    int width = 0;
    std::string text;  // the text drawn, or the edit box's name for "edit"
    std::string value; // the edit box's new text
};

class RecordingTracer : public platform::CanvasTracer {
public:
    RecordingTracer() { platform::SetTracer(this); }
    ~RecordingTracer() override { platform::SetTracer(nullptr); }
    RecordingTracer(const RecordingTracer&) = delete;
    RecordingTracer& operator=(const RecordingTracer&) = delete;

    std::vector<TracedOp> ops;
    std::vector<TracedOp> Only(const std::string& op) const;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, platform::TColor pen, int width) override;
    void Ellipse(int x1, int y1, int x2, int y2, platform::TColor pen, platform::TColor brush) override;
    void Text(int x, int y, const std::string& text, platform::TColor brush) override;
    void FillRect(int x1, int y1, int x2, int y2, platform::TColor brush) override;
    void Repaint() override;
    void EditText(const std::string& control, const std::string& text) override;
};

// The pixel at (x, y) as a 0x00BBGGRR colour.
inline platform::TColor PixelAt(const QImage& image, int x, int y) { return platform::FromPixel(image.pixel(x, y)); }

// What the screen shows of a top-level window: the image the window system
// was last given, not a fresh rendering. Null until the window is exposed.
QImage OnScreen(QWidget& window);

// Pixels of `rect` (clipped to the image) whose colour is not one of `allowed`.
int PixelsOtherThan(const QImage& image, const QRect& rect, std::initializer_list<platform::TColor> allowed);
int PixelsOf(const QImage& image, const QRect& rect, platform::TColor colour);

}  // namespace vantrel::testing
