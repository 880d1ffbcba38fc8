// Shared by the offscreen tests of the plots: the main window opened and closed
// as the program does it, scripted user actions, a recording canvas tracer,
// views of one update in that record, pixel access and the needle's reference.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Colors.h"

class TForm1;

namespace vantrel::rendertest {

using platform::TColor;

// The main window as the entry builds it: initialise, create Form1 from its
// stored layout, show it (FormShow initialises the coastline).
void OpenWindow();
// Destroys the window and returns the model to its program-start state.
void CloseWindow();
// A fresh run: close, then open again.
void ReopenWindow();

// Runs user actions in order, separated by blanks:
//   wave=N / wind=D   drag that slider to the position and release it
//   beach / clear     click "Beach and Angles" / "Clear"
void Drive(const QString& script);

// The persistent surface of the window's client area, and one pixel of it.
QImage Surface();
TColor PixelAt(int x, int y);
// What the screen shows of the window: the image the window system was last
// given, not a fresh rendering.
QImage OnScreen();
// Pixels where the screen differs from the surface, outside the child
// controls (which are windows of their own over the surface).
int ScreenDifferences();

// How many pixels of `area` differ between two surfaces; the first one found.
struct Difference {
    int count = 0;
    QPoint first;
};
Difference Compare(const QImage& a, const QImage& b, const QRect& area);
QString Describe(const Difference& d, const QImage& a, const QImage& b);

struct Op {
    enum Kind { MoveTo, LineTo, Ellipse, Text, FillRect, Repaint, Edit } kind = MoveTo;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    TColor pen = 0, brush = 0;
    int width = 0;
    std::string text;  // the text drawn, or the new text of an edit box
    std::string name;  // the edit box's name
};

// Records every canvas operation and edit-box text while it lives. onOp, when
// set, runs after each operation has been recorded (and drawn).
class Recorder : public platform::CanvasTracer {
public:
    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Op> ops;
    std::function<void(const Op&)> onOp;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, TColor pen, int width) override;
    void Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) override;
    void Text(int x, int y, const std::string& text, TColor brush) override;
    void FillRect(int x1, int y1, int x2, int y2, TColor brush) override;
    void Repaint() override;
    void EditText(const std::string& control, const std::string& text) override;

private:
    void Add(Op op);
    platform::CanvasTracer* previous_;
};

// The 64 texts of the last complete update: 31 differences, "Difference",
// 31 heights, "Wave Height".
std::vector<Op> LastUpdateTexts(const std::vector<Op>& ops);
// The 31 coast segments (pen width 5) of the last update.
std::vector<Op> LastCoast(const std::vector<Op>& ops);

// A needle stroke: a move to the indicator's centre and the line from there.
struct Stroke {
    QPoint to;
    TColor pen = 0;
    int width = 0;
};
// Every needle stroke in order: each wind notification adds four erase
// strokes, then four drawing strokes.
std::vector<Stroke> NeedleStrokes(const std::vector<Op>& ops);
// The texts a given edit box was set to, in order.
std::vector<std::string> EditsOf(const std::vector<Op>& ops, const std::string& box);

// The needle's four points for an angle in radians, computed apart from the
// program: MPFR, sine and cosine with 256 bits rounded to 64, each product and
// sum rounded to 64 bits, then truncated toward zero. Order: front 50, front
// 35, back 50, back 35.
struct Needle {
    QPoint front50, front35, back50, back35;
};
Needle ReferenceNeedle(double angle);
// The angle the needle of slider position D stands at: radians of 360 - D,
// with pi/180 and the product rounded to 64 bits, then stored as a double.
double ReferenceWindAngle(int degrees);

// The indicator's square, (40, 210) to (140, 310) inclusive.
inline const QRect IndicatorSquare(40, 210, 101, 101);

}  // namespace vantrel::rendertest
