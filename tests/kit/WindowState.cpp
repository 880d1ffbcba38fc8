/*
 * Snapshots Form1's surface, its four edit-box texts, both slider positions, the global
 * ShoreModel, and the canvas's pen, brush and pen position. It then compares two such snapshots
 * field by field and fails at the first mismatch. Model doubles are compared byte for byte, so a
 * negative zero or a changed last bit counts as a difference. The surface is compared last,
 * through Compare and Describe.
 */
#include "WindowState.h"

#include <QTest>
#include <cstring>

#include "MainWindow.h"
#include "Pixels.h"
#include "app/Unit1.h"

namespace vantrel::testing {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// Bit for bit: a negative zero or a different last bit is drift too.
template <class Values>
bool sameBits(const Values& a, const Values& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

WindowState CaptureState() {
    const platform::TCanvas& canvas = *Form1->Canvas;
    // The brace list follows WindowState's field order. The boxes go in as wave height, largest
    // height, degrees, radians, followed by the wave and wind slider positions.
    return {Surface(),
            {text(Form1->EditBoxWaveHeight->Text()), text(Form1->EditBoxMaxAmp->Text()),
             text(Form1->EditBoxWindDirectionDegrees->Text()), text(Form1->EditBoxWindDirectionRadians->Text())},
            Form1->TrackBarWaveHeight->Position(),
            Form1->TrackBarWindDirection->Position(),
            ShoreModel,
            canvas.Pen,
            canvas.Brush,
            canvas.PenPos()};
}

void CompareStates(const WindowState& got, const WindowState& expected) {
    // QCOMPARE and QVERIFY return from this function when they fail, so no check after the first
    // failing one runs.
    QCOMPARE(got.boxes, expected.boxes);
    QCOMPARE(got.wave, expected.wave);
    QCOMPARE(got.wind, expected.wind);
    const TShoreModel &a = got.model, &b = expected.model;
    QVERIFY(a.CoastPoints == b.CoastPoints && a.Midpoints == b.Midpoints);
    QVERIFY(sameBits(a.SegmentAngleRad, b.SegmentAngleRad) && sameBits(a.SegmentAngleDeg, b.SegmentAngleDeg));
    QVERIFY(sameBits(a.WindDifference, b.WindDifference));
    QVERIFY(sameBits(a.ShoreWaveHeight, b.ShoreWaveHeight));
    QVERIFY(sameBits(a.MaxShoreWaveHeight, b.MaxShoreWaveHeight) && sameBits(a.PhaseTerm, b.PhaseTerm));
    QVERIFY(sameBits(a.SeaWaveHeight, b.SeaWaveHeight) && sameBits(a.WindDirectionDeg, b.WindDirectionDeg));
    QVERIFY(sameBits(a.WindAngle, b.WindAngle));
    QVERIFY(sameBits(a.PreviousWindAngle, b.PreviousWindAngle));
    // PlotOffsetY is an integer and takes a plain comparison.
    QCOMPARE(a.PlotOffsetY, b.PlotOffsetY);
    QCOMPARE(got.pen.Color, expected.pen.Color);
    QCOMPARE(got.pen.Width, expected.pen.Width);
    QCOMPARE(got.brush.Color, expected.brush.Color);
    QCOMPARE(got.position, expected.position);
    // The whole of got's surface is the area compared. Describe builds the failure message from
    // the same two images.
    const Difference d = Compare(got.surface, expected.surface, got.surface.rect());
    QVERIFY2(d.count == 0, qPrintable(Describe(d, got.surface, expected.surface)));
}

}  // namespace vantrel::testing
