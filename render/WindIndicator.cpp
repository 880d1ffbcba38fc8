#include "WindIndicator.h"

#include "Extended.h"
#include "NeedlePoints.h"
#include "PlotState.h"
#include "ShoreModel.h"
#include "WaveHeightPlot.h"

namespace vantrel::render {
namespace {

constexpr int CoreWidth = 3;
constexpr int DiscRadius = 6;
constexpr double FullTurnDegrees = 360;

Point centre() { return ShoreModel.WindCentre(); }

void stroke(platform::TCanvas& canvas, Point to) {
    const Point c = centre();
    canvas.MoveTo(c.x, c.y);
    canvas.LineTo(to.x, to.y);
}

// The needle's four strokes, each half at the full length with the width the
// canvas holds, then its core at CoreWidth; the back half's full stroke at 1.
void strokeNeedle(platform::TCanvas& canvas, const Needle& needle, platform::TColor front, platform::TColor back) {
    canvas.Pen.Color = front;
    stroke(canvas, needle.front);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, needle.frontCore);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = back;
    stroke(canvas, needle.back);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, needle.backCore);
}

}  // namespace

void WindDirectionChanged() {
    using namespace platform;
    TShoreModel& m = ShoreModel;
    PlotState& plot = MainPlot();
    const PlotControls& w = plot.Window;
    TCanvas& canvas = w.Canvas;

    const int d = w.TrackBarWindDirection.Position();
    m.WindDirectionDeg = d;
    w.EditBoxWindDirectionRadians.SetText(ShownNumber(ToDouble(DegToRad(d))));
    w.EditBoxWindDirectionDegrees.SetText(ShownNumber(d));
    m.WindAngle = ToDouble(DegToRad(FullTurnDegrees - d));

    // Erase: the first stroke keeps the width the canvas holds, which every
    // routine leaves at 1, so each erase stroke matches the one it covers.
    const Needle old = plot.Needle.At(m.PreviousWindAngle);
    strokeNeedle(canvas, old, clSilver, clSilver);

    const Needle now = plot.Needle.At(m.WindAngle);
    canvas.Pen.Width = 1;
    strokeNeedle(canvas, now, clRed, clBlack);

    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    const Point c = centre();
    canvas.Ellipse(c.x - DiscRadius, c.y - DiscRadius, c.x + DiscRadius, c.y + DiscRadius);

    m.PreviousWindAngle = m.WindAngle;
    UpdateWaveHeights();
}

}  // namespace vantrel::render
