// When a slider reports a change: every scroll step of a key, a click on the
// channel or a drag, once more when the key or button is released, and in
// code only for a real change to an attached handler.
#include <QSlider>
#include <QtTest>

#include "Application.h"
#include "ErrorBoxWatch.h"
#include "SliderThumb.h"
#include "TestForm.h"

using namespace vantrel::platform;
using vantrel::testing::TestForm;
using vantrel::testing::ThumbRect;

namespace {

QSlider* Slider() { return TestForm->TrackBar->Slider(); }

// Puts the slider at `position` and forgets the reports that caused.
void StartAt(int position) {
    TestForm->TrackBar->SetPosition(position);
    TestForm->Reports.clear();
}

using Reports = std::vector<int>;

}  // namespace

class TrackBarTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        watch_ = std::make_unique<vantrel::testing::ErrorBoxWatch>();
        vantrel::testing::StartTestForm();
    }
    void cleanup() {
        vantrel::testing::StopTestForm();
        QVERIFY(watch_->Boxes().empty());
        watch_.reset();
    }

    void nothingReportsAtStartUp() {
        QVERIFY(TestForm->Reports.empty());
        QCOMPARE(TestForm->ClampedReports, 0);  // its clamp from 0 to 1 came before its handler
        QCOMPARE(TestForm->TrackBarClamped->Position(), 1);
        auto* clamped = TestForm->TrackBarClamped->Slider();
        QCOMPARE(clamped->value(), 1);
        QCOMPARE(clamped->minimum(), 1);
        QCOMPARE(clamped->maximum(), 30);
        QCOMPARE(Slider()->value(), 10);
        QCOMPARE(Slider()->singleStep(), 1);
        QCOMPARE(Slider()->pageStep(), 2);
        QCOMPARE(Slider()->orientation(), Qt::Horizontal);
        QCOMPARE(Slider()->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(Slider()->tickInterval(), 5);
        QCoreApplication::processEvents();
        QVERIFY(TestForm->Reports.empty());
    }

    void aKeyReportsItsStepAndItsRelease_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("Right") << int(Qt::Key_Right) << 10 << Reports{11, 11};
        QTest::newRow("Left") << int(Qt::Key_Left) << 10 << Reports{9, 9};
        QTest::newRow("Down steps up") << int(Qt::Key_Down) << 10 << Reports{11, 11};
        QTest::newRow("Up steps down") << int(Qt::Key_Up) << 10 << Reports{9, 9};
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 10 << Reports{12, 12};
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 10 << Reports{8, 8};
        QTest::newRow("Home") << int(Qt::Key_Home) << 10 << Reports{0, 0};
        QTest::newRow("End") << int(Qt::Key_End) << 10 << Reports{20, 20};
        QTest::newRow("Right at the end still reports") << int(Qt::Key_Right) << 20 << Reports{20, 20};
        QTest::newRow("Home at the start still reports") << int(Qt::Key_Home) << 0 << Reports{0, 0};
        QTest::newRow("PageDown stops at the end") << int(Qt::Key_PageDown) << 19 << Reports{20, 20};
        QTest::newRow("a letter is no scroll key") << int(Qt::Key_A) << 10 << Reports{};
    }
    void aKeyReportsItsStepAndItsRelease() {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(Reports, reports);
        StartAt(start);
        QTest::keyClick(Slider(), Qt::Key(key));
        QCOMPARE(TestForm->Reports, reports);
        QCOMPARE(TestForm->TrackBar->Position(), reports.empty() ? start : reports.back());
        QCOMPARE(Slider()->value(), TestForm->TrackBar->Position());
    }

    void aClickOnTheChannelReportsAPageAndTheRelease_data() {
        QTest::addColumn<bool>("rightOfThumb");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("right of the thumb") << true << Reports{12, 12};
        QTest::newRow("left of the thumb") << false << Reports{8, 8};
    }
    void aClickOnTheChannelReportsAPageAndTheRelease() {
        QFETCH(bool, rightOfThumb);
        QFETCH(Reports, reports);
        StartAt(10);
        const QRect thumb = ThumbRect(*Slider());
        const QPoint at(rightOfThumb ? Slider()->width() - 4 : 4, thumb.center().y());
        QVERIFY(!thumb.contains(at));
        QTest::mouseClick(Slider(), Qt::LeftButton, {}, at);
        QCOMPARE(TestForm->Reports, reports);
        QCOMPARE(TestForm->TrackBar->Position(), reports.back());
    }

    void aDragReportsEveryMoveAndTheRelease() {
        StartAt(4);
        const QRect thumb = ThumbRect(*Slider());
        QPoint at = thumb.center();
        QTest::mousePress(Slider(), Qt::LeftButton, {}, at);
        QVERIFY(TestForm->Reports.empty());  // taking hold of the thumb moves nothing

        Reports expected;
        int last = 4;
        for (int step = 0; step < 30; ++step) {
            at += QPoint(3, step % 2);
            QTest::mouseMove(Slider(), at);
            if (Slider()->value() != last) expected.push_back(last = Slider()->value());
            QCOMPARE(TestForm->Reports, expected);
        }
        QVERIFY2(expected.size() >= 5, "the drag should cross several positions");
        QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at);
        expected.push_back(last);  // the release, at the position the thumb already had
        QCOMPARE(TestForm->Reports, expected);
        QCOMPARE(TestForm->TrackBar->Position(), last);
    }

    void aScriptedDragReportsTheMoveAndTheRelease() {
        StartAt(10);
        TestForm->TrackBar->DragTo(15);
        QCOMPARE(TestForm->Reports, (Reports{15, 15}));
        TestForm->TrackBar->DragTo(15);  // no move: both notifications still run
        QCOMPARE(TestForm->Reports, (Reports{15, 15, 15, 15}));
        TestForm->TrackBar->DragTo(99);
        QCOMPARE(TestForm->Reports, (Reports{15, 15, 15, 15, 20, 20}));
        QCOMPARE(Slider()->value(), 20);
    }

    void codeReportsOnlyARealChangeToAnAttachedHandler_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("reports");
        QTest::newRow("same position") << "Position" << 10 << true << 10 << 0;
        QTest::newRow("new position") << "Position" << 12 << true << 12 << 1;
        QTest::newRow("beyond Max, clamped") << "Position" << 99 << true << 20 << 1;
        QTest::newRow("below Min, clamped") << "Position" << -5 << true << 0 << 1;
        QTest::newRow("no handler attached") << "Position" << 12 << false << 12 << 0;
        QTest::newRow("Min above the position") << "Min" << 15 << true << 15 << 1;
        QTest::newRow("Min below the position") << "Min" << 5 << true << 10 << 0;
        QTest::newRow("Max below the position") << "Max" << 8 << true << 8 << 1;
        QTest::newRow("Max above the position") << "Max" << 30 << true << 10 << 0;
        QTest::newRow("Min clamps, no handler") << "Min" << 15 << false << 15 << 0;
    }
    void codeReportsOnlyARealChangeToAnAttachedHandler() {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(bool, attached);
        QFETCH(int, position);
        QFETCH(int, reports);
        StartAt(10);
        TTrackBar& bar = *TestForm->TrackBar;
        int ran = 0;
        bar.OnChange = attached ? TNotifyEvent([&ran](TObject*) { ++ran; }) : TNotifyEvent();
        if (property == "Position") bar.SetPosition(value);
        else if (property == "Min") bar.SetMin(value);
        else bar.SetMax(value);
        QCOMPARE(ran, reports);
        QCOMPARE(bar.Position(), position);
        QCOMPARE(Slider()->value(), position);  // the window follows, silently
        QCOMPARE(Slider()->minimum(), bar.Min());
        QCOMPARE(Slider()->maximum(), bar.Max());
        QCoreApplication::processEvents();
        QCOMPARE(ran, reports);
    }

private:
    std::unique_ptr<vantrel::testing::ErrorBoxWatch> watch_;
};

QTEST_MAIN(TrackBarTest)
#include "TrackBarTest.moc"
