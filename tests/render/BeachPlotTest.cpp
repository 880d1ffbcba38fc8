// "Beach and Angles" on the real window: what it draws, in which order and
// colours, where its texts stand, and that the picture is the same on every
// click, comes back in full after "Clear" and survives an expose.
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "tests/kit/ErrorBoxWatch.h"
#include "platform/testing/FaultHooks.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/Recorder.h"
#include "tests/kit/Screen.h"
#include "model/ShoreModel.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::platform;
using vantrel::testing::ErrorBoxWatch;
using vantrel::testing::Op;
using vantrel::testing::PixelAt;
using vantrel::testing::Recorder;
using vantrel::testing::ScaledMs;
using vantrel::testing::WindowWaitMs;

namespace {

// A real mouse click through QTest, so the button's own click handling runs.
void ClickBeach() { QTest::mouseClick(Form1->ButtonPlotBeachAngles->Widget(), Qt::LeftButton); }
void ClickClear() { QTest::mouseClick(Form1->ButtonClear->Widget(), Qt::LeftButton); }

// Model points are stored without the plot's vertical offset, and every drawn position adds
// `PlotOffsetY` to y.
Point Drawn(Point p) { return {p.x, p.y + ShoreModel.PlotOffsetY}; }

constexpr int Rows = BuiltInSegmentCount;

// Whether a white vertex dot, drawn after the segment markers, covers (x, y).
bool UnderAVertexDot(int x, int y) {
    // The 2 x 2 rectangle covers x from p.x - 1 to p.x and y from the drawn y - 1 to y, the same
    // four pixels that `markersShowOnTheSurface` checks for white.
    for (const Point& p : ShoreModel.CoastPoints)
        if (QRect(p.x - 1, p.y + ShoreModel.PlotOffsetY - 1, 2, 2).contains(x, y)) return true;
    return false;
}

}  // namespace

class BeachPlotTest : public QObject {
    Q_OBJECT

private slots:
    // The watch exists before the window opens, so a box raised while opening is caught. The
    // recorder starts only after the expose, so `ops` holds nothing from opening.
    void init() {
        watch_ = std::make_unique<ErrorBoxWatch>();
        testing::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
        tracer_ = std::make_unique<Recorder>();
    }
    void cleanup() {
        // The recorder goes first, so nothing drawn while closing is recorded. A test that expects
        // a box must call `Forget` before this check.
        tracer_.reset();
        testing::CloseWindow();
        QVERIFY(watch_->Boxes().empty());
        watch_.reset();
    }

