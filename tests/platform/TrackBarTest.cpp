// When a slider reports a change: every scroll step of a key (held ones
// included), a click on the channel, a drag or a wheel notch, every page of
// a channel held down until the thumb reaches the pointer, once more when
// the action ends (the key or the left button released, the notch handled,
// the focus gone), and in code only for a real change to an attached
// handler; each action ends once, also when its end is handled inside the
// handler of its start. Other buttons leave the slider as it was.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmapCache>
#include <QSlider>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <utility>

#include "platform/forms/Application.h"
#include "tests/kit/ErrorBoxWatch.h"
#include "tests/kit/HeldKey.h"
#include "tests/kit/SliderThumb.h"
#include "TestForm.h"
#include "tests/kit/TimeLimit.h"

using namespace vantrel::platform;
using vantrel::testing::HoldKey;
using vantrel::testing::Repeats;
using vantrel::testing::ScaledMs;
using vantrel::testing::TestForm;
using vantrel::testing::ThumbRect;
using vantrel::testing::WindowWaitMs;

namespace {

QSlider* Slider() { return TestForm->TrackBar->Slider(); }

// Puts the slider at `position` and forgets the reports that caused.
void StartAt(int position) {
    TestForm->TrackBar->SetPosition(position);
    TestForm->Reports.clear();
}

using Reports = std::vector<int>;

// Counts the timer events a widget receives: the ticks of a held channel.
struct TimerTicks : QObject {
    explicit TimerTicks(QObject& target) { target.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++count;
        return false;
    }
    int count = 0;
};

// Counts the paint events a widget receives.
struct Paints : QObject {
    explicit Paints(QObject& target) { target.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// Polls for a generous while after the event queue is idle: false as soon as
// the slider reports again or its repeat ticks, with nothing driving it.
bool StaysQuiet(const TimerTicks& ticks) {
    const std::size_t reports = TestForm->Reports.size();
    const int ticked = ticks.count;
    QDeadlineTimer deadline(ScaledMs(1200));  // the first repeat comes after 500 ms, then one every 50 ms
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        if (TestForm->Reports.size() != reports || ticks.count != ticked) return false;
    }
    return true;
}

void sendKey(QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(Slider(), &event);
}

// A notch is 120 eighths of a degree; up is toward the end of the range.
void sendWheel(int angle) {
    const QPointF at = ThumbRect(*Slider()).center() + QPoint(30, 0);
    QWheelEvent event(at, Slider()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Slider(), &event);
}

// User input on the slider, written as blank-separated words:
//   press@left press@right press@thumb   the left button down there
//   move+N                               the pointer N pixels on, the button held
//   release                              the left button up where the pointer is
//   key:K repeat:K keyup:K               a key down, its auto-repeat, its release
//   wheel+                               a notch up
// The channel points lie three pages short of the thumb, wherever it stands.
class Input {
public:
    void Perform(const QString& words) {
        for (const QString& word : words.split(' ', Qt::SkipEmptyParts)) perform(word);
    }

private:
    void perform(const QString& word) {
        if (word == "press@thumb") press(ThumbRect(*Slider()).center());
        else if (word == "press@left") press(ThumbRect(*Slider(), Slider()->value() - 6).center());
        else if (word == "press@right") press(ThumbRect(*Slider(), Slider()->value() + 6).center());
        else if (word.startsWith("move+")) QTest::mouseMove(Slider(), at_ += QPoint(word.mid(5).toInt(), 0));
        else if (word == "release") QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at_);
        else if (word.startsWith("key:")) sendKey(QEvent::KeyPress, keyCode(word));
        else if (word.startsWith("repeat:")) sendKey(QEvent::KeyPress, keyCode(word), true);
        else if (word.startsWith("keyup:")) sendKey(QEvent::KeyRelease, keyCode(word));
        else if (word == "wheel+") sendWheel(120);
        else qFatal("unknown input %s", qPrintable(word));
    }
    void press(QPoint at) {
        at_ = at;
        QTest::mousePress(Slider(), Qt::LeftButton, {}, at_);
    }
    static int keyCode(const QString& word) {
        const QString name = word.section(':', 1);
        if (name == "Right") return Qt::Key_Right;
        if (name == "End") return Qt::Key_End;
        qFatal("unknown key %s", qPrintable(name));
    }
    QPoint at_;
};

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

