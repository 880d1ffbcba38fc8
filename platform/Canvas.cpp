/*
 * Implements the canvas over one persistent QImage. Each drawing operation first takes the image
 * from Surface(), which can be made to fail by a test countdown. It then draws through the pixel
 * rules, widens the single pending changed box and asks the widget to repaint that box, and
 * finally reports to the global tracer if one is set. Measuring and drawing text share a cached
 * set of Qt font objects that is rebuilt when Font differs. Latin-1 texts are laid out glyph by
 * glyph, so one layout gives both the width and the glyphs. A ScreenWatch event filter clears the
 * pending box whenever the screen paints, so the next change starts a fresh box.
 */
#include "Canvas.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "Exception.h"
#include "PixelRules.h"

namespace vantrel::platform {
namespace {

CanvasTracer* gTracer = nullptr;
// A positive count drops by one on each successful Surface call; once it reaches zero every call
// throws, until FailSurfaceAfter sets it negative again.
int gSurfaceBudget = -1;  // negative: never fail

// The row stride is given in pixels, bytesPerLine / 4 for 4-byte pixels, because rows may be
// padded beyond the image width.
pixels::Bitmap bitmapOf(QImage& image) {
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

}  // namespace

CanvasTracer* Tracer() { return gTracer; }
void SetTracer(CanvasTracer* tracer) { gTracer = tracer; }
void FailSurfaceAfter(int operations) { gSurfaceBudget = operations; }

// The Qt face and metrics of the current font, rebuilt only when the font changes.
struct TCanvas::Fonts {
    TFont font;
    QFont face;
    QFontMetrics metrics;
    QRawFont raw;
    // Members are built in declaration order, so face exists before metrics and raw, which are
    // both made from it.
    explicit Fonts(const TFont& f) : font(f), face(ToQFont(f)), metrics(face), raw(QRawFont::fromFont(face)) {}
};

namespace {

// A text of Latin-1 characters laid out glyph by glyph, with no kerning and
// hinted advances: the glyphs, widths and pixels that Qt's shaping gives such
// a text, without shaping it once to measure and again to draw.
struct SimpleLayout {
    QGlyphRun run;
    int width = 0;
};

// Any character above 0xFF sends the text to Qt's full shaping; an empty text counts as simple and
// measures 0.
bool isSimple(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

// Each glyph sits at the sum of the advances before it, and the width rounds the total: advances
// 6.4 and 6.4 give positions 0 and 6.4 and a width of qRound(12.8) = 13.
SimpleLayout layOut(const QRawFont& raw, const QString& s) {
    SimpleLayout layout;
    const QList<quint32> glyphs = raw.glyphIndexesForString(s);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    qreal x = 0;
    for (const QPointF& a : advances) {
        positions.push_back({x, 0});
        x += a.x();
    }
    layout.run.setRawFont(raw);
    layout.run.setGlyphIndexes(glyphs);
    layout.run.setPositions(positions);
    layout.width = qRound(x);
    return layout;
}

// A text's width, with its glyph-by-glyph layout where it has one.
struct Measured {
    std::optional<SimpleLayout> simple;
    int width = 0;
};

}  // namespace

// Forgets the pending box once the screen has painted.
class TCanvas::ScreenWatch : public QObject {
public:
    explicit ScreenWatch(TCanvas& canvas) : canvas_(canvas) { canvas_.screen_.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false lets the paint event still reach the widget.
        if (event->type() == QEvent::Paint) canvas_.pending_ = false;
        return false;
    }

private:
    TCanvas& canvas_;
};

TCanvas::TCanvas(QImage& surface, QWidget& screen, const TFont& font)
    : Font(font), surface_(surface), screen_(screen), fonts_(std::make_unique<Fonts>(font)),
      watch_(std::make_unique<ScreenWatch>(*this)) {}

TCanvas::~TCanvas() = default;

QImage& TCanvas::Surface() {
    // A null surface throws the same exception as an exhausted test budget.
    if (gSurfaceBudget == 0 || surface_.isNull()) throw Exception("Error creating window device context");
    if (gSurfaceBudget > 0) --gSurfaceBudget;
    return surface_;
}

// The new box is merged into the pending one: pending (0,0,10,10) and new (5,5,20,8) give
// (0,0,20,10). QRect takes inclusive corners, hence the -1 on the exclusive right and bottom.
void TCanvas::Changed(int left, int top, int right, int bottom) {
    if (pending_) {
        left = std::min(left, pendingLeft_);
        top = std::min(top, pendingTop_);
        right = std::max(right, pendingRight_);
        bottom = std::max(bottom, pendingBottom_);
    }
    pending_ = true;
    pendingLeft_ = left, pendingTop_ = top, pendingRight_ = right, pendingBottom_ = bottom;
    screen_.update(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void TCanvas::MoveTo(int x, int y) {
    position_ = {x, y};
    if (gTracer) gTracer->MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
    QImage& image = Surface();
    const TPoint from = position_;
    pixels::DrawLine(bitmapOf(image), from.X, from.Y, x, y, Pen.Width, ToPixel(Pen.Color));
    position_ = {x, y};
    // The reach is at least 1 even for a pen of width 0, and the +1 turns the largest covered
    // pixel into an exclusive edge.
    const int reach = std::max(Pen.Width, 1);  // round ends stand out by half the width
    Changed(std::min(from.X, x) - reach, std::min(from.Y, y) - reach, std::max(from.X, x) + reach + 1,
            std::max(from.Y, y) + reach + 1);
    if (gTracer) gTracer->LineTo(x, y, Pen.Color, Pen.Width);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QImage& image = Surface();
    pixels::DrawEllipse(bitmapOf(image), x1, y1, x2, y2, ToPixel(Pen.Color), ToPixel(Brush.Color));
    Changed(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    if (gTracer) gTracer->Ellipse(x1, y1, x2, y2, Pen.Color, Brush.Color);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
    QImage& image = Surface();
    pixels::FillRect(bitmapOf(image), {x1, y1, x2, y2}, ToPixel(Brush.Color));
    Changed(x1, y1, x2, y2);
    if (gTracer) gTracer->FillRect(x1, y1, x2, y2, Brush.Color);
}

void TCanvas::EndText() { textPainter_.reset(); }

const TCanvas::Fonts& TCanvas::CurrentFonts() const {
    // fonts_ is mutable so that the const measuring methods can refresh it; a changed Font
    // replaces the whole set.
    if (!(fonts_->font == Font)) fonts_ = std::make_unique<Fonts>(Font);
    return *fonts_;
}

namespace {

Measured measure(const QRawFont& raw, const QFontMetrics& metrics, const QString& s) {
    Measured m;
    if (isSimple(s)) {
        m.simple = layOut(raw, s);
        m.width = m.simple->width;
    } else {
        m.width = metrics.horizontalAdvance(s);
    }
    return m;
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
    const Fonts& f = CurrentFonts();
    return measure(f.raw, f.metrics, fromUtf8(text)).width;
}

int TCanvas::TextHeight() const { return CurrentFonts().metrics.height(); }

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QImage& image = Surface();
    const Fonts& f = CurrentFonts();
    const QString s = fromUtf8(text);
    const Measured measured = measure(f.raw, f.metrics, s);
    const int width = measured.width, height = f.metrics.height();
    const pixels::Rect box = pixels::TextBox(x, y, width, height);
    pixels::FillRect(bitmapOf(image), box, ToPixel(Brush.Color));
    // The painter is created on the first text and kept until EndText, so clip, font and pen are
    // set anew on every call.
    if (!textPainter_) textPainter_ = std::make_unique<QPainter>(&image);
    QPainter& painter = *textPainter_;
    // Glyphs stay inside their opaque box, so a later text at the same
    // place covers an earlier one completely.
    painter.setClipRect(QRect(box.left, box.top, width, height));
    painter.setFont(f.face);
    painter.setPen(QColor::fromRgb(ToPixel(Font.Color)));
    const QPoint baseline(x, y + f.metrics.ascent());
    // Simple texts draw the same glyph run that gave their width, so the drawn text matches its
    // filled box.
    if (measured.simple)
        painter.drawGlyphRun(baseline, measured.simple->run);
    else
        painter.drawText(baseline, s);
    const pixels::Position next = pixels::AfterText(x, y, width);
    position_ = {next.x, next.y};
    Changed(box.left, box.top, box.right, box.bottom);
    if (gTracer) gTracer->Text(x, y, text, Brush.Color);
}

}  // namespace vantrel::platform
