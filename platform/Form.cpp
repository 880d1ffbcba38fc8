#include "Form.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "Exception.h"
#include "Layout.h"
#include "RegionalSettings.h"
#include "TextPainter.h"

namespace vantrel::platform {

namespace {

// The frame a window manager usually draws, used until the real one is known.
constexpr int DefaultFrameWidth = 16, DefaultFrameHeight = 38;

TForm::LayoutSource& layoutSource() {
    static TForm::LayoutSource source = &CompiledInLayout;
    return source;
}

int gGrowthBudget = -1;  // negative: never fail

// A surface of that size, or a null image where memory cannot hold one.
QImage allocateSurface(int width, int height) {
    if (gGrowthBudget == 0) return QImage();
    if (gGrowthBudget > 0) --gGrowthBudget;
    return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace

std::string CompiledInLayout(const std::string& className) {
    QFile file(QStringLiteral(":/layouts/%1.layout").arg(QString::fromStdString(className)));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Resource " + className + " not found");
    return file.readAll().toStdString();
}

// The form's window. Its paint event only copies the persistent surface, so
// an expose never loses a drawing.
class TForm::FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&Accessible), true);
    }

    QImage image;

    // A larger surface that cannot be had leaves the one there is, with its
    // drawings and labels: drawing goes on, clipped to it, and the window
    // beyond it shows the window's colour. Nothing the user did failed, so
    // nothing is reported; a later growth that succeeds keeps the picture.
    void Grow(int width, int height) {
        if (!image.isNull() && width <= image.width() && height <= image.height()) return;
        QImage larger = allocateSurface(std::max(width, image.width()), std::max(height, image.height()));
        if (larger.isNull()) return;
        if (form_.Canvas) form_.Canvas->EndText();
        larger.fill(QColor::fromRgb(ToPixel(form_.Color)));
        if (!image.isNull()) QPainter(&larger).drawImage(0, 0, image);
        image = std::move(larger);
    }

protected:
    // Only what changed: one copy per rectangle of the region, not of the
    // box around it, which would copy most of the window for texts spread
    // along the coast.
    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        for (const QRect& r : e->region())
            for (int top = r.top(); top <= r.bottom(); top += 64) {
                const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
                painter.drawImage(band, image, band);
            }
        for (const QRect& beyond : e->region() - QRegion(image.rect()))
            painter.fillRect(beyond, QColor::fromRgb(ToPixel(form_.Color)));
    }
    void resizeEvent(QResizeEvent* e) override {
        Grow(width(), height());
        QWidget::resizeEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LocaleChange) RefreshRegionalSettings();
        QWidget::changeEvent(e);
    }
    bool event(QEvent* e) override {
        const bool handled = QWidget::event(e);
        switch (e->type()) {
            case QEvent::Move: case QEvent::Resize: case QEvent::Show: case QEvent::Paint: AdoptFrame(); break;
            default: break;
        }
        return handled;
    }

private:
    // Assistive technology should meet the form as a window (a frame), not
    // as the nameless pane Qt takes a plain top-level widget for.
    static QAccessibleInterface* Accessible(const QString&, QObject* object) {
        auto* window = dynamic_cast<FormWindow*>(object);
        return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
    }

    // Once the window manager reports its frame, the outer size becomes the
    // stored one; without a frame the client area keeps the default size.
    void AdoptFrame() {
        // Qt's offscreen platform invents a thin frame with no window manager behind it.
        if (frameAdopted_ || !isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        const QRect frame = frameGeometry(), client = geometry();
        const int frameWidth = frame.width() - client.width(), frameHeight = frame.height() - client.height();
        if (frameWidth <= 0 && frameHeight <= 0) return;
        frameAdopted_ = true;
        resize(form_.Width - frameWidth, form_.Height - frameHeight);
    }

    TForm& form_;
    bool frameAdopted_ = false;
};

TForm::TForm(TComponent* owner) : TComponent(owner), window_(std::make_unique<FormWindow>(*this)) {
    canvas_ = std::make_unique<TCanvas>(window_->image, *window_, Font);
    Canvas = canvas_.get();
}

// The canvas paints into the window's image, and the window owns the
// controls' windows, which report to their controls: so the canvas goes
// first, then the window with every child window, then the controls.
TForm::~TForm() {
    Canvas = nullptr;
    canvas_.reset();
    window_.reset();
}

QWidget* TForm::Window() const { return window_.get(); }
QImage& TForm::SurfaceImage() const { return window_->image; }
int TForm::ClientWidth() const { return window_->width(); }
int TForm::ClientHeight() const { return window_->height(); }

void TForm::SetLayoutSource(LayoutSource source) { layoutSource() = std::move(source); }

