// The main window's surface as the window changes size. Grown beyond what
// memory gives it, the surface it has stays with every drawing and label on
// it, the window beyond shows the window's colour, drawing goes on clipped to
// it with no error box, and a later growth that succeeds keeps the picture;
// a first surface that cannot be had is a failure.
// Back from far larger, the surface is cut back to the window and keeps
// every drawing the window shows; a part that comes back after the window was
// made far smaller is painted afresh, as a first showing is. The pictures
// expected come from fresh windows driven straight to the same inputs.
#include <QWidget>
#include <QtTest>
#include <new>
#include <string>
#include <vector>

#include "platform/forms/Application.h"

#include "tests/kit/ErrorBoxWatch.h"
#include "platform/testing/FaultHooks.h"
#include "platform/forms/Form.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/Screen.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

void resizeTo(QSize size) {
    Form1->Window()->resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(Form1->Window()->size(), size, ScaledMs(5000));
}

// A fresh window's surface after `script`.
QImage freshSurface(const QString& script) {
    ReopenWindow();
    Drive(script);
    return Surface();
}

void compare(const QImage& got, const QImage& expected, const QRect& area) {
    const Difference d = Compare(got, expected, area);
    QVERIFY2(d.count == 0, qPrintable(Describe(d, got, expected)));
}

// Shown on the screen, over the whole window, outside the controls.
bool onScreen(const QImage& surface) { return DifferencesOutsideControls(*Form1, OnScreen(), surface) == 0; }

}  // namespace

class SurfaceGrowthTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
    }
    void cleanup() { CloseWindow(); }

    void aSurfaceThatCannotGrowKeepsThePicture() {
        ErrorBoxWatch watch;
        const QString before = "beach wave=10 wind=45";
        Drive(before);
        const QSize original = Form1->Window()->size();

        // The first growth is had, the next is not.
        platform::FailSurfaceGrowthAfter(1);
        resizeTo(original + QSize(60, 40));
        const QImage grown = Surface();
        QCOMPARE(grown.size(), original + QSize(60, 40));
        resizeTo(original + QSize(216, 175));
        QCOMPARE(Surface().size(), grown.size());
        compare(Surface(), grown, grown.rect());

        // The screen shows the surface, and the window's colour beyond it.
        const QRect kept = grown.rect();
        QTRY_COMPARE_WITH_TIMEOUT(DifferencesOutsideControls(*Form1, OnScreen(), Surface(), kept), 0, ScaledMs(2000));
        const QImage screen = OnScreen();
        QCOMPARE(PixelsOtherThan(screen, Form1->Window()->rect(), {platform::clSilver}),
                 PixelsOtherThan(screen, kept, {platform::clSilver}));

        // Drawing goes on, clipped to the surface, and "Clear" paints the
        // labels again on it.
        const QString after = "wind=200 wave=20 beach";
        Drive(after);
        const QImage drawn = Surface();
        Drive("clear");
        const QImage cleared = Surface();
        QTRY_COMPARE_WITH_TIMEOUT(DifferencesOutsideControls(*Form1, OnScreen(), cleared, kept), 0, ScaledMs(2000));
        QVERIFY(watch.Boxes().empty());
        Drive("wave=3");
        const QImage last = Surface();

        // Once a growth succeeds, the picture is there at the top left.
        platform::FailSurfaceGrowthAfter(-1);
        resizeTo(original + QSize(300, 200));
        QCOMPARE(Surface().size(), original + QSize(300, 200));
        compare(Surface(), last, kept);
        QCOMPARE(PixelsOtherThan(Surface(), Surface().rect(), {platform::clSilver}),
                 PixelsOtherThan(last, kept, {platform::clSilver}));
        resizeTo(original);
        compare(Surface(), last, kept);
        QVERIFY(watch.Boxes().empty());

        // Each picture is what a window that never grew shows, over the surface it kept.
        const QRect shown(QPoint(0, 0), original);
        compare(drawn, freshSurface(before + " " + after), shown);
        compare(cleared, freshSurface("clear"), shown);
        compare(last, freshSurface(before + " " + after + " clear wave=3"), shown);
    }

    // Qt's offscreen platform keeps every window whole, so all of a large
    // window counts as shown.
    // clang-format off
    void aWindowBackFromFarLargerKeepsItsPicture_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QSize>("large");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("3000 x 3000") << "beach wave=10 wind=45" << QSize(3000, 3000) << "wind=200 wave=20";
        QTest::newRow("wide and flat, cleared") << "beach wind=90" << QSize(6000, 700) << "clear beach wave=30";
        QTest::newRow("nothing drawn") << "" << QSize(2000, 1500) << "";
    }
    // clang-format on
    void aWindowBackFromFarLargerKeepsItsPicture() {
        QFETCH(QString, before);
        QFETCH(QSize, large);
        QFETCH(QString, meanwhile);
        Drive(before);
        const QSize original = Form1->Window()->size();
        resizeTo(large);
        QCOMPARE(Form1->SurfaceImage().size(), large);
        Drive(meanwhile);
        resizeTo(original);
        QCOMPARE(Form1->SurfaceImage().size(), original);
        const QImage got = Surface();
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(got), ScaledMs(2000));
        compare(got, freshSurface(before + " " + meanwhile), QRect(QPoint(0, 0), original));
    }

    // clang-format off
    void aPartShownAgainIsPaintedAfresh_data() {
        QTest::addColumn<QSize>("small");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("the beach cut to 300 x 200") << QSize(300, 200) << "beach wave=10 wind=45" << "";
        QTest::newRow("drawn while small, clipped") << QSize(400, 380) << "beach" << "wind=300 wave=5";
        QTest::newRow("a label cut in two") << QSize(100, 470) << "beach wave=10 wind=45" << "wind=10";
    }
    // clang-format on
    void aPartShownAgainIsPaintedAfresh() {
        QFETCH(QSize, small);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        ErrorBoxWatch watch;
        Drive(before);
        const QSize original = Form1->Window()->size();
        resizeTo(small);
        QCOMPARE(Form1->SurfaceImage().size(), small);
        Drive(meanwhile);
        resizeTo(original);
        QCOMPARE(Form1->SurfaceImage().size(), original);
        const QImage got = Surface();
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(got), ScaledMs(2000));
        QVERIFY(watch.Boxes().empty());

        // What stayed holds the drawings; beyond it, the window's colour and
        // the labels, as on a window nothing was drawn on.
        const QRect kept(QPoint(0, 0), small);
        compare(got, freshSurface(before + " " + meanwhile), kept);
        const QImage untouched = freshSurface("");
        for (const QRect& beyond : QRegion(QRect(QPoint(0, 0), original)) - kept) compare(got, untouched, beyond);
    }

    // Without a first surface there is nothing to draw on: that is a buffer
    // the run could not have, named, as running out of memory ends it.
    void aFirstSurfaceThatCannotBeHadIsOutOfMemory() {
        CloseWindow();
        std::vector<std::string> failures;
        platform::Application->OnException = [&](const std::exception& error) {
            if (dynamic_cast<const std::bad_alloc*>(&error)) failures.push_back(error.what());
        };
        platform::FailSurfaceGrowthAfter(0);
        OpenWindow();
        const bool exposed = QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs);
        platform::Application->OnException = nullptr;
        QVERIFY(exposed);
        QVERIFY(!failures.empty());
        QCOMPARE(failures.front(), std::string("the window's surface"));
    }

    void aSurfaceThatCannotBeCutBackKeepsThePicture() {
        Drive("beach wave=10 wind=45");
        const QSize original = Form1->Window()->size();
        platform::FailSurfaceGrowthAfter(1);
        resizeTo(QSize(2500, 2000));
        const QImage large = Surface();
        resizeTo(original);
        QCOMPARE(Form1->SurfaceImage().size(), large.size());
        QCOMPARE(Surface(), large);
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(large), ScaledMs(2000));

        // The next change that is had cuts it back, the picture kept.
        platform::FailSurfaceGrowthAfter(-1);
        resizeTo(original - QSize(1, 1));
        QCOMPARE(Form1->SurfaceImage().size(), original - QSize(1, 1));
        compare(Surface(), large, QRect(QPoint(0, 0), original - QSize(1, 1)));
    }
};

QTEST_MAIN(SurfaceGrowthTest)
#include "SurfaceGrowthTest.moc"
