#include "SliderWindow.h"

#include <QBasicTimer>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "Controls.h"

namespace vantrel::platform {
namespace {

// The slider's window. Every scroll action (a key step, a page, a drag step,
// an auto-repeat, a wheel notch) notifies once it has moved the thumb, and
// the end of the action notifies once more: the release of the key or left
// button that drove it, the notch itself, or the focus leaving the slider
// while the key or button is still down (its release then goes elsewhere).
// Only the left button acts: pressed on the thumb it drags, pressed in the
// channel it pages toward the pointer, a page at a time, for as long as it is
// held. Other buttons never reach the slider, so they leave its focus, hover
// and picture as they were.
//
// A handler may let pending messages run (the update does), so the end of an
// action can be handled inside the handler of its start, before that returns:
// whatever the start does after notifying first checks that its action is
// still the one in progress.
class SliderWindow : public QSlider {
public:
    SliderWindow(TTrackBar& owner, QWidget& parent) : QSlider(Qt::Horizontal, &parent), owner_(owner) {
        connect(this, &QAbstractSlider::actionTriggered, [this](int) { acted_ = true; });
    }

protected:
    bool event(QEvent* e) override {
        // The form's platform window exists once the slider is shown.
        if (e->type() == QEvent::Show) watchWindow();
        return QSlider::event(e);
    }
    // The form's window sees a press before Qt hands the focus to the widget
    // under the pointer; a press the slider would ignore, and its release,
    // stop there.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != window_) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: return swallowPress(*static_cast<QMouseEvent*>(e));
            case QEvent::MouseButtonRelease: return swallowRelease(*static_cast<QMouseEvent*>(e));
            default: return false;
        }
    }

    // The keys of a horizontal slider: left and up step down, right and down
    // step up, Page Up and Page Down by the page, Home and End to the ends.
    // A held key repeats its press; the releases that come between the
    // repeated presses are marked so and end nothing, nor does the release
    // of a key that went down elsewhere.
    void keyPressEvent(QKeyEvent* e) override {
        const SliderAction action = actionOf(e->key());
        if (action == SliderNoAction) return QSlider::keyPressEvent(e);
        if (std::find(keys_.begin(), keys_.end(), e->key()) == keys_.end()) keys_.push_back(e->key());
        act([&] { triggerAction(action); });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QSlider::keyReleaseEvent(e);
        if (!e->isAutoRepeat() && std::erase(keys_, e->key()) > 0) owner_.Notify();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QSlider::focusOutEvent(e);
        if (!keys_.empty()) {
            keys_.clear();
            owner_.Notify();
        }
        if (held_) endPress(pointer_, Qt::NoModifier);
    }

    void mousePressEvent(QMouseEvent* e) override {
        // The style would have the middle button jump the thumb to the pointer.
        if (e->button() != Qt::LeftButton || e->buttons() != Qt::LeftButton) return e->ignore();
        const unsigned press = ++presses_;
        held_ = true;
        pointer_ = e->position().toPoint();
        if (hit(pointer_) != QStyle::SC_SliderGroove) {
            act([&] { QSlider::mousePressEvent(e); });  // taking hold of the thumb moves nothing
            return;
        }
        e->accept();
        paging_ = pagingToward(valueUnder(pointer_));
        if (paging_ == SliderNoAction) return;
        act([&] { triggerAction(paging_); });
        // The first page's handler may already have seen this press released,
        // and a new one start: the repeat is this press's only while it is held.
        if (held_ && press == presses_) repeat_.start(FirstRepeatDelay, this);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        pointer_ = e->position().toPoint();
        act([&] { QSlider::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !held_) return e->ignore();
        endPress(e->position().toPoint(), e->modifiers());
    }
    // Each tick while the channel is held pages once more, as long as the
    // thumb is short of the pointer; at or past it, the tick does nothing.
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != repeat_.timerId()) {
            act([&] { QSlider::timerEvent(e); });
            return;
        }
        if (!held_ || paging_ == SliderNoAction) return repeat_.stop();  // nothing to page: no notification either
        repeat_.start(RepeatInterval, this);
        if (pagingToward(valueUnder(pointer_)) == paging_) act([&] { triggerAction(paging_); });
    }
    // A notch is an action of its own, ended at once; also at either end of
    // the range, where it moves nothing.
    void wheelEvent(QWheelEvent* e) override {
        if (act([&] { QSlider::wheelEvent(e); })) owner_.Notify();
    }