TControl* TForm::FindControl(const std::string& name) const {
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

// Applies the stored layout: the form's properties, then each control in
// stored order with its properties, its field and, last, its events; the
// references between components once all of them exist.
class LayoutLoader {
public:
    explicit LayoutLoader(TForm& form) : form_(form) {}

    void Load(const std::string& text) {
        const std::vector<LayoutComponent> components = ParseLayout(text);
        if (components.empty() || components.front().className != form_.ClassName())
            LayoutError(components.empty() ? 1 : components.front().line, "the layout must start with the form " + form_.ClassName());
        form_.Name = components.front().name;
        Apply(form_, components.front());
        form_.canvas_->Font = form_.Font;
        for (std::size_t i = 1; i < components.size(); ++i) form_.controls_.push_back(Create(components[i]));
        for (const Reference& r : references_) {
            TControl* target = form_.FindControl(r.name);
            if (!target) LayoutError(r.line, "no component named '" + r.name + "'");
            Guard(r.line, [&] { r.component->SetReference(r.property, *target); });
        }
        form_.Loaded();
    }

private:
    struct Reference {
        TComponent* component;
        std::string property, name;
        int line;
    };

    std::unique_ptr<TControl> Create(const LayoutComponent& c) {
        std::unique_ptr<TControl> control;
        if (c.className == "TLabel") control = std::make_unique<TLabel>(&form_);
        else if (c.className == "TButton") control = std::make_unique<TButton>(&form_);
        else if (c.className == "TTrackBar") control = std::make_unique<TTrackBar>(&form_);
        else if (c.className == "TEdit") control = std::make_unique<TEdit>(&form_);
        else LayoutError(c.line, "unknown class '" + c.className + "'");
        control->Name = c.name;
        control->Inherit(form_.Font, form_.Color);
        if (!c.name.empty()) Guard(c.line, [&] { form_.BindField(c.name, *control); });
        Apply(*control, c);
        return control;
    }

    void Apply(TComponent& component, const LayoutComponent& c) {
        std::vector<const LayoutProperty*> events;
        for (const LayoutProperty& p : c.properties) {
            if (p.name.starts_with("On")) events.push_back(&p);
            else if (!component.IsReference(p.name)) Guard(p.line, [&] { component.SetProperty(p.name, p.value); });
            else if (p.value.kind == LayoutValue::Kind::Name) references_.push_back({&component, p.name, p.value.text, p.line});
            else LayoutError(p.line, "property '" + p.name + "' takes a component's name");
        }
        for (const LayoutProperty* p : events) {
            if (p->value.kind != LayoutValue::Kind::Name) LayoutError(p->line, "event '" + p->name + "' takes a handler's name");
            TNotifyEvent handler = form_.FindMethod(p->value.text);
            if (!handler) LayoutError(p->line, "unknown handler '" + p->value.text + "'");
            Guard(p->line, [&] { component.SetEvent(p->name, std::move(handler)); });
        }
    }

    template <class Step>
    static void Guard(int line, Step step) {
        try {
            step();
        } catch (const Exception& e) {
            LayoutError(line, e.Message());
        }
    }

    TForm& form_;
    std::vector<Reference> references_;
};

void TForm::LoadStoredLayout() { LoadLayout(layoutSource()(ClassName())); }

void TForm::LoadLayout(const std::string& text) { LayoutLoader(*this).Load(text); }

void TForm::ApplyTabOrder() {
    std::vector<TControl*> stops;
    for (const auto& c : controls_)
        if (c->Widget() && c->TabOrder >= 0) stops.push_back(c.get());
    std::stable_sort(stops.begin(), stops.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
}

void TForm::PaintBackground() {
    canvas_->EndText();
    QImage& image = window_->image;
    image.fill(QColor::fromRgb(ToPixel(Color)));
    for (const auto& c : controls_)
        if (const auto* label = dynamic_cast<const TLabel*>(c.get())) label->Paint(image, canvas_->Texts());
}

void TForm::Show() {
    for (const auto& c : controls_) c->Realise();
    ApplyTabOrder();
    window_->setWindowTitle(QString::fromStdString(Caption));
    window_->setAccessibleName(QString::fromStdString(AccessibleName));
    window_->setAccessibleDescription(QString::fromStdString(AccessibleDescription));
    window_->resize(Width - DefaultFrameWidth, Height - DefaultFrameHeight);
    window_->move(Left, Top);
    window_->Grow(window_->width(), window_->height());
    PaintBackground();
    if (OnShow) OnShow(this);
    window_->show();
}

void TForm::Repaint() {
    PaintBackground();
    window_->repaint();
    if (CanvasTracer* tracer = Tracer()) tracer->Repaint();
}

void FailSurfaceGrowthAfter(int allocations) { gGrowthBudget = allocations; }

}  // namespace vantrel::platform
