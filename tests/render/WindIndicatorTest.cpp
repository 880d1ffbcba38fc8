// The wind direction indicator on the real window: the needle's points over
// the whole slider range against an independent evaluation, the edit boxes,
// and erasing that leaves nothing of an old needle behind.
#include <QTest>

#include <array>
#include <numbers>
#include <optional>

#include "numerics/Extended.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/NeedleReference.h"
#include "model/NumberText.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/RecordViews.h"
#include "tests/model/Reference.h"
#include "model/ShoreModel.h"
#include "app/Unit1.h"
#include "render/NeedlePoints.h"

using namespace vantrel;
using namespace vantrel::testing;
using platform::clBlack;
using platform::clRed;
using platform::clSilver;
using platform::TColor;

namespace {

// Indexed like points() and the pens in checkStrokes, so stroke k of a notification is checked
// against ends[k], Widths[k] and the pen at k.
constexpr int Widths[4] = {1, 3, 1, 3};  // thin to 50, thick to 35, front then back

// Puts a needle's ends in the order its four strokes are drawn: front 50, front 35, back 50, back
// 35.
std::array<QPoint, 4> points(const Needle& n) { return {n.front50, n.front35, n.back50, n.back35}; }

// Checks four strokes of one notification: their pens, widths and ends.
void checkStrokes(const std::vector<Stroke>& strokes, std::size_t first, const Needle& needle, bool erase) {
    // at() throws std::out_of_range when fewer than first + 4 strokes were recorded, instead of
    // reading past the end.
    const std::array<QPoint, 4> ends = points(needle);
    // Front strokes are red and back strokes black. An erase draws the same four lines in silver,
    // the indicator's background, so only the stroke ends tell which needle was erased.
    const TColor pens[4] = {clRed, clRed, clBlack, clBlack};
    for (int k = 0; k < 4; ++k) {
        const Stroke& s = strokes.at(first + static_cast<std::size_t>(k));
        QCOMPARE(s.to, ends[k]);
        QCOMPARE(s.width, Widths[k]);
        QCOMPARE(uint(s.pen), uint(erase ? clSilver : pens[k]));
    }
}

// Crops to the indicator so that comparisons ignore everything drawn elsewhere in the window.
QImage square(const QImage& surface) { return surface.copy(IndicatorSquare); }

}  // namespace