    void drawsLineMarkersAndColumnsInOrder() {
        ClickBeach();
        const std::vector<Op>& ops = tracer_->ops;
        // The total is 159 operations. The texts alone are 31 + 1 + 31 + 1 = 64, which
        // `textsStandWhereAndAsTheyShould` expects too.
        QCOMPARE(ops.size(), std::size_t(1 + 31 + 31 + 32 + 31 + 1 + 31 + 1));
        const auto& P = ShoreModel.CoastPoints;
        const auto& M = ShoreModel.Midpoints;
        std::size_t i = 0;

        // The beach line: one move, 31 thin black strokes through the vertices.
        QCOMPARE(ops[i].kind, Op::MoveTo);
        QCOMPARE((Point{ops[i].x, ops[i].y}), (Point{60, 20}));
        ++i;
        for (int j = 1; j < BuiltInPointCount; ++j, ++i) {
            QCOMPARE(ops[i].kind, Op::LineTo);
            QCOMPARE((Point{ops[i].x, ops[i].y}), Drawn(P[j]));
            QCOMPARE(ops[i].pen, clBlack);
            QCOMPARE(ops[i].width, 1);
        }
        // After the loop `i` is 32, so `ops[i - 1]` is the last LineTo.
        QCOMPARE((Point{ops[i - 1].x, ops[i - 1].y}), (Point{285, 595}));

        // 31 segment markers: red discs, black rim, 4 across on each midpoint.
        for (int j = 0; j < BuiltInSegmentCount; ++j, ++i) {
            const Point m = Drawn(M[j]);
            QCOMPARE(ops[i].kind, Op::Ellipse);
            QCOMPARE(QRect(QPoint(ops[i].x, ops[i].y), QPoint(ops[i].x2, ops[i].y2)),
                     QRect(QPoint(m.x - 2, m.y - 2), QPoint(m.x + 2, m.y + 2)));
            QCOMPARE(ops[i].pen, clBlack);
            QCOMPARE(ops[i].brush, clRed);
        }
        // `ops[32]` is the first segment marker. Its box (60, 19)-(64, 23) puts the first midpoint
        // at (62, 21).
        QCOMPARE((std::array{ops[32].x, ops[32].y, ops[32].x2, ops[32].y2}), (std::array{60, 19, 64, 23}));

        // 32 vertex markers: white 2 x 2 dots on every vertex.
        for (int j = 0; j < BuiltInPointCount; ++j, ++i) {
            const Point p = Drawn(P[j]);
            QCOMPARE(ops[i].kind, Op::Ellipse);
            QCOMPARE((std::array{ops[i].x, ops[i].y, ops[i].x2, ops[i].y2}),
                     (std::array{p.x - 1, p.y - 1, p.x + 1, p.y + 1}));
            QCOMPARE(ops[i].pen, clWhite);
            QCOMPARE(ops[i].brush, clWhite);
        }
        // `ops[63]` (32 + 31) is the first vertex dot. Its box centres on (60, 20), the point of
        // the opening MoveTo.
        QCOMPARE((std::array{ops[63].x, ops[63].y, ops[63].x2, ops[63].y2}), (std::array{59, 19, 61, 21}));

        // The radians column and its caption on red, then the degrees column on lime.
        const struct {
            int dx;
            TColor brush;
            double limit;
            const char* caption;
        } columns[] = {{20, clRed, std::numbers::pi, "Radians"}, {130, clLime, 180.0, "Degrees"}};
        for (const auto& column : columns) {
            for (int j = 0; j < Rows; ++j, ++i) {
                const Point m = Drawn(M[j]);
                QCOMPARE(ops[i].kind, Op::Text);
                // With the first midpoint at (62, 21), the first radians text stands at (82, 16)
                // and the first degrees text at (192, 16).
                QCOMPARE((Point{ops[i].x, ops[i].y}), (Point{m.x + column.dx, m.y - 5}));
                QCOMPARE(ops[i].brush, column.brush);
                // Fixed notation, a full stop, and within the segment directions' range.
                const QString text = QString::fromStdString(ops[i].text);
                // Rejecting 'E' rules out exponent notation, and rejecting ',' rules out a locale
                // decimal comma.
                QVERIFY2(!text.contains('E') && !text.contains(','), qPrintable(text));
                bool number = false;
                const double value = text.toDouble(&number);
                QVERIFY2(number && value > 0 && value < column.limit, qPrintable(text));
            }
            const Point last = Drawn(M[BuiltInSegmentCount - 1]);
            QCOMPARE(ops[i].kind, Op::Text);
            QCOMPARE(ops[i].text, std::string(column.caption));
            // The captions sit 20 below the last midpoint. With them at (303, 612) and (413, 612),
            // that midpoint is at (283, 592).
            QCOMPARE((Point{ops[i].x, ops[i].y}), (Point{last.x + column.dx, last.y + 20}));
            QCOMPARE(ops[i].brush, column.brush);
            ++i;
        }

        // What the canvas keeps afterwards.
        const TCanvas& canvas = *Form1->Canvas;
        QCOMPARE(canvas.Pen.Color, clBlack);
        QCOMPARE(canvas.Pen.Width, 1);
        QCOMPARE(canvas.Brush.Color, clLime);
        // The pen ends just after the "Degrees" caption, which is drawn last.
        QCOMPARE(canvas.PenPos(), (TPoint{413 + canvas.TextWidth("Degrees"), 612}));
        QVERIFY(tracer_->Only(Op::Edit).empty());
        QCOMPARE(ShoreModel.SeaWaveHeight, 0.0);  // the model is only read
    }

