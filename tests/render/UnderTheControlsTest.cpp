// A coast that runs under every control: the beach, its markers, the
// columns and the coloured coast are drawn across the buttons, sliders and
// edit boxes, which are windows of their own. Nothing drawn there may ever
// show: the surface under each of them keeps the window's colour, and a
// control that repaints looks as it does once "Clear" has wiped every
// drawing (the same window, the same slider positions and texts).
#include <QtTest>
#include <vector>

#include "tests/kit/MainWindow.h"
#include "model/ShoreModel.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::platform;
using vantrel::testing::WindowWaitMs;

namespace {

// Through the middle of each control, in the model's pixels (drawn 20 lower).
const std::vector<Point> Coast = {{688, 12}, {733, 48},  {112, 484}, {228, 478},
                                  {76, 558}, {128, 376}, {204, 406}, {88, 406}};

std::vector<QWidget*> Controls() {
    std::vector<QWidget*> windows;
    for (const auto& control : Form1->Controls())
        if (QWidget* w = control->Widget()) windows.push_back(w);
    return windows;
}

// The window as the screen shows it after each control has repainted itself.
QImage AfterEveryControlRepaints() {
    for (QWidget* w : Controls()) w->repaint();
    return testing::OnScreen();
}

}  // namespace

class UnderTheControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SetGivenCoast(Coast);
        testing::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
    }
    void cleanup() {
        testing::CloseWindow();
        ResetGivenCoast();
    }

    void nothingDrawnUnderAControlEverShows() {
        const QImage fresh = testing::Surface();
        testing::Drive("beach wave=10 wind=45 wave=30 beach");
        const QImage drawn = testing::Surface();
        const QImage shown = AfterEveryControlRepaints();

        for (QWidget* w : Controls()) {
            const QRect area = w->geometry();
            QVERIFY2(drawn.copy(area) == fresh.copy(area), qPrintable(w->objectName() + " has drawings under it"));
        }
        // The figures were drawn: the coast crosses the window between the controls.
        QVERIFY(drawn != fresh);

        testing::Drive("clear");
        const QImage cleared = AfterEveryControlRepaints();
        for (QWidget* w : Controls()) {
            const QRect area = w->geometry();
            QVERIFY2(shown.copy(area) == cleared.copy(area), qPrintable(w->objectName() + " shows a drawing"));
        }
    }
};

QTEST_MAIN(UnderTheControlsTest)
#include "UnderTheControlsTest.moc"
