/*
 * Implements the offscreen window test helpers. A watch polls on a 5 ms timer for an active modal
 * message box, records its title, text, icon and buttons, then closes it. A tracer turns each
 * canvas call into a TracedOp appended to `ops`, in call order. Free functions grab a window's
 * on-screen image and count pixels inside a rectangle clipped to the image.
 */
#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace vantrel::testing {

namespace {
// Only the name is set, so every field a given call does not fill keeps its zero or empty default,
// and tests can compare those fields as well.
TracedOp Op(const char* name) {
    TracedOp o;
    o.op = name;
    return o;
}
}  // namespace

ErrorBoxWatch::ErrorBoxWatch() {
    // The lambda captures `this`. It cannot outlive the watch because `timer_` is a member and
    // stops when the watch is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(5);
}

void ErrorBoxWatch::Look() {
    // `qobject_cast` yields null when the active modal widget is missing or is not a QMessageBox,
    // so other dialogs are left alone.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    // The box is recorded before it closes, while its texts can still be read. A box without an OK
    // button is rejected instead of clicked.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
    else box->reject();
}

std::vector<TracedOp> RecordingTracer::Only(const std::string& op) const {
    std::vector<TracedOp> picked;
    // `std::copy_if` keeps the recorded order, so index k of the result is the k-th call of that
    // kind.
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(picked), [&](const TracedOp& o) { return o.op == op; });
    return picked;
}

void RecordingTracer::MoveTo(int x, int y) {
    TracedOp o = Op("moveto");
    o.x = x;
    o.y = y;
    ops.push_back(o);
}

void RecordingTracer::LineTo(int x, int y, platform::TColor pen, int width) {
    TracedOp o = Op("lineto");
    o.x = x;
    o.y = y;
    o.pen = pen;
    o.width = width;
    ops.push_back(o);
}

void RecordingTracer::Ellipse(int x1, int y1, int x2, int y2, platform::TColor pen, platform::TColor brush) {
    TracedOp o = Op("ellipse");
    o.x = x1;
    o.y = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.pen = pen;
    o.brush = brush;
    ops.push_back(o);
}

void RecordingTracer::Text(int x, int y, const std::string& text, platform::TColor brush) {
    TracedOp o = Op("text");
    o.x = x;
    o.y = y;
    o.text = text;
    o.brush = brush;
    ops.push_back(o);
}

void RecordingTracer::FillRect(int x1, int y1, int x2, int y2, platform::TColor brush) {
    TracedOp o = Op("fillrect");
    o.x = x1;
    o.y = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.brush = brush;
    ops.push_back(o);
}

void RecordingTracer::Repaint() { ops.push_back(Op("repaint")); }

void RecordingTracer::EditText(const std::string& control, const std::string& text) {
    TracedOp o = Op("edit");
    // For "edit", `text` holds the control's name and `value` holds the new text.
    o.text = control;
    o.value = text;
    ops.push_back(o);
}

QImage OnScreen(QWidget& window) {
    // The image is converted to RGB32 so that `PixelAt` reads every grab in one format.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int PixelsOtherThan(const QImage& image, const QRect& rect, std::initializer_list<platform::TColor> allowed) {
    // Clipping keeps every read inside the image. For example, QRect(-2, -2, 4, 4) leaves the 2 x
    // 2 pixels at (0, 0), and a rectangle wholly outside the image leaves none, so the count is 0.
    const QRect r = rect & image.rect();
    int count = 0;
    // `bottom()` and `right()` are inclusive in QRect, hence `<=`.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::find(allowed.begin(), allowed.end(), PixelAt(image, x, y)) == allowed.end()) ++count;
    return count;
}

int PixelsOf(const QImage& image, const QRect& rect, platform::TColor colour) {
    const QRect r = rect & image.rect();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelAt(image, x, y) == colour) ++count;
    return count;
}

}  // namespace vantrel::testing
