/*
 * Builds a form from three parts that must come up in order: the WindowContent adapter that
 * FormWindow calls back into, the FormWindow that owns the surface image, and the canvas and
 * commands that sit on that window. Stored layouts come from one process-wide source function,
 * looked up by ClassName() and handed to LoadLayout. Show and Repaint share one sequence: paint
 * the colour and labels over the whole surface, clear the canvas's recorded drawings, then let the
 * screen show the result.
 */
#include "Form.h"

#include <QFile>
#include <QImage>
#include <QWidget>

#include <algorithm>

#include "platform/components/Exception.h"
#include "FormWindow.h"
#include "platform/glyphs/TextPainter.h"
#include "platform/canvas/Tracer.h"

namespace vantrel::platform {

namespace {

// The frame a window manager usually draws, used until the real one is known.
constexpr int DefaultFrameWidth = 16, DefaultFrameHeight = 38;

// A function-local static, so SetLayoutSource and ResetLayoutSource change the source for every
// form in the process, not for one form.
TForm::LayoutSource& layoutSource() {
    static TForm::LayoutSource source = &CompiledInLayout;
    return source;
}

}  // namespace

std::string CompiledInLayout(const std::string& className) {
    // Class "TMainForm" is looked up as ":/layouts/TMainForm.layout" in the Qt resources compiled
    // into the program.
    QFile file(QStringLiteral(":/layouts/%1.layout").arg(QString::fromStdString(className)));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Resource " + className + " not found");
    return file.readAll().toStdString();
}

// What the form's window asks of it.
class TForm::WindowContent final : public FormWindow::Content {
public:
    explicit WindowContent(TForm& form) : form_(form) {}
    TColor Colour() const override { return form_.Color; }
    // The old surface is still the window's: the new one keeps its pixels.
    void PaintFresh(QImage& surface) override {
        // FormWindow::Replace copies the old image over the new surface after this runs, so only
        // drawings inside the old rectangle survive into the new surface.
        const QImage& old = form_.SurfaceImage();
        form_.canvas_->Drawings().KeepWithin({0, 0, old.width(), old.height()});
        form_.PaintBackground(surface);
        form_.canvas_->EndText();
    }
    QSize OuterSize() const override { return QSize(form_.Width, form_.Height); }
    QString ToolTipAt(QPoint at) const override {
        if (!form_.OnToolTip) return {};
        std::string text;
        // An empty result makes FormWindow hide any tooltip and ignore the event.
        form_.CallGuarded([&](TObject*) { text = form_.OnToolTip({at.x(), at.y()}); });
        return QString::fromStdString(text);
    }
    void ContextMenuAt(QPoint global) override { form_.commands_->OpenMenu(global); }
    // Up the owner chain, as a handler's exception goes.
    void Failed(const std::exception& error) override { form_.HandleException(error); }

private:
    TForm& form_;
};

// content_ is declared and built before window_, which keeps a reference to it; the canvas draws
// on the window's image, so it can only be made once the window exists.
TForm::TForm(TComponent* owner)
    : TComponent(owner), content_(std::make_unique<WindowContent>(*this)),
      window_(std::make_unique<FormWindow>(*content_)) {
    canvas_ = std::make_unique<TCanvas>(window_->image, *window_, Font);
    Canvas = canvas_.get();
    // Commands from the menu or from shortcuts run through CallGuarded, as handlers do, so an
    // exception takes the form's error path.
    commands_ = std::make_unique<FormCommands>(
        *window_, [this](const std::function<void()>& command) { CallGuarded([&](TObject*) { command(); }); });
}

// The canvas paints into the window's image, and the window owns the
// controls' windows, which report to their controls: so the canvas goes
// first, then the window with every child window, then the controls.
TForm::~TForm() {
    // The public pointer is cleared first so that nothing reaches the canvas while it is being
    // destroyed.
    Canvas = nullptr;
    canvas_.reset();
    commands_.reset();
    window_.reset();
}

QWidget* TForm::Window() const { return window_.get(); }
QImage& TForm::SurfaceImage() const { return window_->image; }
int TForm::ClientWidth() const { return window_->width(); }
int TForm::ClientHeight() const { return window_->height(); }
// Width 800 less the default 16 gives 784, cut to the client width if the window is narrower; a
// Width below 16 gives 0.
int TForm::PictureWidth() const { return std::clamp(Width - DefaultFrameWidth, 0, ClientWidth()); }
int TForm::PictureHeight() const { return std::clamp(Height - DefaultFrameHeight, 0, ClientHeight()); }

void TForm::SetLayoutSource(LayoutSource source) { layoutSource() = std::move(source); }

void TForm::ResetLayoutSource() { SetLayoutSource(&CompiledInLayout); }

void TForm::LoadStoredLayout() { LoadLayout(layoutSource()(ClassName())); }

TControl* TForm::FindControl(const std::string& name) const {
    // Searches in creation order and returns the first name that matches, or nullptr when none
    // does.
    for (const auto& c : controls_)
        if (c->Name == name) return c.get();
    return nullptr;
}

void TForm::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Left") Left = IntegerValue(property, value);
    else if (property == "Top") Top = IntegerValue(property, value);
    else if (property == "Width") Width = IntegerValue(property, value);
    else if (property == "Height") Height = IntegerValue(property, value);
    else if (property == "Caption") Caption = TextValue(property, value);
    else if (property == "Color") Color = ColorValue(property, value);
    else if (property == "PixelsPerInch") PixelsPerInch = IntegerValue(property, value);
    else if (property == "TextHeight") TextHeight = IntegerValue(property, value);
    else if (property == "AccessibleName") AccessibleName = TextValue(property, value);
    else if (property == "AccessibleDescription") AccessibleDescription = TextValue(property, value);
    else if (!SetFontProperty(Font, property, value)) UnknownProperty(property);
}