private:
    // The delays of a held channel, as Qt's own scroll bars and sliders use them.
    static constexpr int FirstRepeatDelay = 500, RepeatInterval = 50;

    static SliderAction actionOf(int key) {
        switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Up: return SliderSingleStepSub;
            case Qt::Key_Right:
            case Qt::Key_Down: return SliderSingleStepAdd;
            case Qt::Key_PageUp: return SliderPageStepSub;
            case Qt::Key_PageDown: return SliderPageStepAdd;
            case Qt::Key_Home: return SliderToMinimum;
            case Qt::Key_End: return SliderToMaximum;
            default: return SliderNoAction;
        }
    }

    SliderAction pagingToward(int target) const {
        return target > value() ? SliderPageStepAdd : target < value() ? SliderPageStepSub : SliderNoAction;
    }

    // The left button's action ends once: its release, or the focus leaving.
    void endPress(QPoint at, Qt::KeyboardModifiers modifiers) {
        held_ = false;
        repeat_.stop();
        paging_ = SliderNoAction;
        // The slider ends a drag only once no button is held; any other was ignored.
        QMouseEvent release(QEvent::MouseButtonRelease, at, mapTo(window(), at), mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, modifiers);
        act([&] { QSlider::mouseReleaseEvent(&release); });
        owner_.Notify();
    }

    void watchWindow() {
        QWindow* shown = window()->windowHandle();
        if (shown == window_) return;
        if (window_) window_->removeEventFilter(this);
        window_ = shown;
        if (window_) window_->installEventFilter(this);
    }
    // Only the left button alone acts; every other press is kept from the
    // slider, and the release of each button so kept with it.
    bool swallowPress(const QMouseEvent& e) {
        if (e.buttons() == e.button()) swallowed_ = {};  // nothing else is down: no release was missed
        if (e.button() == Qt::LeftButton && e.buttons() == Qt::LeftButton) return false;
        if (!receives(e)) return false;
        swallowed_ |= e.button();
        return true;
    }
    bool swallowRelease(const QMouseEvent& e) {
        const bool kept = swallowed_ & e.button();
        swallowed_ &= e.buttons();
        return kept;
    }
    // Whether the window would hand the press to the slider: the widget that
    // the first held button went down on keeps the pointer, and with no
    // button held it goes to the widget under the pointer.
    bool receives(const QMouseEvent& e) const {
        if (held_) return true;
        const Qt::MouseButtons heldBefore = e.buttons() & ~e.button();
        if (heldBefore & ~swallowed_) return false;
        return window()->childAt(e.position().toPoint()) == this;
    }

    QStyle::SubControl hit(QPoint at) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->hitTestComplexControl(QStyle::CC_Slider, &option, at, this);
    }
    // The position whose thumb would stand centred under `at`, as the slider
    // itself maps pixels to positions.
    int valueUnder(QPoint at) const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int pixel = at.x() - (thumb.width() - 1) / 2 - groove.x();
        return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel, groove.width() - thumb.width(),
                                               option.upsideDown);
    }

    // Runs one step of the slider's own handling and notifies when it was a
    // scroll action; true when it was.
    template <class Base>
    bool act(Base base) {
        acted_ = false;
        base();
        if (!acted_) return false;
        acted_ = false;
        owner_.Notify();
        return true;
    }

    TTrackBar& owner_;
    bool acted_ = false;
    std::vector<int> keys_;  // the scroll keys that went down here and are not up yet
    bool held_ = false;      // the left button went down here and is not up yet
    unsigned presses_ = 0;   // the left presses so far: which one a repeat belongs to
    SliderAction paging_ = SliderNoAction;
    QPoint pointer_;
    QBasicTimer repeat_;
    Qt::MouseButtons swallowed_;  // other buttons pressed here and not yet released
    QPointer<QWindow> window_;    // the form's platform window, watched for those presses
};

// Qt's Fusion style colours a slider's ticks by whether it drew the groove
// afresh or found it in Qt's pixmap cache: in the highlight's shade the
// first time a state is drawn, grey every later time, so a slider hovered a
// second time looked as if its window were inactive. Without the cache
// every drawing is a first one, and a control's picture depends on its state
// alone. The cache is the process's; the few controls cost little to draw.
void drawEveryStateAfresh() { QPixmapCache::setCacheLimit(0); }

}  // namespace

QSlider* MakeSliderWindow(TTrackBar& owner, QWidget& parent) {
    drawEveryStateAfresh();
    return new SliderWindow(owner, parent);
}

}  // namespace vantrel::platform
