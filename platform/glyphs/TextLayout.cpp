/*
 * Lays a UTF-8 text out in one font, composing it from cached glyphs when every character has one
 * and otherwise handing the whole text to Qt.
 */
#include "TextLayout.h"

#include <algorithm>
#include <climits>

#include "text/Utf8.h"

namespace vantrel::platform {

void TextLayout::LayOut(GlyphCache& cache, std::string_view utf8) {
    cache_ = &cache;
    glyphs_.clear();
    shaped_.clear();
    composed_ = true;
    long long pen = 0;
    for (std::string_view rest = utf8; !rest.empty();) {
        const text::Utf8Character c = text::DecodeUtf8(rest);
        const GlyphCache::Glyph* glyph = c.valid ? cache.Inked(c.code) : nullptr;
        if (!glyph) {
            // One character the cache cannot ink sends the whole text to Qt; a text is never
            // partly composed.
            composed_ = false;
            break;
        }
        glyphs_.push_back({glyph, pen});
        pen += glyph->advance;
        rest.remove_prefix(c.length);
    }
    if (composed_) {
        // The pen sums in long long, and the width is clamped to INT_MAX.
        width_ = static_cast<int>(std::min<long long>(pen, INT_MAX));
        return;
    }
    glyphs_.clear();
    shaped_ = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    width_ = cache.Metrics().horizontalAdvance(shaped_);
}

}  // namespace vantrel::platform