void TForm::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnShow") OnShow = std::move(handler);
    else TComponent::SetEvent(event, std::move(handler));
}

void TForm::ApplyTabOrder() {
    std::vector<TControl*> stops;
    // Controls without a widget, or with a negative TabOrder, are left out of the chain.
    for (const auto& c : controls_)
        if (c->Widget() && c->TabOrder >= 0) stops.push_back(c.get());
    // The sort is stable, so equal TabOrders keep creation order: A=2, B=0, C=2 gives B, A, C.
    std::stable_sort(stops.begin(), stops.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    // Each stop is linked to the next; with fewer than two stops nothing is linked.
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
}

void TForm::PaintBackground(QImage& image) {
    canvas_->EndText();
    image.fill(QColor::fromRgb(ToPixel(Color)));
    for (const auto& c : controls_)
        if (const auto* label = dynamic_cast<const TLabel*>(c.get())) label->Paint(image, canvas_->Texts());
}

void TForm::Show() {
    // The controls' widgets must exist before ApplyTabOrder can link them.
    for (const auto& c : controls_) c->Realise(*window_);
    ApplyTabOrder();
    window_->setWindowTitle(QString::fromStdString(Caption));
    window_->setAccessibleName(QString::fromStdString(AccessibleName));
    window_->setAccessibleDescription(QString::fromStdString(AccessibleDescription));
    // The client area is the stored outer size less the default frame, so 800×600 becomes 784×562,
    // until AdoptFrame learns the real frame.
    window_->resize(Width - DefaultFrameWidth, Height - DefaultFrameHeight);
    window_->move(Left, Top);
    // Fit sizes the surface to the new client area before the background is painted onto it.
    window_->Fit();
    PaintBackground(window_->image);
    canvas_->Drawings().Clear();
    // OnShow runs before show(), so whatever it draws is already on the surface at the first
    // expose.
    if (OnShow) OnShow(this);
    window_->show();
}

void TForm::Close() { window_->close(); }

void TForm::Repaint() {
    PaintBackground(window_->image);
    canvas_->Drawings().Clear();
    // repaint() draws at once, unlike update(), which only queues the paint.
    window_->repaint();
    if (CanvasTracer* tracer = Tracer()) tracer->Repaint();
}

}  // namespace vantrel::platform
