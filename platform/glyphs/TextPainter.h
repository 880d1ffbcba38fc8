// glyphs/: texts on a surface. Each font's glyphs are rasterised by Qt once
// (GlyphCache.h); a text is laid out once (TextLayout.h), then measured and
// drawn from that layout: composed from the cached glyphs by the pixel rules,
// or, for any text the cache cannot compose, shaped and drawn by Qt. Both
// give Qt's own widths and pixels, so which way a text goes never shows. The
// room stands on pixels/ and system/ (the font), and decodes UTF-8 with the
// programs' text/ room.
//
// The fast path and its oracle sit together, as in pixels/: reference:: below
// is Qt's own measuring and drawing of a text, which every text the painter
// composes must match pixel for pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/Font.h"
#include "platform/pixels/Ink.h"
#include "shared/Rect.h"
#include "TextLayout.h"

class QImage;
class QPainter;

namespace vantrel::platform {

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The text laid out in the font, to be measured and drawn from; good
    // until the painter is asked anything else.
    const TextLayout& LayOut(const TFont& font, std::string_view utf8);
    // One line of the font, whatever the characters.
    int Height(const TFont& font);
    // Draws the ink of the text, top-left at (x, y), in the font's colour,
    // leaving out whatever falls outside `clip`; nothing else is painted.
    void Draw(QImage& surface, const TextLayout& text, int x, int y, Rect clip);
    // Draws the text, top-left at (x, y), on its opaque box in `paper`: the
    // box filled, then the ink cut to the box.
    void DrawOnBox(QImage& surface, const TextLayout& text, int x, int y, Rect box, std::uint32_t paper);
    // Ends the painter that Qt's texts keep open between calls; call it
    // before the surface is painted otherwise or replaced.
    void End();

private:
    GlyphCache& CacheFor(const TFont& font);
    void DrawWithQt(QImage& surface, const TextLayout& text, int x, int y, Rect clip);

    // Most recently used first; a window uses a font or two.
    std::vector<std::unique_ptr<GlyphCache>> caches_;
    TextLayout layout_;
    // The glyphs of the text being drawn, kept to spare an allocation a text.
    std::vector<pixels::PlacedInk> line_;
    // Texts come in runs of dozens; one painter for a run saves setting up
    // the paint engine and finding the font for every one of them.
    std::unique_ptr<QPainter> painter_;
};

namespace reference {

// What Qt's own font metrics and painter make of a UTF-8 text in the font's
// face, with the same arguments as the painter's.
int TextWidth(const TFont& font, std::string_view utf8);
void DrawText(QImage& surface, const TFont& font, int x, int y, std::string_view utf8, Rect clip);
void DrawTextOnBox(QImage& surface, const TFont& font, int x, int y, std::string_view utf8, Rect box,
                   std::uint32_t paper);

}  // namespace reference

}  // namespace vantrel::platform
