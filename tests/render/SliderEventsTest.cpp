// The window driven the way users drive it: notifications that arrive while an
// update runs and are handled inside it, columns whose numbers get shorter,
// and real drags of the thumbs. In each case the end result is compared,
// pixel by pixel, with a window that reached the same inputs plainly. Quick
// clicks and wheel notches end once, and nothing runs after them.
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include "tests/kit/HeldKey.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/RecordViews.h"
#include "model/ShoreModel.h"
#include "tests/kit/SliderThumb.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"
#include "tests/kit/WindowState.h"

using namespace vantrel;
using namespace vantrel::testing;
using platform::TTrackBar;

namespace {

TTrackBar* slider(const QString& name) {
    return name == "wind" ? Form1->TrackBarWindDirection : Form1->TrackBarWaveHeight;
}

int keyCode(const QString& name) {
    if (name == "Right") return Qt::Key_Right;
    if (name == "Left") return Qt::Key_Left;
    if (name == "PageDown") return Qt::Key_PageDown;
    if (name == "PageUp") return Qt::Key_PageUp;
    if (name == "End") return Qt::Key_End;
    if (name == "Home") return Qt::Key_Home;
    qFatal("unknown key %s", qPrintable(name));
}

// Queues one action to be handled by a later pass of the event loop:
//   key:SLIDER:KEY  a press and release of that key on the slider's window
//   anything else   a Drive() script word (a drag, a click), run when its turn comes
void queue(const QString& action) {
    const QStringList parts = action.split(':');
    if (parts.size() == 3 && parts[0] == "key") {
        QWidget* widget = slider(parts[1])->Widget();
        const int key = keyCode(parts[2]);
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    } else {
        QMetaObject::invokeMethod(
            qApp, [action] { Drive(action); }, Qt::QueuedConnection);
    }
}

// Sends one mouse event to the slider's window, as the window system would.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Drags the thumb by `steps` mouse moves of `pixels` each, then releases it.
void mouseDrag(TTrackBar* bar, int steps, int pixels) {
    auto* s = bar->Slider();
    const QPoint start = ThumbRect(*s).center();
    mouse(s, QEvent::MouseButtonPress, start, Qt::LeftButton);
    QPoint at = start;
    for (int k = 0; k < steps; ++k) {
        at += QPoint(pixels, 0);
        mouse(s, QEvent::MouseMove, at, Qt::LeftButton);
    }
    mouse(s, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Posts a quick click of the left button, press and release back to back,
// where the thumb would stand at `position`.
void postClick(TTrackBar* bar, int position) {
    QSlider* s = bar->Slider();
    const QPoint at = ThumbRect(*s, position).center();
    QCoreApplication::postEvent(s, new QMouseEvent(QEvent::MouseButtonPress, at, s->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(s, new QMouseEvent(QEvent::MouseButtonRelease, at, s->mapToGlobal(at), Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

// Posts a wheel notch, up (toward the end of the range) or down.
void postNotch(TTrackBar* bar, int angle) {
    QSlider* s = bar->Slider();
    const QPointF at = s->rect().center();
    QCoreApplication::postEvent(s, new QWheelEvent(at, s->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                                                   Qt::NoModifier, Qt::NoScrollPhase, false));
}

// Polls a generous while after the event queue is idle: false as soon as
// anything is drawn or shown, with nothing left to drive a handler.
bool nothingRunsAnyMore(const Recorder& record) {
    const std::size_t ops = record.ops.size();
    QDeadlineTimer deadline(ScaledMs(1200));  // a stray channel repeat would start after 500 ms
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        if (record.ops.size() != ops) return false;
    }
    return true;
}

}  // namespace

class SliderEventsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    // Notifications and clicks queued before a handler starts, or posted while
    // it runs, are handled inside its update's first step; when all is done the
    // window equals a fresh one driven straight to the last positions.
    // clang-format off
    void nested_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("queued");   // actions, blank-separated
        QTest::addColumn<bool>("fromHandler");  // queue them while the outer handler runs
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("fresh");
        QTest::newRow("keys on the wind slider during its own drag")
            << "wave=10" << "key:wind:Right key:wind:Right key:wind:Right" << false << "wind=10" << "wave=10 wind=13";
        QTest::newRow("wave drags during a wind drag")
            << QString() << "wave=5 wave=20 wave=7" << false << "wind=200" << "wind=200 wave=7";
        QTest::newRow("both sliders during a wave drag: its release re-reads the thumb")
            << QString() << "wind=30 wave=12 wind=300 wave=3" << false << "wave=25" << "wind=300 wave=3";
        QTest::newRow("keys pressed while the wind handler runs")
            << "wave=30 wind=250" << "key:wind:PageDown key:wind:PageDown key:wave:Left" << true << "wind=100"
            << "wave=29 wind=104";
        QTest::newRow("a wind drag back to a long-numbered position while the wave handler runs")
            << "wind=0 wave=10" << "wind=31 wind=0" << true << "wave=11" << "wave=11 wind=0";
        QTest::newRow("Beach and Angles clicked during an update")
            << "wave=4" << "beach" << false << "wind=45" << "beach wave=4 wind=45";
    }
    // clang-format on
    void nested() {
        QFETCH(QString, before);
        QFETCH(QString, queued);
        QFETCH(bool, fromHandler);
        QFETCH(QString, outer);
        QFETCH(QString, fresh);
        Drive(before);
        const QStringList actions = queued.split(' ', Qt::SkipEmptyParts);
        // Queued last, the sentinel runs once everything before it has been handled.
        bool drained = false;
        const auto queueAll = [&] {
            for (const QString& a : actions) queue(a);
            QMetaObject::invokeMethod(
                qApp, [&drained] { drained = true; }, Qt::QueuedConnection);
        };
        // Declared before the recorder, so its hook never outlives what it reads.
        bool queuedYet = false;
        Recorder record;
        if (fromHandler) {
            record.onOp = [&](const Op& op) {
                if (!queuedYet && op.kind == Op::Edit) {
                    queuedYet = true;
                    queueAll();
                }
            };
        } else {
            queueAll();
        }
        Drive(outer);
        QTRY_VERIFY_WITH_TIMEOUT(drained, ScaledMs(2000));
        HandlerStarts starts;
        for (const Op& op : record.ops) starts.See(op);
        QVERIFY2(starts.nested > 0, "no handler ran nested inside an update");
        const WindowState got = CaptureState();
        ReopenWindow();
        Drive(fresh);
        CompareStates(got, CaptureState());
    }

    // A quick click in a channel, its release queued by the time the page's
    // update handles pending messages, or two wheel notches, the second
    // handled inside the first one's update: each action runs the handler
    // for its step and once more to end; after "Clear" nothing runs again,
    // and the drawing area stays as "Clear" left it.
    // clang-format off
    void quickInputEndsOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("slider");
        // left: a click there; right: a click there, then End, past where a
        // stray repeat would page back to; up or down: two notches
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("wind, a click left of the thumb") << "wind=100" << "wind" << "left" << QStringList{"98", "98"};
        QTest::newRow("wind, a click right of the thumb, then End")
            << "wind=100" << "wind" << "right" << QStringList{"102", "102", "360", "360"};
        QTest::newRow("wave, a click left of the thumb") << "wave=15" << "wave" << "left" << QStringList{"13", "13"};
        QTest::newRow("wave, a click right of the thumb, then End")
            << "wave=15" << "wave" << "right" << QStringList{"17", "17", "30", "30"};
        QTest::newRow("wind, notches down") << "wind=100" << "wind" << "down" << QStringList{"98", "96", "96", "96"};
        QTest::newRow("wave, notches up into the end")
            << "wave=28" << "wave" << "up" << QStringList{"30", "30", "30", "30"};
        QTest::newRow("wave, notches down at the start")
            << "wave=1" << "wave" << "down" << QStringList{"1", "1", "1", "1"};
    }
    // clang-format on
    void quickInputEndsOnce() {
        QFETCH(QString, before);
        QFETCH(QString, slider);
        QFETCH(QString, input);
        QFETCH(QStringList, shown);
        Drive(before);
        TTrackBar* bar = ::slider(slider);
        Recorder record;
        const int aside = (bar->Max() - bar->Min()) / 5;  // a few pages, and short of either end
        if (input == "left") {
            postClick(bar, bar->Position() - aside);
        } else if (input == "right") {
            postClick(bar, bar->Position() + aside);
            queue("key:" + slider + ":End");
        } else {
            for (int notch = 0; notch < 2; ++notch) postNotch(bar, input == "up" ? 120 : -120);
        }
        bool drained = false;
        QMetaObject::invokeMethod(
            qApp, [&drained] { drained = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(drained, ScaledMs(2000));
        HandlerStarts starts;
        for (const Op& op : record.ops) starts.See(op);
        QVERIFY2(starts.nested > 0, "no handler ran nested inside an update");
        const char* box = slider == "wind" ? "EditBoxWindDirectionDegrees" : "EditBoxWaveHeight";
        QStringList got;
        for (const std::string& text : EditsOf(record.ops, box)) got << QString::fromStdString(text);
        QCOMPARE(got, shown);

        Form1->ButtonClear->Click();
        const QImage cleared = Surface();
        QVERIFY2(nothingRunsAnyMore(record), "a handler ran after \"Clear\" with no input");
        QCOMPARE(Surface(), cleared);
    }

    // A column number that gets shorter leaves no tail of the longer one: the
    // window equals one where the same last update came right after "Clear".
    // clang-format off
    void shorterNumbers_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("a height becomes 3") << "wave=10" << "wind=90";
        QTest::newRow("segment 0's difference becomes 0.036") << "wave=10 wind=0" << "wind=31";
        QTest::newRow("differences lose their sign") << "wind=0" << "wind=61";
        QTest::newRow("heights lose their sign") << "wave=10 wind=0" << "wind=200";
    }
    // clang-format on
    void shorterNumbers() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Recorder record;
        Drive(before);
        const std::vector<Op> old = LastUpdateTexts(record.ops);
        Drive(after);
        const std::vector<Op> now = LastUpdateTexts(record.ops);
        bool shorter = false;
        for (std::size_t i = 0; i < now.size(); ++i)
            shorter |= Form1->Canvas->TextWidth(now[i].text) < Form1->Canvas->TextWidth(old[i].text);
        QVERIFY2(shorter, "no column text got shorter: the case shows nothing");
        const QImage mended = Surface();

        ReopenWindow();
        Drive(before + " clear " + after);
        const QImage cleared = Surface();
        const Difference d = Compare(mended, cleared, mended.rect());
        QVERIFY2(d.count == 0, qPrintable(Describe(d, mended, cleared)));
    }

    // Clearing the old column boxes touches nothing but the columns: the beach,
    // drawn over the previous update, keeps every pixel the new texts leave free.
    // clang-format off
    void mendKeepsTheBeach_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("long differences, then short") << "wave=10 wind=0" << "wind=31";
        QTest::newRow("heights shrink") << "wave=30 wind=200" << "wave=3";
        QTest::newRow("a height becomes 3") << "wave=10 wind=0" << "wind=90";
    }
    // clang-format on
    void mendKeepsTheBeach() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Drive("beach");
        const QImage beach = Surface();
        ReopenWindow();
        Recorder record;
        Drive(before + " beach " + after);
        const QImage got = Surface();
        QRegion written;
        for (const Op& t : LastUpdateTexts(record.ops))
            written += QRect(t.x, t.y, Form1->Canvas->TextWidth(t.text), Form1->Canvas->TextHeight());
        const QRgb silver = ToPixel(platform::clSilver);
        const int coastRight = 290;  // the columns start right of the coast
        for (int y = 0; y < got.height(); ++y)
            for (int x = coastRight; x < got.width(); ++x)
                if (beach.pixel(x, y) != silver && !written.contains(QPoint(x, y)) &&
                    got.pixel(x, y) != beach.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("the beach lost its pixel (%1, %2)").arg(x).arg(y)));
    }