// QtTest runs each private slot as a test, calling init before and cleanup after every data row.
class WindIndicatorTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh window for each row, so no slider position or drawing carries over from an earlier
    // row.
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    // clang-format off
    void needle_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("front50");
        QTest::addColumn<QPoint>("front35");
        QTest::addColumn<QPoint>("back50");
        QTest::addColumn<QPoint>("back35");
        // The centre is (90, 260): at 90 the front end lies 50 pixels right, at (140, 260), and
        // the back end 50 left, at (40, 259). Rows 0 and 360 differ only in the back ends' x, 89
        // against 90.
        QTest::newRow("0") << 0 << QPoint(90, 210) << QPoint(90, 225) << QPoint(89, 310) << QPoint(89, 295);
        QTest::newRow("30") << 30 << QPoint(114, 216) << QPoint(107, 229) << QPoint(65, 303) << QPoint(72, 290);
        QTest::newRow("45") << 45 << QPoint(125, 224) << QPoint(114, 235) << QPoint(54, 295) << QPoint(65, 284);
        QTest::newRow("60") << 60 << QPoint(133, 234) << QPoint(120, 242) << QPoint(46, 285) << QPoint(59, 277);
        QTest::newRow("90") << 90 << QPoint(140, 260) << QPoint(125, 260) << QPoint(40, 259) << QPoint(55, 259);
        QTest::newRow("120") << 120 << QPoint(133, 284) << QPoint(120, 277) << QPoint(46, 235) << QPoint(59, 242);
        QTest::newRow("180") << 180 << QPoint(89, 310) << QPoint(89, 295) << QPoint(90, 210) << QPoint(90, 225);
        QTest::newRow("270") << 270 << QPoint(40, 259) << QPoint(55, 259) << QPoint(140, 260) << QPoint(125, 260);
        QTest::newRow("360") << 360 << QPoint(90, 210) << QPoint(90, 225) << QPoint(90, 310) << QPoint(90, 295);
    }
    // clang-format on
    void needle() {
        QFETCH(int, position);
        QFETCH(QPoint, front50);
        QFETCH(QPoint, front35);
        QFETCH(QPoint, back50);
        QFETCH(QPoint, back35);
        const Needle expected{front50, front35, back50, back35};
        Recorder record;
        // A drag sends two notifications, the move and the release. Each erases the old needle
        // with four strokes and then draws the new one with four more.
        Form1->TrackBarWindDirection->DragTo(position);

        const std::vector<Stroke> strokes = NeedleStrokes(record.ops);
        QCOMPARE(strokes.size(), std::size_t(16));  // the move and the release
        // Strokes 12 to 15 are the release's drawing of the final needle.
        checkStrokes(strokes, 12, expected, false);
        // Strokes 8 to 11 are the release's erase. It must hit exactly the needle the move drew at
        // this same position.
        checkStrokes(strokes, 8, expected, true);  // the release erases the same needle
        // A QCOMPARE that fails inside checkStrokes returns only from the helper, so the failure
        // is checked here before going on.
        if (QTest::currentTestFailed()) return;

        // After the release the model's angle is the one the needle was drawn for, and the
        // previous angle has caught up with it.
        const double w = ShoreModel.WindAngle;
        const auto asQPoint = [](Point p) { return QPoint(p.x, p.y); };
        QCOMPARE(asQPoint(render::FrontPoint(w, 50)), front50);
        QCOMPARE(asQPoint(render::FrontPoint(w, 35)), front35);
        QCOMPARE(asQPoint(render::BackPoint(w, 50)), back50);
        QCOMPARE(asQPoint(render::BackPoint(w, 35)), back35);
        QCOMPARE(ShoreModel.PreviousWindAngle, w);
    }

    // The disc comes last in the needle, with the pen at width 1 for whatever follows.
    void discAndPenAfterTheNeedle() {
        Recorder record;
        std::optional<platform::TPen> pen;
        // Takes the pen as it is at the moment the disc is recorded, not after the whole script.
        record.onOp = [&](const Op& op) {
            if (op.kind == Op::Ellipse) pen = Form1->Canvas->Pen;
        };
        Drive("wave=10 wind=77");
        std::vector<Op> discs;
        for (const Op& op : record.ops)
            if (op.kind == Op::Ellipse) discs.push_back(op);
        QCOMPARE(discs.size(), std::size_t(2));
        const Op& disc = discs.back();
        // A 12-pixel disc around the indicator's centre (90, 260).
        QCOMPARE(QRect(QPoint(disc.x, disc.y), QPoint(disc.x2, disc.y2)), QRect(QPoint(84, 254), QPoint(96, 266)));
        QCOMPARE(uint(disc.pen), uint(clBlack));
        QCOMPARE(uint(disc.brush), uint(platform::clWhite));
        // An empty optional means no ellipse was recorded while the script ran.
        QVERIFY(pen);
        QCOMPARE(pen->Width, 1);
        QCOMPARE(Form1->Canvas->Pen.Width, 1);
    }

    // clang-format off
    void editBoxes_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<QString>("radians");
        QTest::newRow("0") << 0 << "0" << "0";
        QTest::newRow("90") << 90 << "90" << "1.5707963267949";
        QTest::newRow("180") << 180 << "180" << "3.14159265358979";
        // Built with NumberText, so the row follows the program's own number formatting of 2π.
        QTest::newRow("360") << 360 << "360" << QString::fromStdString(NumberText(2 * std::numbers::pi));
    }
    // clang-format on
    void editBoxes() {
        QFETCH(int, position);
        QFETCH(QString, degrees);
        QFETCH(QString, radians);
        Form1->TrackBarWindDirection->DragTo(position);
        QCOMPARE(QString::fromStdString(Form1->EditBoxWindDirectionDegrees->Text()), degrees);
        QCOMPARE(QString::fromStdString(Form1->EditBoxWindDirectionRadians->Text()), radians);
    }

    // Every reachable position: the needle drawn, the old one erased with the
    // very strokes that drew it (the first time at angle 0), and the degrees
    // and radians boxes as the independent reference writes them.
    void wholeRange() {
        Recorder record;
        // 361 drags of two notifications each. Each notification writes both boxes once, which
        // gives 722 edits per box.
        for (int d = 0; d <= 360; ++d) Form1->TrackBarWindDirection->DragTo(d);
        const std::vector<std::string> degrees = EditsOf(record.ops, "EditBoxWindDirectionDegrees");
        const std::vector<std::string> radians = EditsOf(record.ops, "EditBoxWindDirectionRadians");
        QCOMPARE(degrees.size(), std::size_t(361 * 2));
        QCOMPARE(radians.size(), std::size_t(361 * 2));
        for (std::size_t k = 0; k < degrees.size(); ++k) {
            // Two edits per drag, so edits 0 and 1 belong to position 0 and edits 720 and 721 to
            // position 360.
            const int d = int(k / 2);
            QCOMPARE(QString::fromStdString(degrees[k]), QString::number(d));
            // Inside a lambda a failing QCOMPARE leaves only the lambda, so the next line can
            // still print the position.
            [&] {
                QCOMPARE(QString::fromStdString(radians[k]),
                         QString::fromStdString(reference::NumberText(reference::DegreesToRadians(d))));
            }();
            if (QTest::currentTestFailed()) return qWarning("at slider position %d", d);
        }
        const std::vector<Stroke> strokes = NeedleStrokes(record.ops);
        QCOMPARE(strokes.size(), std::size_t(361 * 16));
        // The very first erase uses angle 0.0, not the slider's reference angle for position 0.
        // The two needles differ: the back end is at (90, 310) instead of (89, 310).
        Needle previous = ReferenceNeedle(0.0);
        for (int d = 0; d <= 360; ++d) {
            const Needle n = ReferenceNeedle(ReferenceWindAngle(d));
            const std::size_t at = static_cast<std::size_t>(d) * 16;
            // The move starts at stroke at and the release at at + 8. For d = 0 that is strokes 0
            // to 7 and 8 to 15.
            for (std::size_t notification : {at, at + 8}) {
                checkStrokes(strokes, notification, previous, true);
                checkStrokes(strokes, notification + 4, n, false);
                if (QTest::currentTestFailed()) {
                    qWarning("at slider position %d", d);
                    return;
                }
                // The release erases the needle the move just drew, so the needle drawn at d
                // becomes the next one to erase.
                previous = n;
            }
        }
    }

    // The first notification erases at angle 0: silver strokes on silver, no
    // pixel changes, whatever else was drawn before.
    // clang-format off
    void firstEraseIsInvisible_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("position");
        QTest::newRow("fresh window") << QString() << 90;
        QTest::newRow("after a wave update") << "wave=12" << 200;
        QTest::newRow("after the beach and a clear") << "beach clear" << 0;
    }
    // clang-format on
    void firstEraseIsInvisible() {
        QFETCH(QString, before);
        QFETCH(int, position);
        Drive(before);
        const QImage start = Surface();
        Recorder record;
        std::optional<QImage> erased;
        int silver = 0;
        record.onOp = [&](const Op& op) {
            // The fourth silver line completes the first notification's erase, and the surface is
            // captured before anything new is drawn.
            if (op.kind == Op::LineTo && op.pen == clSilver && ++silver == 4) erased = Surface();
        };
        Form1->TrackBarWindDirection->DragTo(position);
        QVERIFY(erased);
        // This needle matches the 360 row of needle_data, whatever position the slider is dragged
        // to.
        checkStrokes(NeedleStrokes(record.ops), 0, Needle{{90, 210}, {90, 225}, {90, 310}, {90, 295}}, true);
        // Compared over the whole surface, not only the indicator square.
        const Difference d = Compare(*erased, start, erased->rect());
        QVERIFY2(d.count == 0, qPrintable(Describe(d, *erased, start)));
    }

    // A notification at an unchanged position leaves every pixel as it was;
    // halfway, once erased, the square holds nothing but the disc.
    // clang-format off
    void unchangedPosition_data() {
        QTest::addColumn<int>("position");
        for (int d : {0, 45, 90, 181, 359, 360}) QTest::newRow(qPrintable(QString::number(d))) << d;
    }
    // clang-format on
    void unchangedPosition() {
        QFETCH(int, position);
        // The waves put other drawings on the window, so an erase that wiped too much would show
        // as a difference.
        Drive(QStringLiteral("wave=7 wind=%1").arg(position));
        const QImage before = Surface();
        Recorder record;
        std::optional<QImage> erased;
        int silver = 0;
        record.onOp = [&](const Op& op) {
            if (op.kind == Op::LineTo && op.pen == clSilver && ++silver == 4) erased = Surface();
        };
        // A notification without any move: it erases the current needle and draws it again at the
        // same angle.
        Form1->TrackBarWindDirection->Notify();
        const QImage after = Surface();
        const Difference d = Compare(after, before, after.rect());
        QVERIFY2(d.count == 0, qPrintable(Describe(d, after, before)));
        QVERIFY(erased);
        // Covers x 84 to 95 and y 254 to 265. The erase leaves the disc there, and every other
        // pixel of the square must be silver.
        const QRect disc(84, 254, 12, 12);
        for (int y = IndicatorSquare.top(); y <= IndicatorSquare.bottom(); ++y)
            for (int x = IndicatorSquare.left(); x <= IndicatorSquare.right(); ++x)
                if (!disc.contains(x, y) && FromPixel(erased->pixel(x, y)) != clSilver)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) keeps the old needle").arg(x).arg(y)));
        // The degrees box still reads the unchanged position.
        QCOMPARE(QString::fromStdString(Form1->EditBoxWindDirectionDegrees->Text()), QString::number(position));
    }

    // After moving from one needle to another, the indicator's square is that of
    // a fresh window with only the new needle.
    // clang-format off
    void moveLeavesNoTrace_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("position");
        QTest::newRow("0 to 90") << "wind=0" << 90;
        QTest::newRow("45 to 225, opposite") << "wind=45" << 225;
        // The needles at 360 and 0 differ only in the back ends' x, which needs the erase to use
        // the exact old ends.
        QTest::newRow("360 to 0, one pixel apart") << "wind=360" << 0;
        QTest::newRow("30 to 31, neighbours") << "wind=30" << 31;
        QTest::newRow("across several, with waves between") << "wind=10 wave=20 wind=170 wave=3" << 300;
        QTest::newRow("after a clear") << "wind=120 clear" << 240;
    }
    // clang-format on
    void moveLeavesNoTrace() {
        QFETCH(QString, before);
        QFETCH(int, position);
        Drive(before);
        Form1->TrackBarWindDirection->DragTo(position);
        const QImage moved = square(Surface());
        // A reopened window dragged straight to the same position gives the reference square. Any
        // pixel left over from an earlier needle shows up as a difference.
        ReopenWindow();
        Form1->TrackBarWindDirection->DragTo(position);
        const QImage fresh = square(Surface());
        const Difference d = Compare(moved, fresh, moved.rect());
        QVERIFY2(d.count == 0, qPrintable(Describe(d, moved, fresh)));
    }
};

QTEST_MAIN(WindIndicatorTest)
#include "WindIndicatorTest.moc"
