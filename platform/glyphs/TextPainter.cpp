/*
 * Measures and draws texts through a short most-recently-used list of glyph caches and a single
 * reused layout. Composed texts are stamped glyph by glyph from their cached ink by the pixel
 * rules. Other texts go through one QPainter, which stays open across calls on the same surface
 * until End. The reference functions do the same work with Qt alone, making a fresh painter and
 * font on each call.
 */
#include "TextPainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/system/Colors.h"
#include "ImageBitmap.h"
#include "platform/pixels/PixelRules.h"

namespace vantrel::platform {
namespace {

// A ninth font drops the least recently used cache.
constexpr std::size_t KeptFonts = 8;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A long text may run past the int range; a pen beyond ±2^30 leaves every
// glyph off any surface, where the clamped one leaves it too.
int penAt(long long pen) {
    constexpr long long far = 1LL << 30;
    return static_cast<int>(std::clamp(pen, -far, far));
}

// The part of `clip` on the surface, as Qt's clip takes it.
QRect areaOn(const QImage& surface, Rect clip) {
    // Rect's right and bottom are exclusive, while this QRect form takes inclusive corners, hence
    // the -1; a clip wholly off the surface gives an empty QRect.
    return QRect(QPoint(std::max(clip.left, 0), std::max(clip.top, 0)),
                 QPoint(std::min(clip.right, surface.width()) - 1, std::min(clip.bottom, surface.height()) - 1));
}

}  // namespace

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

GlyphCache& TextPainter::CacheFor(const TFont& font) {
    const auto found = std::find_if(caches_.begin(), caches_.end(), [&](const auto& c) { return c->Font() == font; });
    // The common case, with the font already in front, returns without reordering.
    if (found == caches_.begin() && found != caches_.end()) return **found;
    if (found != caches_.end()) {
        // Moves the found cache to the front and shifts those before it back by one: with A B C
        // and C found, the order becomes C A B.
        std::rotate(caches_.begin(), found, found + 1);
    } else {
        // The dropped cache is destroyed, which is one reason a returned layout lasts only until
        // the next request.
        if (caches_.size() == KeptFonts) caches_.pop_back();
        caches_.insert(caches_.begin(), std::make_unique<GlyphCache>(font));
    }
    return *caches_.front();
}

const TextLayout& TextPainter::LayOut(const TFont& font, std::string_view utf8) {
    // Every call overwrites the one layout that the previous call returned.
    layout_.LayOut(CacheFor(font), utf8);
    return layout_;
}

int TextPainter::Height(const TFont& font) { return CacheFor(font).Height(); }

void TextPainter::DrawOnBox(QImage& surface, const TextLayout& text, int x, int y, Rect box, std::uint32_t paper) {
    const GlyphCache& cache = text.Cache();
    const pixels::Bitmap target = BitmapOf(surface);
    if (text.Composed()) {
        line_.clear();
        for (const TextLayout::Placed& g : text.Glyphs()) line_.push_back({&g.glyph->ink, penAt(x + g.pen)});
        // When this returns false, the box is filled and the text is drawn the general way below.
        if (pixels::DrawInkOnPaper(target, box, y + cache.Ascent(), line_.data(), line_.size(),
                                   ToPixel(cache.Font().Color), paper))
            return;
    }
    pixels::FillRect(target, box, paper);
    Draw(surface, text, x, y, box);
}

void TextPainter::Draw(QImage& surface, const TextLayout& text, int x, int y, Rect clip) {
    if (!text.Composed()) return DrawWithQt(surface, text, x, y, clip);
    const GlyphCache& cache = text.Cache();
    const pixels::Bitmap target = BitmapOf(surface);
    const std::uint32_t colour = ToPixel(cache.Font().Color);
    const int baseline = y + cache.Ascent();
    for (const TextLayout::Placed& g : text.Glyphs())
        pixels::DrawInk(target, clip, penAt(x + g.pen), baseline, g.glyph->ink, colour);
}

void TextPainter::DrawWithQt(QImage& surface, const TextLayout& text, int x, int y, Rect clip) {
    const QRect area = areaOn(surface, clip);
    if (area.isEmpty()) return;
    if (!painter_ || painter_->device() != &surface) {
        // The old painter is ended before the new one is made, so two are never open at once.
        painter_.reset();
        painter_ = std::make_unique<QPainter>(&surface);
    }
    const GlyphCache& cache = text.Cache();
    painter_->setClipRect(area);
    painter_->setFont(cache.Face());
    painter_->setPen(QColor::fromRgb(ToPixel(cache.Font().Color)));
    painter_->drawText(QPoint(x, y + cache.Ascent()), text.Shaped());
}

// The next text drawn by Qt opens a new painter.
void TextPainter::End() { painter_.reset(); }

namespace reference {

int TextWidth(const TFont& font, std::string_view utf8) {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(fromUtf8(utf8));
}

void DrawText(QImage& surface, const TFont& font, int x, int y, std::string_view utf8, Rect clip) {
    const QRect area = areaOn(surface, clip);
    if (area.isEmpty()) return;
    const QFont face = ToQFont(font);
    QPainter painter(&surface);
    painter.setClipRect(area);
    painter.setFont(face);
    painter.setPen(QColor::fromRgb(ToPixel(font.Color)));
    painter.drawText(QPoint(x, y + QFontMetrics(face).ascent()), fromUtf8(utf8));
}

void DrawTextOnBox(QImage& surface, const TFont& font, int x, int y, std::string_view utf8, Rect box,
                   std::uint32_t paper) {
    const QRect area = areaOn(surface, box);
    if (area.isEmpty()) return;
    // The temporary painter ends at the semicolon, before DrawText opens its own on the same
    // surface.
    QPainter(&surface).fillRect(area, QColor::fromRgb(paper));
    reference::DrawText(surface, font, x, y, utf8, box);
}

}  // namespace reference

}  // namespace vantrel::platform
