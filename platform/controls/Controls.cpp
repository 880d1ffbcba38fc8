#include "Controls.h"

#include <QBasicTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "Canvas.h"
#include "Exception.h"
#include "Form.h"
#include "PixelRules.h"
#include "TextPainter.h"

namespace vantrel::platform {
namespace {

QColor qcolor(TColor c) { return QColor::fromRgb(ToPixel(c)); }

}  // namespace

// ---- TControl --------------------------------------------------------------

TControl::TControl(TForm* parent) : TComponent(parent), parent_(parent) {}

void TControl::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Left") Left = IntegerValue(property, value);
    else if (property == "Top") Top = IntegerValue(property, value);
    else if (property == "Width") Width = IntegerValue(property, value);
    else if (property == "Height") Height = IntegerValue(property, value);
    else if (property == "TabOrder") TabOrder = IntegerValue(property, value);
    else if (property == "AccessibleName") AccessibleName = TextValue(property, value);
    else if (property == "ParentFont") ParentFont = BooleanValue(property, value);
    else if (property == "ParentColor") ParentColor = BooleanValue(property, value);
    else if (property == "Color") {
        Color = ColorValue(property, value);
        ParentColor = false;
    } else if (SetFontProperty(Font, property, value)) {
        ParentFont = false;
    } else {
        UnknownProperty(property);
    }
}

void TControl::Inherit(const TFont& font, TColor color) {
    if (ParentFont) Font = font;
    if (ParentColor) Color = color;
}

// ---- TLabel ----------------------------------------------------------------

void TLabel::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Caption") Caption = TextValue(property, value);
    else TControl::SetProperty(property, value);
}

void TLabel::SetReference(const std::string& property, TComponent& target) {
    if (property != "FocusControl") return TControl::SetReference(property, target);
    FocusControl = dynamic_cast<TWinControl*>(&target);
    if (!FocusControl) throw Exception("property 'FocusControl' takes a control with a window of its own, not " + target.Name);
}

void TLabel::Paint(QImage& surface, TextPainter& texts) const {
    if (surface.isNull()) return;
    pixels::FillRect(BitmapOf(surface), pixels::TextBox(Left, Top, Width, Height), ToPixel(Color));
    if (!Caption.empty())
        texts.Draw(surface, Font, Left, Top, Caption, {0, 0, surface.width(), surface.height()});
}

// ---- TWinControl -----------------------------------------------------------

void TWinControl::Realise() {
    if (!Widget()) MakeWindow(*Parent()->Window());
    QWidget& widget = *Widget();
    widget.setObjectName(QString::fromStdString(Name));
    widget.setGeometry(Left, Top, Width, Height);
    widget.setFont(ToQFont(Font));
    widget.setFocusPolicy(TabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    widget.setAccessibleName(QString::fromStdString(SpokenName()));
    widget.show();
    ApplyOwn();
}

// An empty name leaves Qt's own, such as a button's caption.
std::string TWinControl::SpokenName() const {
    if (!AccessibleName.empty()) return AccessibleName;
    for (const auto& c : Parent()->Controls())
        if (const auto* label = dynamic_cast<const TLabel*>(c.get()); label && label->FocusControl == this)
            return label->Caption;
    return {};
}

// ---- TButton ---------------------------------------------------------------

void TButton::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Caption") Caption = TextValue(property, value);
    else TControl::SetProperty(property, value);
}

void TButton::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnClick") OnClick = std::move(handler);
    else TComponent::SetEvent(event, std::move(handler));
}

QWidget* TButton::Widget() const { return button_; }

void TButton::MakeWindow(QWidget& parent) {
    button_ = new QPushButton(&parent);
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, [this] { CallGuarded(OnClick, this); });
}

void TButton::ApplyOwn() { button_->setText(QString::fromStdString(Caption)); }

void TButton::Click() {
    if (button_) button_->click();
    else CallGuarded(OnClick, this);
}

// ---- TEdit -----------------------------------------------------------------

void TEdit::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Text") text_ = TextValue(property, value);
    else TControl::SetProperty(property, value);
}

QWidget* TEdit::Widget() const { return edit_; }

