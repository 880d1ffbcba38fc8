/*
 * Draws the wave-height plot from the current model. UpdateWaveHeights first handles pending
 * messages, then steps the wave response segment by segment. It erases and rewrites the difference
 * column, sets the maximum-amplitude box, redraws the coast thick in ramp colours, and erases and
 * rewrites the height column. Each piece is recorded in the plot's Drawn register.
 * WaveHeightChanged stores the slider's position in the model before starting this pass.
 */
#include "WaveHeightPlot.h"

#include "platform/forms/Application.h"
#include "numerics/Extended.h"
#include "model/HeightToColour.h"
#include "PlotState.h"
#include "model/ShoreModel.h"
#include "TextColumn.h"

namespace vantrel::render {
namespace {

constexpr int DifferenceColumnX = 235, HeightColumnX = 345;  // right of each midpoint
constexpr int RowAbove = 5;
constexpr int HeadingBelow = 20;
constexpr int CoastWidth = 5;

}  // namespace

void UpdateWaveHeights() {
    using namespace platform;
    Application->ProcessMessages();

    TShoreModel& m = ShoreModel;
    PlotState& plot = MainPlot();
    TCanvas& canvas = plot.Window.Canvas;
    TextColumn& differences = plot.Differences;
    TextColumn& heights = plot.Heights;
    const int off = m.PlotOffsetY;
    const auto& M = m.Midpoints;
    const auto& P = m.CoastPoints;
    // There must be at least one segment, since M[segments - 1] is read.
    const int segments = m.SegmentCount();
    const Point last = M[segments - 1];  // the headings stand under the last segment's row

    // The inputs are read only now, after any nested handler has stored its own.
    WaveResponseSteps response(m, m.Inputs(), m);
    // The old texts are erased before any new one is written. If the erase came after the writes,
    // written_ would hold the new texts as well, and they would be painted over too.
    differences.Erase(canvas);
    for (int i = 0; i < segments; ++i) {
        // Each segment's difference is computed just before it is shown, and its height step
        // follows.
        response.Difference(i);
        canvas.Pen.Color = clRed;
        canvas.Brush.Color = clYellow;
        const std::string difference = ShownNumber(m.WindDifference[i]);
        plot.Drawn.Number(NumberColumn::Difference, i,
                          differences.Write(canvas, M[i].x + DifferenceColumnX, M[i].y + off - RowAbove, difference),
                          difference);
        response.Height(i);
    }
    plot.Drawn.Caption(NumberColumn::Difference, differences.Write(canvas, last.x + DifferenceColumnX,
                                                                   last.y + off + HeadingBelow, "Difference"));

    plot.Window.EditBoxMaxAmp.SetText(ShownNumber(m.MaxShoreWaveHeight));

    canvas.Pen.Width = CoastWidth;
    for (int j = 0; j < segments; ++j) {
        canvas.MoveTo(P[j].x, P[j].y + off);
        // Both heights are truncated to integers before the ramp picks the segment's colour.
        canvas.Pen.Color = HeightToColour(Trunc(m.MaxShoreWaveHeight), Trunc(m.ShoreWaveHeight[j]));
        // P holds one more point than there are segments: segment j runs from P[j] to P[j + 1].
        canvas.LineTo(P[j + 1].x, P[j + 1].y + off);
        plot.Drawn.Coast(j, {P[j].x, P[j].y + off}, {P[j + 1].x, P[j + 1].y + off});
    }
    // The width goes back to 1, which the wind needle's erase relies on.
    canvas.Pen.Width = 1;

    // The heights are erased only after the new coast is drawn, so the coast strokes that cross
    // the old height texts are kept out of the erase.
    heights.Erase(canvas);
    for (int k = 0; k < segments; ++k) {
        canvas.Pen.Color = clRed;
        canvas.Brush.Color = clAqua;
        const std::string height = ShownNumber(m.ShoreWaveHeight[k]);
        plot.Drawn.Number(NumberColumn::WaveHeight, k,
                          heights.Write(canvas, M[k].x + HeightColumnX, M[k].y + off - RowAbove, height), height);
    }
    plot.Drawn.Caption(NumberColumn::WaveHeight,
                       heights.Write(canvas, last.x + HeightColumnX, last.y + off + HeadingBelow, "Wave Height"));
}

void WaveHeightChanged() {
    const PlotControls& w = MainPlot().Window;
    // The position is stored in the model before the update reads the inputs.
    ShoreModel.SeaWaveHeight = w.TrackBarWaveHeight.Position();
    w.EditBoxWaveHeight.SetText(ShownNumber(ShoreModel.SeaWaveHeight));
    UpdateWaveHeights();
}

}  // namespace vantrel::render
