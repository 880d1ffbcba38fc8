#include "TextPainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "Colors.h"
#include "GlyphCache.h"

namespace vantrel::platform {
namespace {

constexpr std::size_t KeptFonts = 8;

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A long text may run past the int range; a pen beyond ±2^30 leaves every
// glyph off any surface, where the clamped one leaves it too.
int penAt(long long pen) {
    constexpr long long far = 1LL << 30;
    return static_cast<int>(std::clamp(pen, -far, far));
}

}  // namespace

pixels::Bitmap BitmapOf(QImage& surface) {
    return {reinterpret_cast<std::uint32_t*>(surface.bits()), surface.width(), surface.height(),
            static_cast<std::ptrdiff_t>(surface.bytesPerLine() / 4)};
}

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

GlyphCache& TextPainter::CacheFor(const TFont& font) {
    const auto found = std::find_if(caches_.begin(), caches_.end(), [&](const auto& c) { return c->Font() == font; });
    if (found == caches_.begin() && found != caches_.end()) return **found;
    if (found != caches_.end()) {
        std::rotate(caches_.begin(), found, found + 1);
    } else {
        if (caches_.size() == KeptFonts) caches_.pop_back();
        caches_.insert(caches_.begin(), std::make_unique<GlyphCache>(font));
    }
    return *caches_.front();
}

int TextPainter::Width(const TFont& font, std::string_view text) {
    const GlyphCache& cache = CacheFor(font);
    int width = 0;
    const bool laidOut = ForEachLatin1(text.data(), text.size(), [&](char32_t c) {
        const GlyphCache::Glyph* glyph = cache.Find(c);
        if (glyph) width += glyph->advance;
        return glyph != nullptr;
    });
    return laidOut ? width : cache.Metrics().horizontalAdvance(fromUtf8(text));
}

int TextPainter::Height(const TFont& font) { return CacheFor(font).Height(); }

void TextPainter::DrawOnBox(QImage& surface, const TFont& font, int x, int y, std::string_view text, Rect box,
                            std::uint32_t paper) {
    GlyphCache& cache = CacheFor(font);
    line_.clear();
    long long pen = x;
    const bool composed = ForEachLatin1(text.data(), text.size(), [&](char32_t c) {
        const GlyphCache::Glyph* glyph = cache.Inked(c);
        if (!glyph) return false;
        line_.push_back({&glyph->ink, penAt(pen)});
        pen += glyph->advance;
        return true;
    });
    const pixels::Bitmap target = BitmapOf(surface);
    if (composed && pixels::DrawInkOnPaper(target, box, y + cache.Ascent(), line_.data(), line_.size(),
                                           ToPixel(font.Color), paper))
        return;
    pixels::FillRect(target, box, paper);
    Draw(surface, font, x, y, text, box);
}

void TextPainter::Draw(QImage& surface, const TFont& font, int x, int y, std::string_view text, Rect clip) {
    GlyphCache& cache = CacheFor(font);
    // Every glyph must be at hand before the first one is drawn.
    if (!ForEachLatin1(text.data(), text.size(), [&](char32_t c) { return cache.Inked(c) != nullptr; }))
        return DrawWithQt(surface, cache, x, y, text, clip);
    const pixels::Bitmap target = BitmapOf(surface);
    const std::uint32_t colour = ToPixel(font.Color);
    const int baseline = y + cache.Ascent();
    long long pen = x;
    ForEachLatin1(text.data(), text.size(), [&](char32_t c) {
        const GlyphCache::Glyph& glyph = *cache.Inked(c);
        pixels::DrawInk(target, clip, penAt(pen), baseline, glyph.ink, colour);
        pen += glyph.advance;
        return true;
    });
}

void TextPainter::DrawWithQt(QImage& surface, GlyphCache& cache, int x, int y, std::string_view text, Rect clip) {
    const QRect area = QRect(QPoint(std::max(clip.left, 0), std::max(clip.top, 0)),
                             QPoint(std::min(clip.right, surface.width()) - 1, std::min(clip.bottom, surface.height()) - 1));
    if (area.isEmpty()) return;
    if (!painter_ || painter_->device() != &surface) {
        painter_.reset();
        painter_ = std::make_unique<QPainter>(&surface);
    }
    painter_->setClipRect(area);
    painter_->setFont(cache.Face());
    painter_->setPen(QColor::fromRgb(ToPixel(cache.Font().Color)));
    painter_->drawText(QPoint(x, y + cache.Ascent()), fromUtf8(text));
}

void TextPainter::End() { painter_.reset(); }

}  // namespace vantrel::platform
