// The window on a coast other than the built-in one, given before it is
// shown: "Beach and Angles" and an update draw at that coast's own points and
// midpoints, the captions under its last segment's row, the colours from the
// update's own maximum, the needle where it always stands. Every expected
// place, number and colour is worked out by the independent reference.
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/kit/MainWindow.h"
#include "tests/kit/Recorder.h"
#include "tests/kit/RecordViews.h"
#include "tests/model/Reference.h"
#include "model/ShoreModel.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::platform;
using vantrel::testing::Op;
using vantrel::testing::PixelAt;
using vantrel::testing::Recorder;

namespace {

// Segments going up and left, and one beyond the window's left edge whose
// midpoint's x is a negative half sum, truncated toward zero.
const std::vector<Point> Coast = {{300, 420}, {240, 400}, {250, 330}, {190, 335}, {200, 210}, {140, 150}, {-161, 100}};
// Each expected window place is the reference point moved down by this many pixels. At adds it to
// every vertex and midpoint compared.
constexpr int OffsetY = 20;

// Gives the reference the same points that init gives the window, so the expected geometry comes
// from the coast actually shown.
std::vector<reference::Vertex> Vertices() {
    std::vector<reference::Vertex> v;
    for (const Point& p : Coast) v.push_back({p.x, p.y});
    return v;
}

// Turns a reference point into its expected window place, plus an offset. For example, vertex
// (300, 420) with no offset is (300, 440).
Point At(const reference::Vertex& v, int dx, int dy) { return {v.x + dx, v.y + OffsetY + dy}; }
// Reads an op's first corner, so ops and expectations compare as Points.
Point At(const Op& op) { return {op.x, op.y}; }

// Clicks through the button's Qt widget, so the click travels Qt's event path.
void ClickBeach() { QTest::mouseClick(Form1->ButtonPlotBeachAngles->Widget(), Qt::LeftButton); }

}  // namespace

class GivenCoastPlotTest : public QObject {
    Q_OBJECT

private slots:
    // The coast is set before the window opens, so the window is shown on it rather than on the
    // built-in coast.
    void init() {
        SetGivenCoast(Coast);
        testing::OpenWindow();
    }
    // The window closes before the coast is reset, so the next test's window starts from the
    // built-in coast.
    void cleanup() {
        testing::CloseWindow();
        ResetGivenCoast();
    }

    void beachAndAnglesDrawAtTheCoastsOwnPoints() {
        const reference::Geometry g = reference::CoastGeometry(Vertices());
        QCOMPARE(g.midpoints.back().x, -10);  // (140 - 161) / 2 = -10.5, truncated toward zero
        const int segments = static_cast<int>(g.midpoints.size());
        Recorder record;
        ClickBeach();
        const std::vector<Op>& ops = record.ops;
        // The ops are one MoveTo, a LineTo per segment, a midpoint ellipse per segment, a vertex
        // ellipse per point, and two columns of a text per segment plus a caption. Seven points
        // give six segments: 1 + 6 + 6 + 7 + 14 = 34.
        QCOMPARE(ops.size(), std::size_t(1 + segments + segments + (segments + 1) + 2 * (segments + 1)));
        std::size_t i = 0;
        QCOMPARE(ops[i].kind, Op::MoveTo);
        QCOMPARE(At(ops[i++]), At(Vertices()[0], 0, 0));
        // The j-th LineTo ends at vertex j, so the line runs through the points in the coast's
        // order.
        for (int j = 1; j <= segments; ++j, ++i) {
            QCOMPARE(ops[i].kind, Op::LineTo);
            QCOMPARE(At(ops[i]), At(Vertices()[j], 0, 0));
        }
        // Each midpoint marker spans from 2 pixels above and left of the midpoint to 2 below and
        // right.
        for (int j = 0; j < segments; ++j, ++i) {
            QCOMPARE(ops[i].kind, Op::Ellipse);
            QCOMPARE(At(ops[i]), At(g.midpoints[j], -2, -2));
            QCOMPARE((Point{ops[i].x2, ops[i].y2}), At(g.midpoints[j], 2, 2));
        }
        // Only the first corner of each vertex marker is checked, one pixel above and left of the
        // point.
        for (int j = 0; j <= segments; ++j, ++i) {
            QCOMPARE(ops[i].kind, Op::Ellipse);
            QCOMPARE(At(ops[i]), At(Vertices()[j], -1, -1));
        }
        // The radians column stands 20 pixels right of each midpoint in red, and the degrees
        // column 130 right in lime. Each row is 5 pixels above its midpoint.
        const struct {
            int dx;
            TColor brush;
            bool degrees;
            const char* caption;
        } columns[] = {{20, clRed, false, "Radians"}, {130, clLime, true, "Degrees"}};
        for (const auto& column : columns) {
            for (int j = 0; j < segments; ++j, ++i) {
                const reference::Direction d = g.directions[j];
                QCOMPARE(ops[i].kind, Op::Text);
                QCOMPARE(At(ops[i]), At(g.midpoints[j], column.dx, -5));
                QCOMPARE(ops[i].text, reference::NumberText(column.degrees ? d.degrees : d.radians));
                QCOMPARE(ops[i].brush, column.brush);
            }
            // Each column's caption follows its rows, 20 pixels below the last midpoint.
            QCOMPARE(ops[i].text, std::string(column.caption));
            QCOMPARE(At(ops[i]), At(g.midpoints.back(), column.dx, 20));
            ++i;
        }
        // The captions stand on the window, under the last row.
        QCOMPARE(PixelAt(g.midpoints.back().x + 20, g.midpoints.back().y + OffsetY + 20), clRed);
        // The last midpoint is (-10, 125), so the pixels read are (10, 165) and (120, 165).
        QCOMPARE(PixelAt(g.midpoints.back().x + 130, g.midpoints.back().y + OffsetY + 20), clLime);
    }

