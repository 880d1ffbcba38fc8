#include "Form.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>

#include "Exception.h"
#include "LayoutReader.h"
#include "RegionalSettings.h"
#include "TextPainter.h"

namespace vantrel::platform {

namespace {

// The frame a window manager usually draws, used until the real one is known.
constexpr int DefaultFrameWidth = 16, DefaultFrameHeight = 38;
// A surface is cut back to the window only once it holds more than this many
// times the window's pixels, so a border dragged to and fro does not copy
// the picture at every step.
constexpr qint64 OversizeFactor = 2;
// The buffers of a window's size that the window system may keep: Qt's
// backing store, and on some platforms a second one.
constexpr qint64 WindowBuffers = 2;
constexpr qint64 BytesPerPixel = 4;

TForm::LayoutSource& layoutSource() {
    static TForm::LayoutSource source = &CompiledInLayout;
    return source;
}

int gGrowthBudget = -1;  // negative: never fail

// A surface of that size, or a null image where memory cannot hold one
// (QImage reports that by being null, and says nothing).
QImage allocateSurface(QSize size) {
    if (gGrowthBudget == 0) return QImage();
    if (gGrowthBudget > 0) --gGrowthBudget;
    return QImage(size, QImage::Format_RGB32);
}

qint64 pixelsOf(QSize size) { return qint64(size.width()) * size.height(); }

// Whether the address space can still take `bytes`: reserved, with no memory
// committed, and given back at once.
bool addressSpaceHolds(qint64 bytes) {
    const auto length = static_cast<std::size_t>(bytes);
    void* reserved = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return false;
    munmap(reserved, length);
    return true;
}

}  // namespace

std::string CompiledInLayout(const std::string& className) {
    QFile file(QStringLiteral(":/layouts/%1.layout").arg(QString::fromStdString(className)));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Resource " + className + " not found");
    return file.readAll().toStdString();
}

// The form's window. Its paint event only copies the persistent surface, so
// an expose never loses a drawing.
//
// The surface covers what the window can show: its client area from the
// top-left corner, as far as a screen reaches. A part beyond every screen
// cannot be seen, and when it comes onto a screen the window system shows it
// for the first time, which is a repaint that wipes the drawings there
// anyway; so it is painted then as a repaint paints it, the window's colour
// and the labels. The surface grows with what the window can show and is cut
// back to the window's size once it holds more than OversizeFactor times the
// window's pixels; moving the window never cuts it. Whatever lies within the
// window is kept either way.
class TForm::FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form_(form) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&Accessible), true);
        WatchScreens();
    }

    QImage image;

    // Fits the surface to the window as it stands now; at least one pixel,
    // so that drawing on a window beyond every screen is clipped, not failed.
    void Fit() {
        shown_ = Reach();
        const QSize have = image.size();
        QSize target = have.expandedTo(shown_);
        if (pixelsOf(have) > OversizeFactor * pixelsOf(size())) target = have.boundedTo(size()).expandedTo(shown_);
        target = target.expandedTo(QSize(1, 1));
        if (target != have) Replace(target);
    }

protected:
    // Only what changed: one copy per rectangle of the region, not of the
    // box around it, which would copy most of the window for texts spread
    // along the coast. What no screen shows is left alone: painting it would
    // only fill Qt's backing store there, which for a window far larger than
    // its screens is most of the memory and the time.
    void paintEvent(QPaintEvent* e) override {
        const QRegion shown = e->region() & QRect(QPoint(0, 0), shown_);
        QPainter painter(this);
        for (const QRect& r : shown & image.rect())
            for (int top = r.top(); top <= r.bottom(); top += 64) {
                const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
                painter.drawImage(band, image, band);
            }
        for (const QRect& beyond : shown - QRegion(image.rect()))
            painter.fillRect(beyond, QColor::fromRgb(ToPixel(form_.Color)));
    }
    // A size whose buffers the address space cannot hold is refused: the
    // window keeps the size and the picture it had. Taken, it would leave
    // Qt's backing store without pixels, and every paint of the window and
    // its controls with nothing to paint on.
    void resizeEvent(QResizeEvent* e) override {
        const bool grows = e->oldSize().isValid() && pixelsOf(e->size()) > pixelsOf(e->oldSize());
        if (grows && !BuffersFit(e->size())) {
            resize(e->oldSize());
            return;
        }
        Fit();
        QWidget::resizeEvent(e);
    }
    void moveEvent(QMoveEvent* e) override {
        MaybeShownMore();
        QWidget::moveEvent(e);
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
    // The part of the client area, from its top-left corner, that a screen
    // can show. Only X11 says where a window stands and clips it at the
    // screens' edges; elsewhere (Wayland; Qt's offscreen platform, which
    // keeps every window whole) all of it can be shown.
    QSize Reach() const {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return size();
        QRect screens;
        for (const QScreen* screen : QGuiApplication::screens()) screens |= screen->geometry();
        if (screens.isEmpty()) return size();
        const QPoint origin = geometry().topLeft();
        const QSize reach(screens.right() + 1 - origin.x(), screens.bottom() + 1 - origin.y());
        return reach.boundedTo(size()).expandedTo(QSize(0, 0));
    }

    // A part that comes onto a screen is painted from the surface, grown to
    // cover it: what the window system last showed there is not ours.
    void MaybeShownMore() {
        if (!isVisible()) return;
        const QSize before = shown_;
        Fit();
        update(QRegion(QRect(QPoint(0, 0), shown_)) - QRegion(QRect(QPoint(0, 0), before)));
    }

    void WatchScreens() {
        if (!qGuiApp) return;
        const auto watch = [this](QScreen* screen) {
            connect(screen, &QScreen::geometryChanged, this, [this] { MaybeShownMore(); });
        };
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
            watch(screen);
            MaybeShownMore();
        });
    }

    // Room in the address space for the window system's buffers of a window
    // of that size, in device pixels.
    bool BuffersFit(QSize size) const {
        const qreal ratio = devicePixelRatioF();
        const qint64 devicePixels = qint64(std::ceil(size.width() * ratio)) * qint64(std::ceil(size.height() * ratio));
        return addressSpaceHolds(WindowBuffers * BytesPerPixel * devicePixels);
    }

    // A surface of the new size: the window's colour and labels, as a first
    // showing paints them, under what the old one holds of its area. One
    // that cannot be had leaves the old one, with its drawings and labels:
    // drawing goes on, clipped to it, and the window beyond it shows the
    // window's colour. Nothing the user did failed, so nothing is reported;
    // a later change that succeeds keeps the picture.
    void Replace(QSize size) {
        QImage next = allocateSurface(size);
        if (next.isNull()) return;
        form_.PaintBackground(next);
        form_.canvas_->EndText();
        if (!image.isNull()) QPainter(&next).drawImage(0, 0, image);
        image = std::move(next);
    }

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
    // What a screen can show of the client area, as last fitted.
    QSize shown_;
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

void TForm::PaintBackground(QImage& image) {
    canvas_->EndText();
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
    window_->Fit();
    PaintBackground(window_->image);
    if (OnShow) OnShow(this);
    window_->show();
}

void TForm::Repaint() {
    PaintBackground(window_->image);
    window_->repaint();
    if (CanvasTracer* tracer = Tracer()) tracer->Repaint();
}

void FailSurfaceGrowthAfter(int allocations) { gGrowthBudget = allocations; }

}  // namespace vantrel::platform
