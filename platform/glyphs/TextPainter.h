// Texts on a surface: those a font's glyph cache lays out are composed from
// the cached glyphs by the pixel rules, any other text is left to Qt's own
// shaping and drawing. Both give the same widths and pixels as Qt's text
// drawing, so which way a text goes never shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Font.h"
#include "PixelRules.h"

class QImage;
class QPainter;

namespace vantrel::platform {

class GlyphCache;

// A surface's pixels as the pixel rules take them.
pixels::Bitmap BitmapOf(QImage& surface);

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The text's advance in pixels.
    int Width(const TFont& font, std::string_view text);
    // One line of the font, whatever the characters.
    int Height(const TFont& font);
    // Draws the ink of the text, top-left at (x, y), in the font's colour,
    // leaving out whatever falls outside `clip`; nothing else is painted.
    void Draw(QImage& surface, const TFont& font, int x, int y, std::string_view text, Rect clip);
    // Draws the text, top-left at (x, y), on its opaque box in `paper`: the
    // box filled, then the ink cut to the box.
    void DrawOnBox(QImage& surface, const TFont& font, int x, int y, std::string_view text, Rect box,
                   std::uint32_t paper);
    // Ends the painter that Qt's texts keep open between calls; call it
    // before the surface is painted otherwise or replaced.
    void End();

private:
    GlyphCache& CacheFor(const TFont& font);
    void DrawWithQt(QImage& surface, GlyphCache& cache, int x, int y, std::string_view text, Rect clip);

    // Most recently used first; a window uses a font or two.
    std::vector<std::unique_ptr<GlyphCache>> caches_;
    // The glyphs of the text being drawn, kept to spare an allocation a text.
    std::vector<pixels::PlacedInk> line_;
    // Texts come in runs of dozens; one painter for a run saves setting up
    // the paint engine and finding the font for every one of them.
    std::unique_ptr<QPainter> painter_;
};

}  // namespace vantrel::platform
