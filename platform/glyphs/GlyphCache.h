// The glyphs of one font for the texts that Qt lays out one character at a
// time: printable Latin-1 characters that the font has a glyph for, with a
// whole-pixel advance and no kerning (the font turns it off). For those the
// advances alone place every glyph, and each glyph's ink, as Qt draws it
// without antialiasing, is the same wherever it stands, so Qt rasterises it
// once, on first use, and every later text is composed from the copy.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <array>

#include "platform/system/Font.h"
#include "platform/pixels/Ink.h"

namespace vantrel::platform {

class GlyphCache {
public:
    explicit GlyphCache(const TFont& font);

    const TFont& Font() const { return font_; }
    const QFont& Face() const { return face_; }
    const QFontMetrics& Metrics() const { return metrics_; }
    // Asked for every text: kept here, as the metrics ask the font engine
    // under a lock each time.
    int Ascent() const { return ascent_; }
    int Height() const { return height_; }

    struct Glyph {
        int advance = 0;
        pixels::Ink ink;
    };

    // The glyph of a character with its ink, rasterised by Qt on first use;
    // null when the text needs Qt's own shaping: a character beyond Latin-1,
    // a control or invisible one, one the font lacks, or one whose pixels are
    // not all-or-nothing ink that stays in bounds.
    const Glyph* Inked(char32_t c);

private:
    enum class State : unsigned char { Qt, LaidOut, Inked };
    bool Rasterise(Glyph& glyph, quint32 index) const;

    TFont font_;
    QFont face_;
    QFontMetrics metrics_;
    QRawFont raw_;
    int ascent_, height_;
    std::array<Glyph, 256> glyphs_;
    std::array<quint32, 256> index_{};
    std::array<State, 256> state_{};
};

}  // namespace vantrel::platform
