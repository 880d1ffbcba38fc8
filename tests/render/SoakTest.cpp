// A long seeded run of random user actions on the real window: key steps
// (held ones too), quick page clicks, wheel notches, right and middle clicks
// (through the form's platform window, as the window system delivers them),
// drags, "Beach and Angles", "Clear" and exposes, a good share of them
// delivered while a slider handler runs so that they are handled nested
// inside its update. Once the queue is idle, no handler may run on its own
// for a generous while. It ends with "Clear", one notification of each
// slider at its final position and "Beach and Angles"; the window must then
// equal a fresh one driven straight there (no position, needle angle, pen or
// remembered text box may drift), and the heap in use must not grow after
// warm-up.
//
// VANTREL_SOAK_ACTIONS sets the number of actions (MinimumActions by
// default, no fewer), VANTREL_SOAK_SEED the seed.
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <functional>
#include <malloc.h>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "tests/kit/MainWindow.h"
#include "tests/kit/RecordViews.h"
#include "tests/kit/SliderThumb.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"
#include "tests/kit/WindowState.h"

using namespace vantrel;
using namespace vantrel::testing;
using platform::TTrackBar;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// An action takes some ten times as long under the sanitizers. They report
// a bad access the first time it happens and a block lost outright at the
// end, so a third of the run shows what the whole shows (over a thousand of
// its actions delivered inside a running handler); the heap growth over its
// last 2,000 actions still shows a leak of some 32 bytes an action.
constexpr long MinimumActions = 3000;
#else
constexpr long MinimumActions = 10000;
#endif
constexpr long WarmUpActions = 1000;

long fromEnvironment(const char* name, long fallback) {
    bool ok = false;
    const long value = qEnvironmentVariable(name).toLong(&ok);
    return ok ? value : fallback;
}

// Bytes the heap holds for live allocations (not what it keeps for reuse).
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // glibc counts the chunks a thread keeps for reuse (up to 7 of each size
    // from 32 to 1040 bytes) as in use, which made the count swing by tens of
    // kilobytes with the last frees. Holding 8 chunks of each of those sizes
    // (a request of 24 + 16k bytes takes a chunk of 32 + 16k) while counting
    // empties this thread's store; what is held is then taken off.
    constexpr std::size_t Sizes = 64, PerSize = 8;
    std::vector<void*> held;
    held.reserve(Sizes * PerSize);
    std::size_t heldBytes = malloc_usable_size(held.data()) + sizeof(std::size_t);
    for (std::size_t k = 0; k < Sizes; ++k)
        for (std::size_t n = 0; n < PerSize; ++n) {
            held.push_back(std::malloc(24 + 16 * k));
            heldBytes += malloc_usable_size(held.back()) + sizeof(std::size_t);  // the chunk, with its size word
        }
    const struct mallinfo2 info = mallinfo2();
    for (void* p : held) std::free(p);
    return info.uordblks + info.hblkhd - heldBytes;
#endif
}

void post(QObject* target, QEvent* event) { QCoreApplication::postEvent(target, event); }

void postKey(QWidget* w, QEvent::Type type, int key, bool repeat) {
    post(w, new QKeyEvent(type, key, Qt::NoModifier, QString(), repeat));
}

void postMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    post(w, new QMouseEvent(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier));
}

// The random user. Each action is made into events or calls posted to the
// event loop, so that it runs wherever the loop next turns: at the top, or
// inside an update that handles pending messages.
class User {
public:
    explicit User(unsigned seed) : random_(seed) {}