    // clang-format off
    void textsStandWhereAndAsTheyShould_data() {
        // Index 31 is the radians caption, 32 is degree row 0, and 63 is the degrees caption.
        QTest::addColumn<int>("op");  // index among the texts
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<uint>("brush");
        QTest::newRow("radians, row 0") << 0 << "0.540419500270584" << QPoint(82, 16) << uint(clRed);
        QTest::newRow("degrees, row 0") << 32 << "30.9637565320735" << QPoint(192, 16) << uint(clLime);
        QTest::newRow("radians caption") << 31 << "Radians" << QPoint(303, 612) << uint(clRed);
        QTest::newRow("degrees caption") << 63 << "Degrees" << QPoint(413, 612) << uint(clLime);
        QTest::newRow("degrees, row 16 (extended precision)") << 32 + 16 << "77.5925814725992" << QPoint() << uint(clLime);
        QTest::newRow("degrees, row 12 (trailing zeros dropped)") << 32 + 12 << "70.0168934781" << QPoint() << uint(clLime);
        // An empty text skips the text comparison, and a zero coordinate skips that coordinate, so
        // these rows check only y.
        QTest::newRow("radians, row 28") << 28 << "" << QPoint(0, 574) << uint(clRed);
        QTest::newRow("radians, row 29") << 29 << "" << QPoint(0, 580) << uint(clRed);
        QTest::newRow("radians, row 30") << 30 << "" << QPoint(0, 587) << uint(clRed);
    }
    // clang-format on
    void textsStandWhereAndAsTheyShould() {
        QFETCH(int, op);
        QFETCH(QString, text);
        QFETCH(QPoint, at);
        QFETCH(uint, brush);
        ClickBeach();
        const std::vector<Op> texts = tracer_->Only(Op::Text);
        QCOMPARE(texts.size(), std::size_t(64));
        // `op` is an index into the 64 texts, not into `ops`.
        const Op& t = texts[std::size_t(op)];
        if (!text.isEmpty()) QCOMPARE(QString::fromStdString(t.text), text);
        if (at.x() != 0) QCOMPARE(t.x, at.x());
        if (at.y() != 0) QCOMPARE(t.y, at.y());
        QCOMPARE(t.brush, brush);
        // On the surface, the text's box starts at its point in the brush colour.
        const QImage& s = Form1->SurfaceImage();
        const int w = Form1->Canvas->TextWidth(t.text), h = Form1->Canvas->TextHeight();
        // `QRect(x, y, w, h)` starts at the traced point, and more than a third of that box must
        // be in the brush colour.
        QVERIFY(testing::PixelsOf(s, QRect(t.x, t.y, w, h), brush) > w * h / 3);
    }

    void rowsOfEqualDirectionsReadTheSame() {
        ClickBeach();
        const std::vector<Op> texts = tracer_->Only(Op::Text);
        for (int row : {18, 23}) {
            // Rows 18 and 23 must print the same string as row 13 in both columns, and row 14 must
            // differ from row 13.
            QCOMPARE(texts[std::size_t(row)].text, texts[13].text);
            QCOMPARE(texts[std::size_t(32 + row)].text, texts[32 + 13].text);
        }
        QVERIFY(texts[13].text != texts[14].text);
    }

    void markersShowOnTheSurface() {
        ClickBeach();
        const QImage& s = Form1->SurfaceImage();
        for (int j = 0; j < BuiltInSegmentCount; ++j) {
            const Point m = Drawn(ShoreModel.Midpoints[j]);
            QVERIFY2(PixelAt(s, m.x, m.y) == clRed, qPrintable(QStringLiteral("segment marker %1").arg(j)));
            // Vertex dots are drawn after the segment markers, so a rim pixel under a dot is white
            // and is not checked.
            if (!UnderAVertexDot(m.x - 2, m.y - 1)) QCOMPARE(PixelAt(s, m.x - 2, m.y - 1), clBlack);  // its rim
        }
        for (int j = 0; j < BuiltInPointCount; ++j) {
            const Point p = Drawn(ShoreModel.CoastPoints[j]);
            for (const QPoint& d : {QPoint(-1, -1), QPoint(0, -1), QPoint(-1, 0), QPoint(0, 0)})
                QVERIFY2(PixelAt(s, p.x + d.x(), p.y + d.y()) == clWhite,
                         qPrintable(QStringLiteral("vertex %1").arg(j)));
        }
        // The first texts' origins carry their columns' colours on the surface.
        QCOMPARE(PixelAt(s, 82, 16), clRed);
        QCOMPARE(PixelAt(s, 192, 16), clLime);
    }

    void aSecondClickChangesNoPixel() {
        ClickBeach();
        // `copy()` takes a deep snapshot, so the comparison is not made against the live surface
        // the second click draws on.
        const QImage first = Form1->SurfaceImage().copy();
        const std::vector<Op> firstOps = tracer_->ops;
        // Clearing `ops` lets the second click's count be compared with the first click's count.
        tracer_->ops.clear();
        ClickBeach();
        QCOMPARE(Form1->SurfaceImage(), first);
        QCOMPARE(tracer_->ops.size(), firstOps.size());
    }

