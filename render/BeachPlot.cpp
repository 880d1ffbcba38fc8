/*
 * Draws the coast as a polyline, then red markers on the segment midpoints and white dots on the
 * vertices. It then writes the radians and degrees columns beside each midpoint, with a caption
 * under the last row, all shifted down by the model's PlotOffsetY. Each coast line, number and
 * caption is recorded in the plot's DrawnNumbers as it is drawn, so pointer lookups later find
 * exactly what is on the canvas.
 */
#include "BeachPlot.h"

#include "PlotState.h"
#include "model/ShoreModel.h"
#include "TextColumn.h"

namespace vantrel::render {
namespace {

constexpr int RadiansColumnX = 20, DegreesColumnX = 130;  // right of each midpoint
constexpr int RowAbove = 5;                               // text top above the midpoint
constexpr int CaptionBelow = 20;                          // caption top below the last midpoint
constexpr int SegmentMarkerRadius = 2, VertexMarkerRadius = 1;

// Writes a segment's number in its column and notes the box it covers.
void write(platform::TCanvas& canvas, DrawnNumbers& drawn, NumberColumn column, int segment, Point at,
           const std::string& text) {
    drawn.Number(column, segment, WriteText(canvas, at.x, at.y, text), text);
}

}  // namespace

void PlotBeachAndAngles() {
    using namespace platform;
    const TShoreModel& m = ShoreModel;
    PlotState& plot = MainPlot();
    TCanvas& canvas = plot.Window.Canvas;
    DrawnNumbers& drawn = plot.Drawn;
    const int off = m.PlotOffsetY;
    const auto& P = m.CoastPoints;
    const auto& M = m.Midpoints;
    const int segments = m.SegmentCount(), points = m.PointCount();

    canvas.Pen.Color = clBlack;
    // P[0] and M[segments - 1] are read without a check, so the model must have at least one point
    // and one segment.
    canvas.MoveTo(P[0].x, P[0].y + off);
    for (int j = 1; j < points; ++j) {
        canvas.LineTo(P[j].x, P[j].y + off);
        // The line ending at point j is segment j - 1, since segment j - 1 runs from point j - 1
        // to point j.
        drawn.Coast(j - 1, {P[j - 1].x, P[j - 1].y + off}, {P[j].x, P[j].y + off});
    }

    for (int j = 0; j < segments; ++j) {
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clRed;
        constexpr int r = SegmentMarkerRadius;
        canvas.Ellipse(M[j].x - r, M[j].y + off - r, M[j].x + r, M[j].y + off + r);
    }
    // The vertex dots are drawn after the segment markers, so where the two overlap the white dot
    // stays on top.
    for (int j = 0; j < points; ++j) {
        canvas.Pen.Color = clWhite;
        canvas.Brush.Color = clWhite;
        constexpr int r = VertexMarkerRadius;
        canvas.Ellipse(P[j].x - r, P[j].y + off - r, P[j].x + r, P[j].y + off + r);
    }

    for (int j = 0; j < segments; ++j) {
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clRed;
        // The text top sits RowAbove pixels above the midpoint: for a midpoint at y 100 with an
        // offset of 30, the row starts at 125 and 20 pixels to the right of it.
        write(canvas, drawn, NumberColumn::Radians, j, {M[j].x + RadiansColumnX, M[j].y + off - RowAbove},
              ShownNumber(m.SegmentAngleRad[j]));
    }
    const Point last = M[segments - 1];  // the captions stand under the last segment's row
    drawn.Caption(NumberColumn::Radians,
                  WriteText(canvas, last.x + RadiansColumnX, last.y + off + CaptionBelow, "Radians"));

    for (int j = 0; j < segments; ++j) {
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clLime;
        write(canvas, drawn, NumberColumn::Degrees, j, {M[j].x + DegreesColumnX, M[j].y + off - RowAbove},
              ShownNumber(m.SegmentAngleDeg[j]));
    }
    drawn.Caption(NumberColumn::Degrees,
                  WriteText(canvas, last.x + DegreesColumnX, last.y + off + CaptionBelow, "Degrees"));
}

}  // namespace vantrel::render
