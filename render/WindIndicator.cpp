#include "WindIndicator.h"

#include <bit>
#include <cstdint>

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

// towards is ±1: multiplying by it is exact, so this is the sum or the difference.
Point tip(Extended sine, Extended cosine, int length, int towards) {
    const Point c = centre();
    const Extended dx = sine * static_cast<Extended>(length);
    const Extended dy = cosine * static_cast<Extended>(length);
    return {Trunc(c.x + towards * dx), Trunc(c.y + towards * dy)};
}

// The four tips of the needle at one angle, its sine and cosine found once.
struct Needle {
    Point front, frontCore, back, backCore;
};

Needle needleAt(double angle) {
    const Extended s = SinExt(angle), c = CosExt(angle);
    return {tip(s, c, NeedleLength, -1), tip(s, c, NeedleCoreLength, -1), tip(s, c, NeedleLength, +1),
            tip(s, c, NeedleCoreLength, +1)};
}

// The needle is erased at the angle it was drawn at, so the points found for
// drawing serve again for erasing instead of a second sine and cosine. They
// depend on the angle's bits and the centre alone.
struct DrawnNeedle {
    std::uint64_t angleBits = 0;
    Point centre;
    Needle points;
    bool known = false;
};
DrawnNeedle drawn;

Needle rememberedNeedleAt(double angle) {
    const auto bits = std::bit_cast<std::uint64_t>(angle);
    if (!drawn.known || drawn.angleBits != bits || !(drawn.centre == centre())) drawn = {bits, centre(), needleAt(angle), true};
    return drawn.points;
}

void stroke(platform::TCanvas& canvas, Point to) {
    const Point c = centre();
    canvas.MoveTo(c.x, c.y);
    canvas.LineTo(to.x, to.y);
}

}  // namespace

Point FrontPoint(double angle, int length) { return tip(SinExt(angle), CosExt(angle), length, -1); }
Point BackPoint(double angle, int length) { return tip(SinExt(angle), CosExt(angle), length, +1); }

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
    const Needle old = rememberedNeedleAt(m.PreviousWindAngle);
    canvas.Pen.Color = clSilver;
    stroke(canvas, old.front);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, old.frontCore);
    canvas.Pen.Width = 1;
    stroke(canvas, old.back);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, old.backCore);

    const Needle now = rememberedNeedleAt(m.WindAngle);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clRed;
    stroke(canvas, now.front);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, now.frontCore);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    stroke(canvas, now.back);
    canvas.Pen.Width = CoreWidth;
    stroke(canvas, now.backCore);

    canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    const Point c = centre();
    canvas.Ellipse(c.x - DiscRadius, c.y - DiscRadius, c.x + DiscRadius, c.y + DiscRadius);

    m.PreviousWindAngle = m.WindAngle;
    UpdateWaveHeights();
}

}  // namespace vantrel::render
