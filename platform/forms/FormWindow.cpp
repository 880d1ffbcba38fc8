#include "FormWindow.h"

#include <QAccessibleWidget>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "platform/system/FaultPoints.h"
#include "platform/system/RegionalSettings.h"
#include "platform/system/AddressSpace.h"
#include "platform/components/CannotAllocate.h"

namespace vantrel::platform {
namespace {

// A surface is cut back to the window only once it holds more than this many
// times the window's pixels, so a border dragged to and fro does not copy
// the picture at every step.
constexpr qint64 OversizeFactor = 2;
// The buffers of a window's size that the window system may keep: Qt's
// backing store, and on some platforms a second one.
constexpr qint64 WindowBuffers = 2;
constexpr qint64 BytesPerPixel = 4;

// A surface of that size, or a null image where memory cannot hold one
// (QImage reports that by being null, and says nothing).
QImage allocateSurface(QSize size) {
    if (Refused(FaultPoint::SurfaceMemory)) return QImage();
    return QImage(size, QImage::Format_RGB32);
}

qint64 pixelsOf(QSize size) { return qint64(size.width()) * size.height(); }

}  // namespace

FormWindow::FormWindow(Content& content) : content_(content) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    [[maybe_unused]] static const bool accessible = (QAccessible::installFactory(&Accessible), true);
    WatchScreens();
}

void FormWindow::Fit() {
    shown_ = Reach();
    const QSize have = image.size();
    QSize target = have.expandedTo(shown_);
    if (pixelsOf(have) > OversizeFactor * pixelsOf(size())) target = have.boundedTo(size()).expandedTo(shown_);
    target = target.expandedTo(QSize(1, 1));
    if (target != have) Replace(target);
}

// Only what changed: one copy per rectangle of the region, not of the box
// around it, which would copy most of the window for texts spread along the
// coast. What no screen shows is left alone: painting it would only fill
// Qt's backing store there, which for a window far larger than its screens
// is most of the memory and the time.
void FormWindow::paintEvent(QPaintEvent* e) {
    // A backing store whose pixels Qt could not allocate has nothing to
    // paint on, for this window and its controls alike: that ends the run.
    // (One not made yet, as before X has first shown the window, is no
    // such failure.)
    QBackingStore* store = backingStore();
    if (QPaintDevice* device = store ? store->paintDevice() : nullptr; device && !device->paintEngine()) {
        content_.Failed(CannotAllocate("the window's backing store"));
        return;
    }
    const QRegion shown = e->region() & QRect(QPoint(0, 0), shown_);
    QPainter painter(this);
    for (const QRect& r : (shown & image.rect()))
        for (int top = r.top(); top <= r.bottom(); top += 64) {
            const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
            painter.drawImage(band, image, band);
        }
    for (const QRect& beyond : shown - QRegion(image.rect()))
        painter.fillRect(beyond, QColor::fromRgb(ToPixel(content_.Colour())));
}

// A size whose buffers the address space cannot hold is refused: the window
// keeps the size and the picture it had. Taken, it would leave Qt's backing
// store without pixels, and every paint of the window and its controls with
// nothing to paint on.
void FormWindow::resizeEvent(QResizeEvent* e) {
    const bool grows = e->oldSize().isValid() && pixelsOf(e->size()) > pixelsOf(e->oldSize());
    if (grows && !BuffersFit(e->size())) {
        resize(e->oldSize());
        return;
    }
    Fit();
    QWidget::resizeEvent(e);
}

void FormWindow::moveEvent(QMoveEvent* e) {
    MaybeShownMore();
    QWidget::moveEvent(e);
}

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LocaleChange) RefreshRegionalSettings();
    QWidget::changeEvent(e);
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) return ShowToolTip(static_cast<QHelpEvent&>(*e));
    const bool handled = QWidget::event(e);
    switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint: AdoptFrame(); break;
        default: break;
    }
    return handled;
}

// Qt's tooltip window is a window of its own: nothing of it touches the surface.
bool FormWindow::ShowToolTip(QHelpEvent& e) {
    const QString text = content_.ToolTipAt(e.pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        e.ignore();
    } else {
        QToolTip::showText(e.globalPos(), text, this, QRect(e.pos(), QSize(1, 1)));
    }
    return true;
}

// The controls that have no menu of their own pass the event up to here.
void FormWindow::contextMenuEvent(QContextMenuEvent* e) {
    content_.ContextMenuAt(e->globalPos());
    e->accept();
}

// The part of the client area, from its top-left corner, that a screen can
// show. Only X11 says where a window stands and clips it at the screens'
// edges; elsewhere (Wayland; Qt's offscreen platform, which keeps every
// window whole) all of it can be shown.
QSize FormWindow::Reach() const {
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
void FormWindow::MaybeShownMore() {
    if (!isVisible()) return;
    const QSize before = shown_;
    Fit();
    update(QRegion(QRect(QPoint(0, 0), shown_)) - QRegion(QRect(QPoint(0, 0), before)));
}

void FormWindow::WatchScreens() {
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

// Room in the address space for the window system's buffers of a window of
// that size, in device pixels.
bool FormWindow::BuffersFit(QSize size) const {
    const qreal ratio = devicePixelRatioF();
    const qint64 devicePixels = qint64(std::ceil(size.width() * ratio)) * qint64(std::ceil(size.height() * ratio));
    return AddressSpaceHolds(WindowBuffers * BytesPerPixel * devicePixels);
}

// A surface of the new size: the window's colour and labels, as a first
// showing paints them, under what the old one holds of its area. One that
// cannot be had leaves the old one, with its drawings and labels: drawing
// goes on, clipped to it, and the window beyond it shows the window's
// colour. Nothing the user did failed, so nothing is reported; a later
// change that succeeds keeps the picture. A first surface that cannot be had
// is a failure: there is nothing to draw on at all.
void FormWindow::Replace(QSize size) {
    QImage next = allocateSurface(size);
    if (next.isNull()) {
        if (image.isNull()) content_.Failed(CannotAllocate("the window's surface"));
        return;
    }
    content_.PaintFresh(next);
    if (!image.isNull()) QPainter(&next).drawImage(0, 0, image);
    image = std::move(next);
}

// Assistive technology should meet the form as a window (a frame), not as
// the nameless pane Qt takes a plain top-level widget for.
QAccessibleInterface* FormWindow::Accessible(const QString&, QObject* object) {
    auto* window = dynamic_cast<FormWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// Once the window manager reports its frame, the outer size becomes the
// stored one; without a frame the client area keeps the default size.
void FormWindow::AdoptFrame() {
    // Qt's offscreen platform invents a thin frame with no window manager behind it.
    if (frameAdopted_ || !isVisible() || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    const QRect frame = frameGeometry(), client = geometry();
    const int frameWidth = frame.width() - client.width(), frameHeight = frame.height() - client.height();
    if (frameWidth <= 0 && frameHeight <= 0) return;
    frameAdopted_ = true;
    const QSize outer = content_.OuterSize();
    resize(outer.width() - frameWidth, outer.height() - frameHeight);
}

}  // namespace vantrel::platform
