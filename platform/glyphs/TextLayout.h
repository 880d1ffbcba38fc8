// A text laid out once in one font, so that it is measured and drawn from the
// same pass: its width, and either the glyphs the font's cache holds for it,
// each with its pen offset, or, where the cache lacks one of them, the text
// for Qt to shape.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "GlyphCache.h"

namespace vantrel::platform {

class TextLayout {
public:
    // One of the glyphs, its origin `pen` pixels right of the text's left.
    struct Placed {
        const GlyphCache::Glyph* glyph;
        long long pen;
    };

    // Lays out a UTF-8 text in the cache's font, in place of what was laid
    // out before; text that is not well-formed goes to Qt, which shows each
    // bad byte as it shows any.
    void LayOut(GlyphCache& cache, std::string_view utf8);

    GlyphCache& Cache() const { return *cache_; }
    int Width() const { return width_; }
    // One line of the font, whatever the characters.
    int Height() const { return cache_->Height(); }
    // Composed from the cache's glyphs; otherwise Qt shapes Shaped().
    bool Composed() const { return composed_; }
    const std::vector<Placed>& Glyphs() const { return glyphs_; }
    const QString& Shaped() const { return shaped_; }

private:
    GlyphCache* cache_ = nullptr;
    // Kept from text to text, to spare an allocation a text.
    std::vector<Placed> glyphs_;
    QString shaped_;
    int width_ = 0;
    bool composed_ = true;
};

}  // namespace vantrel::platform