    void clearThenClickDrawsItAllAgain() {
        // Taken before any click, this is the state "Clear" must bring back pixel for pixel.
        const QImage fresh = Form1->SurfaceImage().copy();
        ClickBeach();
        const QImage picture = Form1->SurfaceImage().copy();
        QVERIFY(picture != fresh);
        ClickClear();
        QCOMPARE(Form1->SurfaceImage(), fresh);
        ClickBeach();
        QCOMPARE(Form1->SurfaceImage(), picture);
        // The screen catches up asynchronously, so the comparison is retried for up to a scaled
        // 2000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(testing::DifferencesOutsideControls(*Form1, testing::OnScreen(), picture), 0,
                                  ScaledMs(2000));
    }

    // Our window keeps its drawings when the window system asks for a repaint:
    // the persistent surface is shown on every expose, only "Clear" wipes it.
    // clang-format off
    void anExposeKeepsThePicture_data() {
        QTest::addColumn<int>("expose");
        QTest::newRow("full repaint") << 0;
        QTest::newRow("part uncovered") << 1;
        QTest::newRow("hidden and shown again") << 2;
    }
    // clang-format on
    void anExposeKeepsThePicture() {
        QFETCH(int, expose);
        QWidget* window = Form1->Window();
        ClickBeach();
        const QImage picture = Form1->SurfaceImage().copy();
        // The picture must first be on screen, or an unchanged screen would prove nothing after
        // the expose.
        QTRY_COMPARE_WITH_TIMEOUT(testing::DifferencesOutsideControls(*Form1, testing::OnScreen(), picture), 0,
                                  ScaledMs(2000));

        switch (expose) {
            case 0: window->repaint(); break;
            // Case 1 repaints only the area from (50, 0), 300 x 300. The default case hides and
            // shows the window, then waits until it is exposed again.
            case 1: window->repaint(QRect(50, 0, 300, 300)); break;
            default:
                window->hide();
                window->show();
                QTRY_VERIFY_WITH_TIMEOUT(window->windowHandle()->isExposed(), ScaledMs(5000));
                break;
        }
        // Processing pending events lets the expose's painting finish before the surface, the
        // screen and `grab()` are compared.
        QCoreApplication::processEvents();
        QCOMPARE(Form1->SurfaceImage(), picture);
        QCOMPARE(testing::DifferencesOutsideControls(*Form1, testing::OnScreen(), picture), 0);
        QCOMPARE(testing::DifferencesOutsideControls(*Form1, window->grab().toImage(), picture), 0);
        // No repaint call went through the canvas tracer during the click or the expose.
        QVERIFY(tracer_->Only(Op::Repaint).empty());
    }

    void aLostSurfaceStopsThePictureWhereItStood() {
        // With 72 as the argument, the later drawing finds no surface. The test then expects
        // vertex dot 9 drawn and dot 10 missing.
        FailSurfaceAfter(31 + 31 + 10);  // the line, the segment markers and 10 vertex markers
        ClickBeach();
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        // Exactly one box appears for the failure, so the drawing stops and does not raise a box
        // for each remaining step.
        QCOMPARE(watch_->Boxes().front().text, QStringLiteral("Error creating window device context."));
        QCOMPARE(watch_->Boxes().front().title, QStringLiteral("Beachplottest"));
        // `Forget` clears the expected box so the check in `cleanup` still passes.
        watch_->Forget();
        // `s` is a reference, so after the second click it shows the new drawing.
        const QImage& s = Form1->SurfaceImage();
        const Point m = Drawn(ShoreModel.Midpoints[30]);
        QCOMPARE(PixelAt(s, m.x, m.y), clRed);  // what it drew stays
        const Point v9 = Drawn(ShoreModel.CoastPoints[9]), v10 = Drawn(ShoreModel.CoastPoints[10]);
        QCOMPARE(PixelAt(s, v9.x, v9.y), clWhite);
        QVERIFY(PixelAt(s, v10.x, v10.y) != clWhite);
        // Silver rather than red at the first radians text's origin, and no text operations
        // traced: no text reached the canvas.
        QCOMPARE(PixelAt(s, 82, 16), clSilver);
        QCOMPARE(tracer_->Only(Op::Text).size(), std::size_t(0));

        // -1 ends the injected failure before the next click.
        FailSurfaceAfter(-1);
        ClickBeach();  // the loop went on: the next click draws it all
        QCOMPARE(PixelAt(s, v10.x, v10.y), clWhite);
        QCOMPARE(PixelAt(s, 82, 16), clRed);
    }

private:
    std::unique_ptr<ErrorBoxWatch> watch_;
    std::unique_ptr<Recorder> tracer_;
};

QTEST_MAIN(BeachPlotTest)
#include "BeachPlotTest.moc"