    void anUpdateDrawsTheCoastsOwnColumnsColoursAndNeedle() {
        const reference::Geometry g = reference::CoastGeometry(Vertices());
        const int segments = static_cast<int>(g.midpoints.size());
        // The sliders are driven to these positions, and the reference works from the same two
        // values.
        constexpr int Sea = 26, Wind = 200;
        std::vector<double> heights;
        std::vector<reference::SegmentTerms> terms;
        double max = +0.0;
        for (const reference::Direction& d : g.directions) {
            terms.push_back(reference::ComputeSegmentTerms(Wind, d.degrees));
            heights.push_back(reference::ShoreHeight(terms.back().cosine, Sea));
            // The negated comparison replaces max whenever it is not at least the height, so a NaN
            // height would also become the maximum.
            if (!(max >= heights.back())) max = heights.back();
        }
        // The truncated maximum tops the colour ramp, and each segment's colour comes from its own
        // truncated height against it.
        const auto top = static_cast<std::int32_t>(std::trunc(max));
        QVERIFY2(top >= 2, "the coast's own maximum sets a ramp with more than one colour");

        Recorder record;
        testing::Drive(QStringLiteral("wave=%1 wind=%2").arg(Sea).arg(Wind));
        const std::vector<Op> texts = testing::LastUpdateTexts(record.ops);
        const std::vector<Op> coast = testing::LastCoast(record.ops);
        // The texts are the differences, "Difference", the heights and "Wave Height". Six segments
        // give 2 * 6 + 2 = 14.
        QCOMPARE(int(texts.size()), 2 * segments + 2);
        QCOMPARE(int(coast.size()), segments);
        for (int j = 0; j < segments; ++j) {
            QCOMPARE(At(texts[j]), At(g.midpoints[j], 235, -5));
            QCOMPARE(texts[j].text, reference::NumberText(terms[j].difference));
            // The heights start at segments + 1 because the "Difference" caption sits between the
            // two columns.
            QCOMPARE(At(texts[segments + 1 + j]), At(g.midpoints[j], 345, -5));
            QCOMPARE(texts[segments + 1 + j].text, reference::NumberText(heights[j]));
            // The j-th coast stroke ends at vertex j + 1 and is coloured by segment j's height.
            QCOMPARE(At(coast[j]), At(Vertices()[j + 1], 0, 0));
            QCOMPARE(uint(coast[j].pen),
                     uint(reference::HeightColour(top, static_cast<std::int32_t>(std::trunc(heights[j])))));
        }
        QCOMPARE(texts[segments].text, std::string("Difference"));
        QCOMPARE(At(texts[segments]), At(g.midpoints.back(), 235, 20));
        QCOMPARE(texts.back().text, std::string("Wave Height"));
        QCOMPARE(At(texts.back()), At(g.midpoints.back(), 345, 20));
        QCOMPARE(Form1->EditBoxMaxAmp->Text(), reference::NumberText(max));

        // The needle keeps its centre whatever the coast: its strokes start at
        // (90, 260), the last red one at the wind's tip.
        const std::vector<testing::Stroke> needle = testing::NeedleStrokes(record.ops);
        QVERIFY(needle.size() >= 8);
        // A wind of 200 gives 160 degrees, turned into radians.
        const double angle = reference::DegreesToRadians(360.0 - Wind);
        const reference::Vertex tip = reference::NeedlePoint({90, 260}, angle, 50, -1);
        QCOMPARE(needle[needle.size() - 4].to, QPoint(tip.x, tip.y));
        QCOMPARE(needle[needle.size() - 4].pen, clRed);
    }
};

QTEST_MAIN(GivenCoastPlotTest)
#include "GivenCoastPlotTest.moc"
