// A long seeded run of random user actions on the real window: key steps
// (held ones too), page clicks, drags, "Beach and Angles", "Clear" and
// exposes, a good share of them delivered while a slider handler runs so
// that they are handled nested inside its update. It ends with "Clear", one
// notification of each slider at its final position and "Beach and Angles";
// the window must then equal a fresh one driven straight there (no position,
// needle angle, pen or remembered text box may drift), and the heap in use
// must not grow after warm-up.
//
// VANTREL_SOAK_ACTIONS sets the number of actions (10000 by default, no
// fewer), VANTREL_SOAK_SEED the seed.
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <deque>
#include <functional>
#include <malloc.h>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "MainWindow.h"
#include "RecordViews.h"
#include "SliderThumb.h"
#include "Unit1.h"
#include "WindowState.h"

using namespace vantrel;
using namespace vantrel::testing;
using platform::TTrackBar;

namespace {

constexpr long MinimumActions = 10000;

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
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

void post(QWidget* target, QEvent* event) { QCoreApplication::postEvent(target, event); }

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
        if (kind < 30) return keyStep(s);
        if (kind < 50) return pageClick(s);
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
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down,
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

    std::function<void()> pageClick(QSlider* s) {
        const QPoint at(pick(s->width()), s->height() / 2);
        return [s, at] {
            postMouse(s, QEvent::MouseButtonPress, at, Qt::LeftButton);
            postMouse(s, QEvent::MouseButtonRelease, at, Qt::NoButton);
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

// Runs everything posted so far, and whatever that posts in turn.
void drain() {
    bool done = false;
    QMetaObject::invokeMethod(qApp, [&done] { done = true; }, Qt::QueuedConnection);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
        const long warmUp = actions / 10;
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

        std::size_t warmHeap = 0;
        for (long i = 0; i < actions; ++i) {
            if (i == warmUp) {
                drain();
                warmHeap = heapInUse();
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
        const std::size_t endHeap = heapInUse();

        // The end: "Clear", each slider once at its place, "Beach and Angles".
        Form1->ButtonClear->Click();
        Form1->TrackBarWaveHeight->Notify();
        Form1->TrackBarWindDirection->Notify();
        Form1->ButtonPlotBeachAngles->Click();
        drain();
        const WindowState got = CaptureState();

        const double share = double(nestedActions) / double(actions);
        const long grown = long(endHeap) - long(warmHeap);
        qInfo("seed %u, %ld actions: %ld delivered inside a running handler (%.0f%%), %ld of %ld handler starts "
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
