/*
 * Grabs what the window system shows of a window and counts the pixels where two images of a form
 * differ, leaving out the rectangles of its controls' widgets. The comparison clips to the form
 * window's rect, converts both images to RGB32, and compares only the red, green and blue bytes of
 * each pixel.
 */
#include "Screen.h"

#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "platform/forms/Form.h"

namespace vantrel::testing {

QImage OnScreen(QWidget& window) {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int DifferencesOutsideControls(const platform::TForm& form, const QImage& a, const QImage& b) {
    return DifferencesOutsideControls(form, a, b, form.Window()->rect());
}

int DifferencesOutsideControls(const platform::TForm& form, const QImage& a, const QImage& b, const QRect& within) {
    // Clipping keeps the scan inside the client area when `within` reaches past it. An image that
    // does not cover that area gives -1 before any scan line is read.
    const QRect area = within & form.Window()->rect();
    if (!a.rect().contains(area) || !b.rect().contains(area)) return -1;
    const QImage left = a.convertToFormat(QImage::Format_RGB32), right = b.convertToFormat(QImage::Format_RGB32);
    QRegion controls;
    for (const auto& c : form.Controls())
        if (c->Widget()) controls += c->Widget()->geometry();
    int differences = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // After the conversion each scan line is an array of QRgb. The 0xFFFFFF mask below drops
        // the alpha byte, so alpha alone never counts as a difference.
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((l[x] & 0xFFFFFFu) != (r[x] & 0xFFFFFFu) && !controls.contains(QPoint(x, y))) ++differences;
    }
    return differences;
}

}  // namespace vantrel::testing
