#include "Controls.h"

#include <QBasicTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <map>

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
// an auto-repeat) notifies once it has moved the thumb, and the release of
// the key or mouse button that drove it notifies once more. Only the left
// button acts: pressed on the thumb it drags, pressed in the channel it pages
// toward the pointer, a page at a time, for as long as it is held.
class SliderWindow : public QSlider {
public:
    SliderWindow(TTrackBar& owner, QWidget& parent) : QSlider(Qt::Horizontal, &parent), owner_(owner) {
        connect(this, &QAbstractSlider::actionTriggered, [this](int) { acted_ = true; });
    }

protected:
    // The keys of a horizontal slider: left and up step down, right and down
    // step up, Page Up and Page Down by the page, Home and End to the ends.
    // A held key repeats its press; the releases that come between the
    // repeated presses are marked so and end nothing.
    void keyPressEvent(QKeyEvent* e) override {
        const SliderAction action = actionOf(e->key());
        if (action == SliderNoAction) return QSlider::keyPressEvent(e);
        act([&] { triggerAction(action); });
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        QSlider::keyReleaseEvent(e);
        if (!e->isAutoRepeat() && isScrollKey(e->key())) owner_.Notify();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The style would have the middle button jump the thumb to the pointer.
        if (e->button() != Qt::LeftButton || e->buttons() != Qt::LeftButton) return e->ignore();
        held_ = true;
        pointer_ = e->position().toPoint();
        if (hit(pointer_) == QStyle::SC_SliderGroove) {
            e->accept();
            const int target = valueUnder(pointer_);
            paging_ = target > value() ? SliderPageStepAdd : target < value() ? SliderPageStepSub : SliderNoAction;
            if (paging_ == SliderNoAction) return;
            act([&] { triggerAction(paging_); });
            repeat_.start(FirstRepeatDelay, this);
        } else {
            act([&] { QSlider::mousePressEvent(e); });  // taking hold of the thumb moves nothing
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        pointer_ = e->position().toPoint();
        act([&] { QSlider::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !held_) return e->ignore();
        held_ = false;
        repeat_.stop();
        paging_ = SliderNoAction;
        // The slider ends a drag only once no button is held; any other was ignored.
        QMouseEvent release(e->type(), e->position(), e->scenePosition(), e->globalPosition(), Qt::LeftButton,
                            Qt::NoButton, e->modifiers());
        act([&] { QSlider::mouseReleaseEvent(&release); });
        owner_.Notify();
    }
    // Each tick while the channel is held pages once more, as long as the
    // thumb is short of the pointer; at or past it, the tick does nothing.
    void timerEvent(QTimerEvent* e) override {
        if (e->timerId() != repeat_.timerId()) return act([&] { QSlider::timerEvent(e); });
        repeat_.start(RepeatInterval, this);
        const int target = valueUnder(pointer_);
        if (paging_ == SliderPageStepAdd ? value() < target : value() > target) act([&] { triggerAction(paging_); });
    }
    void wheelEvent(QWheelEvent* e) override { act([&] { QSlider::wheelEvent(e); }); }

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
    static bool isScrollKey(int key) { return actionOf(key) != SliderNoAction; }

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

    template <class Base>
    void act(Base base) {
        acted_ = false;
        base();
        if (acted_) {
            acted_ = false;
            owner_.Notify();
        }
    }

    TTrackBar& owner_;
    bool acted_ = false;
    bool held_ = false;  // the left button went down here and is not up yet
    SliderAction paging_ = SliderNoAction;
    QPoint pointer_;
    QBasicTimer repeat_;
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
