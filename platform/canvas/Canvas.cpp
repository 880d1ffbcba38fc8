#include "Canvas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "Exception.h"
#include "PixelRules.h"
#include "TextPainter.h"

namespace vantrel::platform {
namespace {

CanvasTracer* gTracer = nullptr;
int gSurfaceBudget = -1;  // negative: never fail

// The event that sends a canvas's changes, posted with the first change
// after the last sending.
const QEvent::Type SendChangesEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

CanvasTracer* Tracer() { return gTracer; }
void SetTracer(CanvasTracer* tracer) { gTracer = tracer; }
void FailSurfaceAfter(int operations) { gSurfaceBudget = operations; }

class TCanvas::ScreenWatch : public QObject {
public:
    explicit ScreenWatch(TCanvas& canvas) : canvas_(canvas) {}
    bool event(QEvent* event) override {
        if (event->type() != SendChangesEvent) return QObject::event(event);
        canvas_.SendChanges();
        return true;
    }

private:
    TCanvas& canvas_;
};

void SendChangesToScreens() { QCoreApplication::sendPostedEvents(nullptr, SendChangesEvent); }

TCanvas::TCanvas(QImage& surface, QWidget& screen, const TFont& font)
    : Font(font), surface_(surface), screen_(screen), texts_(std::make_unique<TextPainter>()),
      watch_(std::make_unique<ScreenWatch>(*this)) {}

TCanvas::~TCanvas() = default;

QImage& TCanvas::Surface() {
    if (gSurfaceBudget == 0 || surface_.isNull()) throw Exception("Error creating window device context");
    if (gSurfaceBudget > 0) --gSurfaceBudget;
    return surface_;
}

void TCanvas::Changed(int left, int top, int right, int bottom) {
    // Only the surface's own pixels can change.
    changes_.Add({left, top, std::min(right, surface_.width()), std::min(bottom, surface_.height())});
    if (sendPosted_ || changes_.size() == 0) return;
    sendPosted_ = true;
    QCoreApplication::postEvent(watch_.get(), new QEvent(SendChangesEvent), Qt::HighEventPriority);
}

void TCanvas::SendChanges() {
    sendPosted_ = false;
    // The screen never shows the surface under a child window, and asking
    // for it there would repaint the child: a slider redraws all its ticks.
    std::vector<QRect> children;
    for (const QObject* child : screen_.children()) {
        const auto* window = qobject_cast<const QWidget*>(child);
        if (window && window->isVisible()) children.push_back(window->geometry());
    }
    QRegion shown;
    for (const Rect& b : changes_) {
        const QRect box(b.left, b.top, b.right - b.left, b.bottom - b.top);
        QRegion part(box);
        for (const QRect& c : children)
            if (c.intersects(box)) part -= c;
        shown += part;
    }
    changes_.Clear();
    if (!shown.isEmpty()) screen_.update(shown);
}

void TCanvas::MoveTo(int x, int y) {
    position_ = {x, y};
    if (gTracer) gTracer->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
    QImage& image = Surface();
    const TPoint from = position_;
    pixels::DrawLine(BitmapOf(image), from.x, from.y, x, y, Pen.Width, ToPixel(Pen.Color));
    position_ = {x, y};
    const int reach = std::max(Pen.Width, 1);  // round ends stand out by half the width
    Changed(std::min(from.x, x) - reach, std::min(from.y, y) - reach, std::max(from.x, x) + reach + 1,
            std::max(from.y, y) + reach + 1);
    if (gTracer) gTracer->LineTo(x, y, Pen.Color, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QImage& image = Surface();
    pixels::DrawEllipse(BitmapOf(image), x1, y1, x2, y2, ToPixel(Pen.Color), ToPixel(Brush.Color));
    Changed(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (gTracer) gTracer->Ellipse(x1, y1, x2, y2, Pen.Color, Brush.Color);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
    QImage& image = Surface();
    pixels::FillRect(BitmapOf(image), {x1, y1, x2, y2}, ToPixel(Brush.Color));
    Changed(x1, y1, x2, y2);
    if (gTracer) gTracer->FillRect(x1, y1, x2, y2, Brush.Color);
}

void TCanvas::EndText() { texts_->End(); }

int TCanvas::TextWidth(const std::string& text) const { return texts_->Width(Font, text); }

int TCanvas::TextHeight() const { return texts_->Height(Font); }

// Glyphs stay inside their opaque box, so a later text at the same place
// covers an earlier one completely.
void TCanvas::TextOut(int x, int y, const std::string& text) {
    QImage& image = Surface();
    const int width = texts_->Width(Font, text);
    const Rect box = pixels::TextBox(x, y, width, texts_->Height(Font));
    texts_->DrawOnBox(image, Font, x, y, text, box, ToPixel(Brush.Color));
    const Point next = pixels::AfterText(x, y, width);
    position_ = {next.x, next.y};
    Changed(box.left, box.top, box.right, box.bottom);
    if (gTracer) gTracer->Text(x, y, text, Brush.Color);
}

}  // namespace vantrel::platform