    std::function<void()> NextAction() {
        const int kind = pick(100);
        TTrackBar* bar = pick(2) ? Form1->TrackBarWindDirection : Form1->TrackBarWaveHeight;
        QSlider* s = bar->Slider();
        if (kind < 26) return keyStep(s);
        if (kind < 42) return pageClick(s);
        if (kind < 50) return wheel(s);
        if (kind < 54) return otherButton(s);
        if (kind < 60) return mouseDrag(s);
        if (kind < 70) {
            const int to = bar->Min() + pick(bar->Max() - bar->Min() + 1);
            return invoked([bar, to] { bar->DragTo(to); });
        }
        if (kind < 80) return invoked([] { Form1->ButtonPlotBeachAngles->Click(); });
        if (kind < 88) return invoked([] { Form1->ButtonClear->Click(); });
        return expose();
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    static std::function<void()> invoked(std::function<void()> call) {
        return [call] { QMetaObject::invokeMethod(qApp, call, Qt::QueuedConnection); };
    }

    std::function<void()> keyStep(QSlider* s) {
        static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                   Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const int key = keys[pick(pick(10) == 0 ? 8 : 6)];  // the ends now and then
        const int repeats = pick(4) == 0 ? 1 + pick(3) : 0;
        return [s, key, repeats] {
            postKey(s, QEvent::KeyPress, key, false);
            for (int k = 0; k < repeats; ++k) {
                postKey(s, QEvent::KeyRelease, key, true);
                postKey(s, QEvent::KeyPress, key, true);
            }
            postKey(s, QEvent::KeyRelease, key, false);
        };
    }

    // On the line of the channel (the thumb stands centred on it), anywhere
    // along it: mostly beside the thumb, where it pages.
    QPoint alongTheChannel(QSlider* s) { return QPoint(pick(s->width()), ThumbRect(*s).center().y()); }

    // A quick click: press and release back to back.
    std::function<void()> pageClick(QSlider* s) {
        const QPoint at = alongTheChannel(s);
        return [s, at] {
            postMouse(s, QEvent::MouseButtonPress, at, Qt::LeftButton);
            postMouse(s, QEvent::MouseButtonRelease, at, Qt::NoButton);
        };
    }

    // One or two notches, now and then a sliver of one.
    std::function<void()> wheel(QSlider* s) {
        const int notches = 1 + pick(2);
        const int angle = (pick(2) ? 120 : -120) / (pick(5) == 0 ? 4 : 1);
        const QPointF at = alongTheChannel(s);
        return [s, notches, angle, at] {
            for (int n = 0; n < notches; ++n)
                post(s, new QWheelEvent(at, s->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                                        Qt::NoModifier, Qt::NoScrollPhase, false));
        };
    }

    std::function<void()> otherButton(QSlider* s) {
        const Qt::MouseButton button = pick(2) ? Qt::RightButton : Qt::MiddleButton;
        const QPoint at = s->mapTo(s->window(), alongTheChannel(s));
        return [s, button, at] {
            QWindow* window = s->window()->windowHandle();
            const QPoint global = s->window()->mapToGlobal(at);
            post(window, new QMouseEvent(QEvent::MouseButtonPress, at, at, global, button, button, Qt::NoModifier));
            post(window,
                 new QMouseEvent(QEvent::MouseButtonRelease, at, at, global, button, Qt::NoButton, Qt::NoModifier));
        };
    }

    std::function<void()> mouseDrag(QSlider* s) {
        std::vector<int> moves(std::size_t(1 + pick(5)));
        for (int& dx : moves) dx = pick(61) - 30;
        return [s, moves] {
            QPoint at = ThumbRect(*s).center();  // where the thumb stands once the user takes hold
            postMouse(s, QEvent::MouseButtonPress, at, Qt::LeftButton);
            for (int dx : moves) postMouse(s, QEvent::MouseMove, at += QPoint(dx, 0), Qt::LeftButton);
            postMouse(s, QEvent::MouseButtonRelease, at, Qt::NoButton);
        };
    }

    std::function<void()> expose() {
        QWidget* w = Form1->Window();
        if (pick(4) == 0) return invoked([w] { w->repaint(); });
        const QRect part(pick(w->width()), pick(w->height()), 1 + pick(300), 1 + pick(300));
        return [w, part] { w->update(part); };
    }

    std::mt19937 random_;
};

// Counts the timer events the sliders receive: the ticks of a held channel's
// repeat, which first comes 500 ms after the press. Every press in the run
// is released right after it, so no repeat may tick.
struct RepeatTicks : QObject {
    RepeatTicks() {
        for (TTrackBar* bar : {Form1->TrackBarWaveHeight, Form1->TrackBarWindDirection})
            bar->Slider()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++count;
        return false;
    }
    long count = 0;
};

// Runs everything posted so far, and whatever that posts in turn.
void drain() {
    bool done = false;
    QMetaObject::invokeMethod(
        qApp, [&done] { done = true; }, Qt::QueuedConnection);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The heap in use with the window just painted whole: Qt keeps a buffer the
// size of the last part of the surface the window painted (an expose's part
// is up to 300 pixels square), which would otherwise count.
std::size_t settledHeapInUse() {
    Form1->Window()->repaint();
    drain();
    return heapInUse();
}

// Polls a generous while with nothing posted: false as soon as a handler
// starts. A repeat outliving its press would page within 500 ms.
bool noHandlerStartsFor(const HandlerStarts& starts) {
    const long before = starts.starts;
    QDeadlineTimer deadline(ScaledMs(1500));
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        if (starts.starts != before) return false;
    }
    return true;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void init() { OpenWindow(); }
    void cleanup() { CloseWindow(); }

    void nothingDriftsOverALongRandomRun() {
        const long actions = std::max(MinimumActions, fromEnvironment("VANTREL_SOAK_ACTIONS", MinimumActions));
        const auto seed = unsigned(fromEnvironment("VANTREL_SOAK_SEED", 8));
        // Until then the caches fill: the texts of positions not seen before.
        const long warmUp = std::max(WarmUpActions, actions / 10);
        User user(seed);

        // Actions set aside here are posted by the next slider handler that
        // starts (its first edit box), so its update handles them nested.
        std::deque<std::function<void()>> setAside;
        long nestedActions = 0;
        HandlerStarts starts;
        Recorder watch;
        watch.keep = false;
        watch.onOp = [&](const Op& op) {
            if (!starts.See(op)) return;
            for (const auto& deliver : setAside) deliver();
            nestedActions += long(setAside.size());
            setAside.clear();
        };

        RepeatTicks ticks;
        std::size_t warmHeap = 0;
        for (long i = 0; i < actions; ++i) {
            if (i == warmUp) {
                drain();
                warmHeap = settledHeapInUse();
            }
            std::function<void()> action = user.NextAction();
            if (user.pick(100) < 40) {
                setAside.push_back(std::move(action));
            } else {
                action();
                drain();
            }
        }
        for (const auto& deliver : setAside) deliver();
        setAside.clear();
        drain();
        const std::size_t endHeap = settledHeapInUse();
        QVERIFY2(noHandlerStartsFor(starts), "a handler ran on its own after the last action");
        // At either end of the range, whichever way a repeat outliving its
        // press would page, it would page now.
        for (const int key : {Qt::Key_End, Qt::Key_Home}) {
            for (TTrackBar* bar : {Form1->TrackBarWaveHeight, Form1->TrackBarWindDirection}) {
                postKey(bar->Slider(), QEvent::KeyPress, key, false);
                postKey(bar->Slider(), QEvent::KeyRelease, key, false);
            }
            drain();
            QVERIFY2(noHandlerStartsFor(starts), "a handler ran on its own after End or Home");
        }
        QVERIFY2(ticks.count == 0,
                 qPrintable(QStringLiteral("a slider's repeat ticked %1 times with no press held").arg(ticks.count)));

        // The end: "Clear", each slider once at its place, "Beach and Angles".
        Form1->ButtonClear->Click();
        Form1->TrackBarWaveHeight->Notify();
        Form1->TrackBarWindDirection->Notify();
        Form1->ButtonPlotBeachAngles->Click();
        drain();
        const WindowState got = CaptureState();

        const double share = double(nestedActions) / double(actions);
        const long grown = long(endHeap) - long(warmHeap);
        qInfo(
            "seed %u, %ld actions: %ld delivered inside a running handler (%.0f%%), %ld of %ld handler starts "
            "nested; heap in use %.2f MiB after warm-up (%ld actions), %+ld bytes at the end",
            seed, actions, nestedActions, 100 * share, starts.nested, starts.starts, double(warmHeap) / (1 << 20),
            warmUp, grown);
        QVERIFY2(share >= 0.25, "too few actions were delivered while a handler ran");
        QVERIFY2(starts.nested > actions / 10, "too few handlers ran nested");
        // A leak of a few bytes an action would show as tens of kilobytes.
        QVERIFY2(grown < 64 * 1024, "the heap in use grew after warm-up");

        ReopenWindow();
        Drive(QStringLiteral("wave=%1 wind=%2 beach").arg(got.wave).arg(got.wind));
        CompareStates(got, CaptureState());
    }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