void TEdit::MakeWindow(QWidget& parent) { edit_ = new QLineEdit(&parent); }

void TEdit::ApplyOwn() {
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, qcolor(Color));
    palette.setColor(QPalette::Text, qcolor(Font.Color));
    edit_->setPalette(palette);
    edit_->setText(QString::fromStdString(text_));
}

void TEdit::SetText(const std::string& text) {
    text_ = text;
    // The same text again would only lay the box out and repaint it anew.
    if (edit_ && edit_->text().toStdString() != text) {
        edit_->setText(QString::fromStdString(text));
        edit_->setCursorPosition(0);  // show the start of a long number, as a fresh box does
    }
    if (CanvasTracer* tracer = Tracer()) tracer->EditText(Name, text);
}

std::string TEdit::Text() const {
    if (edit_) return edit_->text().toStdString();
    return text_;
}

// ---- TTrackBar -------------------------------------------------------------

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
            case Qt::Key_Left: case Qt::Key_Up: return SliderSingleStepSub;
            case Qt::Key_Right: case Qt::Key_Down: return SliderSingleStepAdd;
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

}  // namespace

void TTrackBar::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Min") SetMin(IntegerValue(property, value));
    else if (property == "Max") SetMax(IntegerValue(property, value));
    else if (property == "Position") SetPosition(IntegerValue(property, value));
    else if (property == "Frequency") Frequency = IntegerValue(property, value);
    else if (property == "LineSize") LineSize = IntegerValue(property, value);
    else if (property == "PageSize") PageSize = IntegerValue(property, value);
    // Stored layouts carry these; the slider built here is horizontal with
    // automatic ticks below and no selection, so any other value is refused
    // rather than silently drawn otherwise.
    else if (property == "Orientation") {
        if (NameValue(property, value) != "trHorizontal") throw Exception("property 'Orientation' takes trHorizontal");
    } else if (property == "TickMarks") {
        if (NameValue(property, value) != "tmBottomRight") throw Exception("property 'TickMarks' takes tmBottomRight");
    } else if (property == "TickStyle") {
        if (NameValue(property, value) != "tsAuto") throw Exception("property 'TickStyle' takes tsAuto");
    } else if (property == "SelStart" || property == "SelEnd") {
        if (IntegerValue(property, value) != 0) throw Exception("property '" + property + "' takes 0: no selection");
    } else {
        TControl::SetProperty(property, value);
    }
}

void TTrackBar::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnChange") OnChange = std::move(handler);
    else TComponent::SetEvent(event, std::move(handler));
}

QWidget* TTrackBar::Widget() const { return slider_; }

void TTrackBar::Move(int min, int max, int position) {
    if (max < min) max = min;
    const int clamped = std::clamp(position, min, max);
    const bool moved = clamped != position_;
    min_ = min;
    max_ = max;
    position_ = clamped;
    if (slider_) {
        const QSignalBlocker quiet(slider_);
        slider_->setRange(min_, max_);
        slider_->setValue(position_);
    }
    if (moved && OnChange) CallGuarded(OnChange, this);
}

void TTrackBar::SetPosition(int position) { Move(min_, max_, position); }
void TTrackBar::SetMin(int min) { Move(min, std::max(min, max_), position_); }
void TTrackBar::SetMax(int max) { Move(std::min(min_, max), max, position_); }

void TTrackBar::Notify() {
    if (slider_) position_ = slider_->value();
    CallGuarded(OnChange, this);
}

void TTrackBar::DragTo(int position) {
    if (!slider_) throw Exception("the slider " + Name + " has no window yet");
    slider_->setSliderDown(true);
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(std::clamp(position, min_, max_));
    }
    Notify();
    slider_->setSliderDown(false);
    Notify();
}

void TTrackBar::MakeWindow(QWidget& parent) { slider_ = new SliderWindow(*this, parent); }

void TTrackBar::ApplyOwn() {
    const QSignalBlocker quiet(slider_);
    slider_->setRange(min_, max_);
    slider_->setValue(position_);
    slider_->setSingleStep(LineSize);
    slider_->setPageStep(PageSize);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(Frequency);
}

}  // namespace vantrel::platform
