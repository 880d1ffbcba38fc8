// The wave-height plot on the real window: where its texts stand, that they
// show the model's numbers, the colours of the thick coast (traced and on the
// surface) and the canvas state an update leaves.
#include <QList>
#include <QTest>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "tests/kit/MainWindow.h"
#include "tests/kit/RecordViews.h"
#include "model/ShoreModel.h"
#include "tests/kit/ShownReference.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;
using platform::TColor;

namespace {

// Texts of one update by place: differences 0..30, the heading, heights 0..30, the heading.
constexpr int DifferenceHeading = BuiltInSegmentCount, FirstHeight = BuiltInSegmentCount + 1,
              HeightHeading = 2 * BuiltInSegmentCount + 1;

QList<uint> coastColours(std::initializer_list<std::pair<TColor, std::initializer_list<int>>> groups) {
    QList<uint> colours(BuiltInSegmentCount, 0xDEADBEEF);
    for (const auto& [colour, segments] : groups)
        for (int s : segments) colours[s] = colour;
    return colours;
}

// True when pixel (px, py) lies within half of the 5-pixel pen of segment j,
// round ends included: (2 * distance)^2 <= 25, in integers.
bool segmentCovers(int j, int px, int py) {
    const auto& P = ShoreModel.CoastPoints;
    const int off = ShoreModel.PlotOffsetY;
    const long long ax = P[j].x, ay = P[j].y + off, bx = P[j + 1].x, by = P[j + 1].y + off;
    const long long dx = bx - ax, dy = by - ay, qx = px - ax, qy = py - ay;
    const long long t = qx * dx + qy * dy, length2 = dx * dx + dy * dy;
    if (t <= 0) return 4 * (qx * qx + qy * qy) <= 25;
    if (t >= length2) return 4 * ((px - bx) * (px - bx) + (py - by) * (py - by)) <= 25;
    const long long cross = qx * dy - qy * dx;
    return 4 * cross * cross <= 25 * length2;
}

}  // namespace

class WaveHeightPlotTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    // Each text of an update at its place, on its brush.
    // clang-format off
    void textPlacement_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<uint>("brush");
        QTest::addColumn<QString>("text");  // empty: a number
        QTest::newRow("segment 0 difference") << 0 << QPoint(297, 16) << uint(platform::clYellow) << QString();
        QTest::newRow("segment 30 difference") << 30 << QPoint(518, 587) << uint(platform::clYellow) << QString();
        QTest::newRow("heading Difference") << DifferenceHeading << QPoint(518, 612) << uint(platform::clYellow) << "Difference";
        QTest::newRow("segment 0 height") << FirstHeight << QPoint(407, 16) << uint(platform::clAqua) << QString();
        QTest::newRow("segment 30 height") << FirstHeight + 30 << QPoint(628, 587) << uint(platform::clAqua) << QString();
        QTest::newRow("heading Wave Height") << HeightHeading << QPoint(628, 612) << uint(platform::clAqua) << "Wave Height";
    }
    // clang-format on
    void textPlacement() {
        QFETCH(int, index);
        QFETCH(QPoint, at);
        QFETCH(uint, brush);
        QFETCH(QString, text);
        Recorder record;
        Drive("wave=10");
        const Op op = LastUpdateTexts(record.ops)[index];
        QCOMPARE(QPoint(op.x, op.y), at);
        QCOMPARE(uint(op.brush), brush);
        if (!text.isEmpty()) QCOMPARE(QString::fromStdString(op.text), text);
        // The opaque box begins exactly there: its corner holds the brush, the pixel left of it does not.
        QCOMPARE(uint(PixelAt(at.x(), at.y())), brush);
        QVERIFY(PixelAt(at.x() - 1, at.y()) != brush);
    }

    // Every number, the largest height and every coast colour as an independent
    // evaluation of the model gives them, for inputs reached in different orders.
    // clang-format off
    void picture_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("sea");
        QTest::addColumn<double>("wind");
        QTest::newRow("wave 10, wind never moved") << "wave=10" << 10.0 << 0.0;
        QTest::newRow("wind 90 then wave 10") << "wind=90 wave=10" << 10.0 << 90.0;
        QTest::newRow("wind moved first, sea 0") << "wind=123" << 0.0 << 123.0;
        QTest::newRow("wave 30, wind 360") << "wave=30 wind=360" << 30.0 << 360.0;
        QTest::newRow("wave 17, wind 45") << "wave=17 wind=45" << 17.0 << 45.0;
        QTest::newRow("wave 1, wind 200") << "wind=200 wave=1" << 1.0 << 200.0;
        QTest::newRow("wave 3, wind 0") << "wave=3" << 3.0 << 0.0;
        QTest::newRow("back to an earlier wave") << "wave=10 wind=300 wave=29 wave=10" << 10.0 << 300.0;
    }
    // clang-format on
    void picture() {
        QFETCH(QString, script);
        QFETCH(double, sea);
        QFETCH(double, wind);
        Recorder record;
        Drive(script);
        const ReferenceUpdate e = ReferenceUpdateOf(sea, wind);
        const std::vector<Op> texts = LastUpdateTexts(record.ops);
        const std::vector<Op> coast = LastCoast(record.ops);
        for (int i = 0; i < BuiltInSegmentCount; ++i) {
            QCOMPARE(QString::fromStdString(texts[i].text), e.differences[i]);
            QCOMPARE(QString::fromStdString(texts[FirstHeight + i].text), e.heights[i]);
            QCOMPARE(uint(coast[i].pen), e.colours[i]);
        }
        QCOMPARE(QString::fromStdString(Form1->EditBoxMaxAmp->Text()), e.maximum);
        QCOMPARE(QString::fromStdString(Form1->EditBoxWaveHeight->Text()),
                 sea == 0 ? QString() : QString::number(static_cast<int>(sea)));
    }

    // The coast as drawn (traced segments) and as seen (a pixel in the middle of
    // each segment, which a later segment's round end may cover), with the
    // largest height shown for it.
    // clang-format off
    void coast_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QList<uint>>("colours");
        QTest::addColumn<QString>("everyHeight");  // empty: not all alike
        const std::initializer_list<int> all = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
        QTest::newRow("wave 10, wind 0: the ramp, top 4")
            << "wave=10" << "4.91934955049954"
            << coastColours({{0xFF00FF, {0, 2, 6, 14}},
                             {0x4000FF, {1, 3, 25}},
                             {0x00FF80, {4, 7, 8, 9, 10, 28, 30}},
                             {0xFFC000, {12, 13, 15, 16, 18, 23, 26}},
                             {0x000000, {5, 11, 17, 19, 24, 27}},
                             {0x400000, {20, 29}},
                             {0xC00000, {22}},
                             {0x000000, {21}}})
            << QString();
        QTest::newRow("wind moved first: sea 0, all black") << "wind=0" << "0" << coastColours({{0, all}}) << "0";
        QTest::newRow("wave 1, wind 0: all black") << "wave=1" << "0.491934955049954" << coastColours({{0, all}}) << QString();
        QTest::newRow("wave 1, wind 270: all black") << "wind=270 wave=1" << QString() << coastColours({{0, all}}) << QString();
        QTest::newRow("wave 3, wind 0: six magenta")
            << "wave=3" << "1.47580486514986" << coastColours({{0, all}, {0xFF00FF, {0, 2, 3, 6, 14, 25}}}) << QString();
    }
    // clang-format on
    void coast() {
        QFETCH(QString, script);
        QFETCH(QString, maximum);
        QFETCH(QList<uint>, colours);
        QFETCH(QString, everyHeight);
        Recorder record;
        Drive(script);
        const std::vector<Op> coast = LastCoast(record.ops);
        const auto& P = ShoreModel.CoastPoints;
        const auto& M = ShoreModel.Midpoints;
        const int off = ShoreModel.PlotOffsetY;
        for (int j = 0; j < BuiltInSegmentCount; ++j) {
            QCOMPARE(QPoint(coast[j].x, coast[j].y), QPoint(P[j + 1].x, P[j + 1].y + off));
            QCOMPARE(uint(coast[j].pen), colours[j]);
            const QPoint middle(M[j].x, M[j].y + off);
            QVERIFY(segmentCovers(j, middle.x(), middle.y()));
            int shown = j;
            for (int k = j + 1; k < BuiltInSegmentCount; ++k)
                if (segmentCovers(k, middle.x(), middle.y())) shown = k;
            QCOMPARE(uint(PixelAt(middle.x(), middle.y())), colours[shown]);
        }
        if (!maximum.isEmpty()) QCOMPARE(QString::fromStdString(Form1->EditBoxMaxAmp->Text()), maximum);
        if (!everyHeight.isEmpty()) {
            const std::vector<Op> texts = LastUpdateTexts(record.ops);
            for (int k = 0; k < BuiltInSegmentCount; ++k)
                QCOMPARE(QString::fromStdString(texts[FirstHeight + k].text), everyHeight);
        }
    }

    // Single texts and colours that rounding and truncation decide.
    // clang-format off
    void segment_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("height");
        QTest::addColumn<uint>("colour");
        QTest::newRow("wave 10, wind 0, segment 0") << "wave=10" << 0 << "-30.9637565320735" << "4.28746462856272" << 0xFF00FFu;
        QTest::newRow("wave 10, wind 0, segment 5: -0.98 is black")
            << "wave=10" << 5 << "-101.30993247402" << "-0.98058067569092" << 0x000000u;
        QTest::newRow("wind 90, wave 10, segment 14: reads 3, coloured as 2")
            << "wind=90 wave=10" << 14 << "53.130102354156" << "3" << 0x00FF80u;
    }
    // clang-format on
    void segment() {
        QFETCH(QString, script);
        QFETCH(int, segment);
        QFETCH(QString, difference);
        QFETCH(QString, height);
        QFETCH(uint, colour);
        Recorder record;
        Drive(script);
        const std::vector<Op> texts = LastUpdateTexts(record.ops);
        QCOMPARE(QString::fromStdString(texts[segment].text), difference);
        QCOMPARE(QString::fromStdString(texts[FirstHeight + segment].text), height);
        QCOMPARE(uint(LastCoast(record.ops)[segment].pen), colour);
    }

    // Whatever ran before, an update leaves pen red of width 1, brush aqua, and
    // the position at the end of the "Wave Height" heading.
    // clang-format off
    void canvasAfterUpdate_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("wave slider") << "wave=10";
        QTest::newRow("wind slider") << "wind=90";
        QTest::newRow("after the beach and a clear") << "beach clear wave=5 beach wind=33";
    }
    // clang-format on
    void canvasAfterUpdate() {
        QFETCH(QString, script);
        Drive(script);
        const platform::TCanvas& canvas = *Form1->Canvas;
        QCOMPARE(uint(canvas.Pen.Color), uint(platform::clRed));
        QCOMPARE(canvas.Pen.Width, 1);
        QCOMPARE(uint(canvas.Brush.Color), uint(platform::clAqua));
        QCOMPARE(canvas.PenPos(), (platform::TPoint{628 + canvas.TextWidth("Wave Height"), 612}));
    }
};

QTEST_MAIN(WaveHeightPlotTest)
#include "WaveHeightPlotTest.moc"
