#include "WindIndicator.h"

#include "Extended.h"
#include "PlotWindow.h"
#include "ShoreModel.h"
#include "WaveHeightPlot.h"

namespace vantrel::render {
namespace {

constexpr int CoreWidth = 3;
constexpr int DiscRadius = 6;
constexpr double FullTurnDegrees = 360;

Point centre() { return ShoreModel.Midpoints[WindCentreSlot]; }

Point needlePoint(double angle, int length, int towards) {
    const Point c = centre();
    const Extended dx = SinExt(angle) * static_cast<Extended>(length);
    const Extended dy = CosExt(angle) * static_cast<Extended>(length);
    return {Trunc(c.x + towards * dx), Trunc(c.y + towards * dy)};
}

void stroke(platform::TCanvas& canvas, Point to) {
    const Point c = centre();
    canvas.MoveTo(c.x, c.y);
    canvas.LineTo(to.x, to.y);
}

}  // namespace

// towards is ±1: multiplying by it is exact, so these are the sum and the difference.
Point FrontPoint(double angle, int length) { return needlePoint(angle, length, -1); }
Point BackPoint(double angle, int length) { return needlePoint(angle, length, +1); }

void WindDirectionChanged() {
    using namespace platform;
    TShoreModel& m = ShoreModel;
    TCanvas& canvas = *Window.Canvas;

    const int d = Window.TrackBarWindDirection->Position();
    m.WindDirectionDeg = d;
    Window.EditBoxWindDirectionRadians->SetText(ShownNumber(ToDouble(DegToRad(d))));
    Window.EditBoxWindDirectionDegrees->SetText(ShownNumber(d));
    m.WindAngle = ToDouble(DegToRad(FullTurnDegrees - d));

    // Erase: the first stroke keeps the width the canvas holds, which every
    // routine leaves at 1, so each erase stroke matches the one it covers.
    const double a = m.PreviousWindAngle;
    canvas.Pen.Color = clSilver;
    stroke(canvas, FrontPoint(a, NeedleLength));
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, FrontPoint(a, NeedleCoreLength));
    canvas.Pen.Width = 1;
    stroke(canvas, BackPoint(a, NeedleLength));
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, BackPoint(a, NeedleCoreLength));

    const double w = m.WindAngle;
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clRed;
    stroke(canvas, FrontPoint(w, NeedleLength));
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, FrontPoint(w, NeedleCoreLength));
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    stroke(canvas, BackPoint(w, NeedleLength));
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, BackPoint(w, NeedleCoreLength));

    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    const Point c = centre();
    canvas.Ellipse(c.x - DiscRadius, c.y - DiscRadius, c.x + DiscRadius, c.y + DiscRadius);

    m.PreviousWindAngle = m.WindAngle;
    UpdateWaveHeights();
}

}  // namespace vantrel::render
