// The main window grown beyond what memory gives its surface: the surface it
// has stays with every drawing and label on it, the window beyond shows the
// window's colour, drawing goes on clipped to it with no error box, and a
// later growth that succeeds keeps the picture. The pictures expected come
// from fresh windows driven straight to the same inputs.
#include <QWidget>
#include <QtTest>

#include "ErrorBoxWatch.h"
#include "Form.h"
#include "MainWindow.h"
#include "Pixels.h"
#include "Screen.h"
#include "Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

void resizeTo(QSize size) {
    Form1->Window()->resize(size);
    QTRY_COMPARE_WITH_TIMEOUT(Form1->Window()->size(), size, 5000);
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

}  // namespace

class SurfaceGrowthTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window()));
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
        QTRY_COMPARE_WITH_TIMEOUT(DifferencesOutsideControls(*Form1, OnScreen(), Surface(), kept), 0, 2000);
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
        QTRY_COMPARE_WITH_TIMEOUT(DifferencesOutsideControls(*Form1, OnScreen(), cleared, kept), 0, 2000);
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
};

QTEST_MAIN(SurfaceGrowthTest)
#include "SurfaceGrowthTest.moc"
