/*
 * Keeps the pixels of a surface that child windows cover within a figure's box and writes them
 * back when the scope ends. Whatever the figure painted there is undone, and the rest of its
 * drawing stays.
 */
#include "ChildWindowClip.h"

#include <QPainter>
#include <QWidget>

namespace vantrel::platform {

std::vector<QRect> ChildWindowAreas(const QWidget& screen) {
    std::vector<QRect> areas;
    for (const QObject* child : screen.children()) {
        const auto* window = qobject_cast<const QWidget*>(child);
        // Only visible children that are not top-level windows count; their geometry is in the
        // parent's coordinates, the surface's pixels.
        if (window && !window->isWindow() && window->isVisibleTo(&screen)) areas.push_back(window->geometry());
    }
    return areas;
}

ChildWindowClip::ChildWindowClip(QImage& surface, const QWidget& screen, Rect figure) : surface_(surface) {
    // Rect is half-open, so QRect's inclusive corners take right - 1 and bottom - 1: {0, 0, 10, 5}
    // becomes a 10 by 5 box.
    const QRect box =
        QRect(QPoint(figure.left, figure.top), QPoint(figure.right - 1, figure.bottom - 1)) & surface.rect();
    if (box.isEmpty()) return;
    for (const QRect& window : ChildWindowAreas(screen)) {
        const QRect area = window & box;
        if (!area.isEmpty()) kept_.push_back({area, surface.copy(area)});
    }
}

ChildWindowClip::~ChildWindowClip() {
    if (kept_.empty()) return;
    QPainter painter(&surface_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode replaces the pixels, alpha included, instead of blending the saved copy over the
    // figure.
    for (const Kept& k : kept_) painter.drawImage(k.area.topLeft(), k.pixels);
}

}  // namespace vantrel::platform