    // The screen shows every change the handlers make: once the window has
    // painted, it equals the surface outside the controls.
    // clang-format off
    void screenFollows_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("a wave drag") << "wave=10";
        QTest::newRow("wind drags, needle and columns") << "wave=10 wind=90 wind=300 wind=301";
        QTest::newRow("beach, clear, then the sliders") << "beach wave=5 clear wind=10 beach";
    }
    // clang-format on
    void screenFollows() {
        QFETCH(QString, script);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenDifferences(), 0, ScaledMs(2000));  // exposed
        Drive(script);
        QTRY_COMPARE_WITH_TIMEOUT(ScreenDifferences(), 0, ScaledMs(2000));
    }

    // A real drag of a thumb (mouse moves, or a key held down) notifies for
    // every step and once more on release; the window then equals one where
    // the same positions were set one by one.
    // clang-format off
    void drag_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("key");  // 0: drag with the mouse
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("pixels");
        QTest::newRow("wind thumb, mouse to the right") << "wave=10" << "wind" << 0 << 12 << 9;
        QTest::newRow("wind thumb, mouse to the left") << "wave=6 wind=300" << "wind" << 0 << 10 << -11;
        QTest::newRow("wave thumb, mouse") << "wind=120" << "wave" << 0 << 9 << 13;
        QTest::newRow("wind thumb, Right held") << "wave=10 wind=20" << "wind" << int(Qt::Key_Right) << 6 << 0;
        QTest::newRow("wave thumb, Page Up held") << "wave=25" << "wave" << int(Qt::Key_PageUp) << 5 << 0;
    }
    // clang-format on
    void drag() {
        QFETCH(QString, before);
        QFETCH(QString, slider);
        QFETCH(int, key);
        QFETCH(int, steps);
        QFETCH(int, pixels);
        Drive(before);
        Recorder record;
        TTrackBar* bar = ::slider(slider);
        if (key == 0) mouseDrag(bar, steps, pixels);
        else HoldKey(*bar->Widget(), key, steps);
        const std::vector<std::string> shown =
            EditsOf(record.ops, slider == "wind" ? "EditBoxWindDirectionDegrees" : "EditBoxWaveHeight");
        QVERIFY2(shown.size() >= 4, "the drag passed too few positions to show anything");
        // A held key: a run for the press, one per repeat, one for the release.
        if (key != 0) QCOMPARE(shown.size(), std::size_t(steps) + 2);
        // The release repeats the last position.
        QCOMPARE(QString::fromStdString(shown.back()), QString::fromStdString(shown[shown.size() - 2]));
        const WindowState got = CaptureState();

        ReopenWindow();
        Drive(before);
        QString last;
        for (const std::string& p : shown) {
            const QString position = QString::fromStdString(p);
            if (position != last) Drive(slider + "=" + position);
            last = position;
        }
        CompareStates(got, CaptureState());
    }
};

QTEST_MAIN(SliderEventsTest)
#include "SliderEventsTest.moc"
