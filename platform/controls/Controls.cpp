/*
 * Implements the controls the layout creates. TControl parses the shared position, focus, font and
 * colour properties, and TLabel paints itself onto the canvas surface. The windowed controls
 * create a Qt widget in Realise and push their stored fields onto it, ending with ApplyOwn. Until
 * a widget exists, values live in fields; TEdit's text is then read from its widget instead of
 * text_.
 */
#include "Controls.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "platform/components/Exception.h"
#include "platform/glyphs/ImageBitmap.h"
#include "platform/pixels/PixelRules.h"
#include "platform/glyphs/TextPainter.h"
#include "platform/canvas/Tracer.h"

namespace vantrel::platform {
namespace {

// Converts through ToPixel, as Paint does, so a widget's colours match what is painted on the
// surface.
QColor qcolor(TColor c) { return QColor::fromRgb(ToPixel(c)); }

}  // namespace

// ---- TControl --------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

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
        // Setting Color or any Font.* stops inheriting that value; a ParentColor=True stored after
        // Color turns inheriting back on.
        ParentColor = false;
    } else if (SetFontProperty(Font, property, value)) {
        ParentFont = false;
    } else {
        // UnknownProperty always throws, so a name no branch takes ends the layout's setting with
        // an Exception.
        UnknownProperty(property);
    }
}

void TControl::Inherit(const TFont& font, TColor color) {
    // Only values still marked as the parent's are overwritten.
    if (ParentFont) Font = font;
    if (ParentColor) Color = color;
}

// ---- TLabel ----------------------------------------------------------------

void TLabel::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Caption") Caption = TextValue(property, value);
    else TControl::SetProperty(property, value);
}

void TLabel::SetReference(const std::string& property, TComponent& target) {
    // Any other referenced property goes to the base, which throws it as unknown.
    if (property != "FocusControl") return TControl::SetReference(property, target);
    // dynamic_cast yields null for a label or any component without a window, which is refused
    // below.
    FocusControl = dynamic_cast<TWinControl*>(&target);
    if (!FocusControl)
        throw Exception("property 'FocusControl' takes a control with a window of its own, not " + target.Name);
    // The caption must already be set; references come after every property, so it is.
    FocusControl->DescribedBy(Caption);
}

void TLabel::Paint(QImage& surface, TextPainter& texts) const {
    // A null image has no pixels to paint.
    if (surface.isNull()) return;
    // The background box is filled first, then the caption is laid out and drawn at Left, Top,
    // clipped only to the whole surface.
    pixels::FillRect(BitmapOf(surface), pixels::TextBox(Left, Top, Width, Height), ToPixel(Color));
    if (!Caption.empty())
        texts.Draw(surface, texts.LayOut(Font, Caption), Left, Top, {0, 0, surface.width(), surface.height()});
}

// ---- TWinControl -----------------------------------------------------------

void TWinControl::Realise(QWidget& parent) {
    // Realise may run again: the existing widget is kept and geometry, font, focus and name are
    // applied anew.
    if (!Widget()) MakeWindow(parent);
    QWidget& widget = *Widget();
    widget.setObjectName(QString::fromStdString(Name));
    widget.setGeometry(Left, Top, Width, Height);
    widget.setFont(ToQFont(Font));
    // A negative TabOrder takes the control out of keyboard focus altogether.
    widget.setFocusPolicy(TabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    widget.setAccessibleName(QString::fromStdString(SpokenName()));
    widget.show();
    // ApplyOwn runs after the common settings, so its own palette or text is set last.
    ApplyOwn();
}

void TWinControl::DescribedBy(const std::string& caption) {
    // Only the first label's caption is kept; a second label naming the same control changes
    // nothing.
    if (!labelCaption_) labelCaption_ = caption;
}

// An empty name leaves Qt's own, such as a button's caption.
std::string TWinControl::SpokenName() const {
    if (!AccessibleName.empty()) return AccessibleName;
    // An explicit AccessibleName wins over a label's caption.
    return labelCaption_.value_or(std::string());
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
    // Without autoDefault the button does not become the default when focused, so Enter in another
    // control does not click it.
    button_->setAutoDefault(false);
    // OnClick is read at each click, so a handler connected after Realise still runs; its
    // exception goes to the owners.
    QObject::connect(button_, &QPushButton::clicked, [this] { CallGuarded(OnClick); });
}

void TButton::ApplyOwn() { button_->setText(QString::fromStdString(Caption)); }

void TButton::Click() {
    // With a widget, click() emits clicked and the connection runs the handler; without one it is
    // called directly, once either way.
    if (button_) button_->click();
    else CallGuarded(OnClick);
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
    // The tracer hears every SetText, even an unchanged text or one set before the box exists.
    if (CanvasTracer* tracer = Tracer()) tracer->EditText(Name, text);
}

std::string TEdit::Text() const {
    // The widget holds what the user typed, which text_ does not follow.
    if (edit_) return edit_->text().toStdString();
    return text_;
}

}  // namespace vantrel::platform