    // clang-format off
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
    // clang-format on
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

    // clang-format off
    void aClickOnTheChannelReportsAPageAndTheRelease_data() {
        QTest::addColumn<bool>("rightOfThumb");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("right of the thumb") << true << Reports{12, 12};
        QTest::newRow("left of the thumb") << false << Reports{8, 8};
    }
    // clang-format on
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

    // A held key: one report per step, repeats included, and one for the
    // real release; the releases between repeats end nothing.
    // clang-format off
    void aHeldKeyReportsEveryRepeatAndTheReleaseOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("repeats");
        QTest::addColumn<bool>("releasesBetween");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("Right, X11 repeats") << int(Qt::Key_Right) << 10 << 3 << true << Reports{11, 12, 13, 14, 14};
        QTest::newRow("Right, presses only") << int(Qt::Key_Right) << 10 << 3 << false << Reports{11, 12, 13, 14, 14};
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 10 << 2 << true << Reports{8, 6, 4, 4};
        QTest::newRow("Left into the start") << int(Qt::Key_Left) << 1 << 2 << true << Reports{0, 0, 0, 0};
        QTest::newRow("End held") << int(Qt::Key_End) << 10 << 2 << true << Reports{20, 20, 20, 20};
    }
    // clang-format on
    void aHeldKeyReportsEveryRepeatAndTheReleaseOnce() {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, repeats);
        QFETCH(bool, releasesBetween);
        QFETCH(Reports, reports);
        StartAt(start);
        HoldKey(*Slider(), key, repeats, releasesBetween ? Repeats::WithReleases : Repeats::PressesOnly);
        QCOMPARE(TestForm->Reports, reports);
        QCOMPARE(TestForm->TrackBar->Position(), reports.back());
    }

    // Right and middle presses, alone or moved, neither move the thumb nor
    // report; the slider then still serves the left button as before.
    // clang-format off
    void onlyTheLeftButtonActs_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("where");
        QTest::newRow("right, channel right of the thumb") << int(Qt::RightButton) << "channel";
        QTest::newRow("right, on the thumb, moved") << int(Qt::RightButton) << "thumb";
        QTest::newRow("middle, channel: no jump to the pointer") << int(Qt::MiddleButton) << "channel";
        QTest::newRow("middle, on the thumb, moved") << int(Qt::MiddleButton) << "thumb";
    }
    // clang-format on
    void onlyTheLeftButtonActs() {
        QFETCH(int, button);
        QFETCH(QString, where);
        StartAt(10);
        const QRect thumb = ThumbRect(*Slider());
        const QPoint at = where == "thumb" ? thumb.center() : QPoint(Slider()->width() - 4, thumb.center().y());
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(Slider(), b, {}, at);
        QTest::mouseMove(Slider(), at + QPoint(-40, 0));
        QTest::mouseRelease(Slider(), b, {}, at + QPoint(-40, 0));
        QTest::mouseClick(Slider(), b, {}, at);
        QVERIFY(TestForm->Reports.empty());
        QCOMPARE(Slider()->value(), 10);
        QTest::mouseClick(Slider(), Qt::LeftButton, {}, QPoint(Slider()->width() - 4, thumb.center().y()));
        QCOMPARE(TestForm->Reports, (Reports{12, 12}));
    }

    // Another button pressed and released during a drag ends nothing: the
    // drag goes on and its own release reports once.
    void anotherButtonDuringADragEndsNothing() {
        StartAt(4);
        QPoint at = ThumbRect(*Slider()).center();
        QTest::mousePress(Slider(), Qt::LeftButton, {}, at);
        at += QPoint(20, 0);
        QTest::mouseMove(Slider(), at);
        const int dragged = Slider()->value();
        QVERIFY(dragged > 4);
        QTest::mousePress(Slider(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Slider(), Qt::RightButton, {}, at);
        QCOMPARE(TestForm->Reports, (Reports{dragged}));
        QVERIFY(Slider()->isSliderDown());
        at += QPoint(20, 0);
        QTest::mouseMove(Slider(), at);
        const int further = Slider()->value();
        QVERIFY(further > dragged);
        QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at);
        QCOMPARE(TestForm->Reports, (Reports{dragged, further, further}));
        QVERIFY(!Slider()->isSliderDown());
    }

    // The left button held in the channel pages at once, then once per
    // repeat tick while the thumb is short of the pointer, never by more than
    // a page; standing at or past it, the ticks report nothing; the release
    // reports once. The pointer rests where the thumb stands centred at
    // `pointer`; the pages are worked out by hand.
    // clang-format off
    void holdingTheChannelPagesUpToThePointer_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<Reports>("pages");
        QTest::newRow("right, an even distance") << 4 << 10 << Reports{6, 8, 10};
        QTest::newRow("right, an odd one: the last page passes by one") << 4 << 9 << Reports{6, 8, 10};
        QTest::newRow("left") << 16 << 11 << Reports{14, 12, 10};
        QTest::newRow("up to the end of the range") << 15 << 20 << Reports{17, 19, 20};
        QTest::newRow("one page short of it") << 10 << 11 << Reports{12};
    }
    // clang-format on
    void holdingTheChannelPagesUpToThePointer() {
        QFETCH(int, start);
        QFETCH(int, pointer);
        QFETCH(Reports, pages);
        StartAt(start);
        const QPoint at = ThumbRect(*Slider(), pointer).center();
        QVERIFY(!ThumbRect(*Slider()).contains(at));
        TimerTicks ticks(*Slider());
        QTest::mousePress(Slider(), Qt::LeftButton, {}, at);
        QCOMPARE(TestForm->Reports, Reports{pages.front()});  // the first page at once
        QTRY_COMPARE_WITH_TIMEOUT(TestForm->Reports, pages, ScaledMs(10000));
        // Standing there, further ticks report nothing.
        const int arrived = ticks.count;
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count >= arrived + 6, ScaledMs(10000));
        QCOMPARE(TestForm->Reports, pages);
        QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at);
        Reports released = pages;
        released.push_back(pages.back());
        QCOMPARE(TestForm->Reports, released);
        // Released, the ticks stop.
        const int stopped = ticks.count;
        QVERIFY2(!QTest::qWaitFor([&] { return ticks.count != stopped; }, ScaledMs(200)), "a tick after the release");
    }

    // The handler lets pending input run, as the update does, and the end
    // of the action (or more) is handled there, inside the handler of its
    // start: each action still ends once, and afterwards nothing reports.
    // clang-format off
    void anEndHandledInsideItsStartsHandlerEndsItOnce_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("inside");  // delivered inside the first report's handler
        QTest::addColumn<Reports>("reports");
        QTest::newRow("a quick click left of the thumb") << "press@left" << "release" << Reports{8, 8};
        QTest::newRow("a quick click right of the thumb") << "press@right" << "release" << Reports{12, 12};
        QTest::newRow("a second quick click in the first page's handler")
            << "press@left" << "release press@left release" << Reports{8, 8, 6, 6};
        // Standing past the pointer, a stray repeat would page back toward it.
        QTest::newRow("a quick click right of the thumb, then End")
            << "press@right" << "release key:End keyup:End" << Reports{12, 12, 20, 20};
        QTest::newRow("a drag released in its first move's handler") << "press@thumb move+30" << "release"
                                                                     << Reports{13, 13};
        QTest::newRow("a key press") << "key:Right" << "keyup:Right" << Reports{11, 11};
        QTest::newRow("a held key's repeats and release")
            << "key:Right" << "repeat:Right repeat:Right keyup:Right" << Reports{11, 12, 13, 13};
        QTest::newRow("a wheel notch, and another inside") << "wheel+" << "wheel+" << Reports{12, 14, 14, 14};
    }
    // clang-format on
    void anEndHandledInsideItsStartsHandlerEndsItOnce() {
        QFETCH(QString, start);
        QFETCH(QString, inside);
        QFETCH(Reports, reports);
        StartAt(10);
        TimerTicks ticks(*Slider());
        Input input;
        TTrackBar& bar = *TestForm->TrackBar;
        bool delivered = false;
        bar.OnChange = [&](TObject*) {
            TestForm->Reports.push_back(bar.Position());
            if (!std::exchange(delivered, true)) input.Perform(inside);
            Application->ProcessMessages();
        };
        input.Perform(start);
        QCOMPARE(TestForm->Reports, reports);
        QVERIFY(!Slider()->isSliderDown());
        QVERIFY2(StaysQuiet(ticks), "the slider went on reporting, or its repeat ticking, with no input");
        QCOMPARE(Slider()->value(), reports.back());
    }

    // The held channel's repeat: a release handled inside a later page's
    // handler ends it there.
    void aReleaseInsideARepeatedPagesHandlerEndsTheRepeat() {
        StartAt(4);
        TimerTicks ticks(*Slider());
        const QPoint at = ThumbRect(*Slider(), 16).center();
        TTrackBar& bar = *TestForm->TrackBar;
        bar.OnChange = [&](TObject*) {
            TestForm->Reports.push_back(bar.Position());
            if (TestForm->Reports.size() == 2) QTest::mouseRelease(Slider(), Qt::LeftButton, {}, at);
            Application->ProcessMessages();
        };
        QTest::mousePress(Slider(), Qt::LeftButton, {}, at);
        QTRY_COMPARE_WITH_TIMEOUT(TestForm->Reports, (Reports{6, 8, 8}), ScaledMs(5000));
        QVERIFY2(StaysQuiet(ticks), "the repeat went on after its release");
    }

    // A key or the left button still down when the focus leaves ends its
    // action there, once: its release goes elsewhere. A release whose press
    // went down elsewhere ends nothing.
    // clang-format off
    void losingTheFocusEndsAHeldAction_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("a key") << "key:Right" << Reports{11, 11};
        QTest::newRow("the left button in the channel") << "press@right" << Reports{12, 12};
        QTest::newRow("the left button on the thumb, dragged") << "press@thumb move+30" << Reports{13, 13};
    }
    // clang-format on
    void losingTheFocusEndsAHeldAction() {
        QFETCH(QString, held);
        QFETCH(Reports, reports);
        QVERIFY(QTest::qWaitForWindowActive(TestForm->Window(), WindowWaitMs));
        StartAt(10);
        Slider()->setFocus();
        TimerTicks ticks(*Slider());
        Input input;
        input.Perform(held);
        TestForm->ButtonDraw->Widget()->setFocus();
        QCOMPARE(TestForm->Reports, reports);
        QVERIFY(!Slider()->isSliderDown());
        QVERIFY2(StaysQuiet(ticks), "the slider went on reporting after the focus left");
        input.Perform("release keyup:Right");  // back here at last, they end nothing more
        QCOMPARE(TestForm->Reports, reports);
    }
    void aReleaseWithoutItsPressEndsNothing() {
        StartAt(10);
        sendKey(QEvent::KeyRelease, Qt::Key_Right);
        QTest::mouseRelease(Slider(), Qt::LeftButton, {}, ThumbRect(*Slider()).center());
        QVERIFY(TestForm->Reports.empty());
    }

    // A notch steps three lines, at most a page, and ends at once, also where
    // it cannot move; a sliver of a notch too small for a line moves nothing
    // and reports nothing until the slivers add up to one.
    // clang-format off
    void aWheelNotchReportsItsStepAndItsEnd_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<Reports>("reports");
        QTest::newRow("up") << 10 << QList<int>{120} << Reports{12, 12};
        QTest::newRow("down") << 10 << QList<int>{-120} << Reports{8, 8};
        QTest::newRow("up at the end") << 20 << QList<int>{120} << Reports{20, 20};
        QTest::newRow("down at the start") << 0 << QList<int>{-120} << Reports{0, 0};
        QTest::newRow("up into the end") << 19 << QList<int>{120} << Reports{20, 20};
        QTest::newRow("a third of a notch is a line") << 10 << QList<int>{40} << Reports{11, 11};
        QTest::newRow("slivers") << 10 << QList<int>{10, 10, 10} << Reports{};
        QTest::newRow("slivers that add up to a line") << 10 << QList<int>{10, 10, 10, 10} << Reports{11, 11};
    }
    // clang-format on
    void aWheelNotchReportsItsStepAndItsEnd() {
        QFETCH(int, start);
        QFETCH(QList<int>, angles);
        QFETCH(Reports, reports);
        StartAt(start);
        for (int angle : angles) sendWheel(angle);
        QCOMPARE(TestForm->Reports, reports);
        QCOMPARE(TestForm->TrackBar->Position(), reports.empty() ? start : reports.back());
    }

    // Right and middle presses, and their releases, as the window system
    // delivers them: on the thumb or in the channel, hovered, with the focus
    // elsewhere, they move nothing, report nothing, take no focus and repaint
    // nothing; the slider's picture (Qt's own drawing of it) stays as it was.
    // clang-format off
    void otherButtonsLeaveTheSliderAsItWas_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("where");
        QTest::newRow("right, channel") << int(Qt::RightButton) << "channel";
        QTest::newRow("right, thumb") << int(Qt::RightButton) << "thumb";
        QTest::newRow("middle, channel") << int(Qt::MiddleButton) << "channel";
        QTest::newRow("middle, thumb") << int(Qt::MiddleButton) << "thumb";
        QTest::newRow("middle, double") << int(Qt::MiddleButton) << "double";
    }
    // clang-format on
    void otherButtonsLeaveTheSliderAsItWas() {
        QFETCH(int, button);
        QFETCH(QString, where);
        QWindow* window = TestForm->Window()->windowHandle();
        QVERIFY(QTest::qWaitForWindowActive(window, WindowWaitMs));
        StartAt(10);
        QWidget* focused = TestForm->ButtonDraw->Widget();
        focused->setFocus();
        const QRect thumb = ThumbRect(*Slider());
        const QPoint local = where == "thumb" ? thumb.center() : QPoint(Slider()->width() - 4, thumb.center().y());
        const QPoint at = Slider()->mapTo(TestForm->Window(), local);
        QTest::mouseMove(window, at);
        Slider()->repaint();  // painted now: no repaint the move asked for comes later
        const bool hovered = Slider()->underMouse();
        const QImage before = Slider()->grab().toImage();
        Paints paints(*Slider());

        const auto b = Qt::MouseButton(button);
        if (where == "double") QTest::mouseDClick(window, b, {}, at);
        else QTest::mouseClick(window, b, {}, at);

        QVERIFY2(!QTest::qWaitFor([&] { return paints.count > 0; }, ScaledMs(300)), "the slider was repainted");
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(Slider()->underMouse(), hovered);
        QVERIFY(TestForm->Reports.empty());
        QCOMPARE(Slider()->value(), 10);
        QCOMPARE(Slider()->grab().toImage(), before);
        // The left button still acts, through the same window, and takes the focus.
        const QPoint channel(Slider()->width() - 4, thumb.center().y());
        QTest::mouseClick(window, Qt::LeftButton, {}, Slider()->mapTo(TestForm->Window(), channel));
        QCOMPARE(TestForm->Reports, (Reports{12, 12}));
        QCOMPARE(QApplication::focusWidget(), Slider());
    }

    // A state looks the same however often it is drawn: hovered, focused or
    // neither, the slider painted again and again is the picture of its first
    // drawing in a process whose style has kept no pictures yet (Fusion's
    // ticks once turned grey from the second drawing on).
    void aStateLooksTheSameEveryTimeItIsDrawn_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("resting") << "resting";
        QTest::newRow("hovered") << "hovered";
        QTest::newRow("focused") << "focused";
    }
    void aStateLooksTheSameEveryTimeItIsDrawn() {
        QFETCH(QString, state);
        QWindow* window = TestForm->Window()->windowHandle();
        QVERIFY(QTest::qWaitForWindowActive(window, WindowWaitMs));
        if (state == "hovered") {
            QTest::mouseMove(window, Slider()->geometry().topLeft() - QPoint(4, 4));
            QTest::mouseMove(window, Slider()->geometry().center());
        }
        if (state == "focused") Slider()->setFocus();
        QCOMPARE(Slider()->underMouse(), state == "hovered");
        QCOMPARE(Slider()->hasFocus(), state == "focused");
        QPixmapCache::clear();
        const QImage first = Slider()->grab().toImage();
        for (int again = 1; again <= 3; ++again) QCOMPARE(Slider()->grab().toImage(), first);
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

    // clang-format off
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
    // clang-format on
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
