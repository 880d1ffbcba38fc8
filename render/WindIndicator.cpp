#include "WindIndicator.h"

#include "numerics/Extended.h"
#include "NeedlePoints.h"
#include "PlotState.h"
#include "model/ShoreModel.h"
#include "WaveHeightPlot.h"

namespace vantrel::render {
namespace {

using platform::TCanvas;
using platform::TColor;

constexpr int CoreWidth = 3;
constexpr int DiscRadius = 6;
constexpr double FullTurnDegrees = 360;

// The direction in the two edit boxes, in radians and in degrees.
void showDirection(const PlotControls& w, int degrees) {
    w.EditBoxWindDirectionRadians.SetText(ShownNumber(ToDouble(DegToRad(degrees))));
    w.EditBoxWindDirectionDegrees.SetText(ShownNumber(degrees));
}

void stroke(TCanvas& canvas, Point from, Point to) {
    canvas.MoveTo(from.x, from.y);
    canvas.LineTo(to.x, to.y);
}

// The needle's four strokes, each half at the full length with the width the
// canvas holds, then its core at CoreWidth; the back half's full stroke at 1.
void strokeNeedle(TCanvas& canvas, Point centre, const Needle& needle, TColor front, TColor back) {
    canvas.Pen.Color = front;
    stroke(canvas, centre, needle.front);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, centre, needle.frontCore);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = back;
    stroke(canvas, centre, needle.back);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, centre, needle.backCore);
}

// Erases the needle drawn at `previous`, draws the one at `angle` and the
// disc over the centre; leaves pen width 1, pen black and brush white.
void replaceNeedle(TCanvas& canvas, DrawnNeedle& drawn, Point centre, double previous, double angle) {
    using namespace platform;
    // Erase: the first stroke keeps the width the canvas holds, which every
    // routine leaves at 1, so each erase stroke matches the one it covers.
    strokeNeedle(canvas, centre, drawn.At(previous, centre), clSilver, clSilver);
    const Needle now = drawn.At(angle, centre);
    canvas.Pen.Width = 1;
    strokeNeedle(canvas, centre, now, clRed, clBlack);

    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    canvas.Ellipse(centre.x - DiscRadius, centre.y - DiscRadius, centre.x + DiscRadius, centre.y + DiscRadius);
}

}  // namespace

void WindDirectionChanged() {
    TShoreModel& m = ShoreModel;
    PlotState& plot = MainPlot();
    const PlotControls& w = plot.Window;

    const int d = w.TrackBarWindDirection.Position();
    m.WindDirectionDeg = d;
    showDirection(w, d);
    m.WindAngle = ToDouble(DegToRad(FullTurnDegrees - d));
    replaceNeedle(w.Canvas, plot.Needle, m.WindCentre(), m.PreviousWindAngle, m.WindAngle);
    m.PreviousWindAngle = m.WindAngle;
    UpdateWaveHeights();
}

}  // namespace vantrel::render
