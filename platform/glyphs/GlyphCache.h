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
#include <cstdint>

#include "Font.h"
#include "PixelRules.h"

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

    // The glyph of a character that this cache lays out, or null when the
    // text needs Qt's own shaping (a character beyond Latin-1, a control or
    // invisible one, or one the font lacks). Only the advance is known yet.
    const Glyph* Find(char32_t c) const { return c < glyphs_.size() && state_[c] != State::Qt ? &glyphs_[c] : nullptr; }
    // The same with its ink, rasterised by Qt on first use; null also when
    // Qt's pixels for it are not all-or-nothing ink that stays in bounds.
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

// Calls each(c) for the characters of a UTF-8 text while they are Latin-1;
// false as soon as one is not, or the text is not well-formed UTF-8.
template <class Each>
bool ForEachLatin1(const char* text, std::size_t size, Each each) {
    for (std::size_t i = 0; i < size; ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (!each(char32_t{lead})) return false;
            continue;
        }
        // U+0080 to U+00FF are the two-byte forms with lead byte C2 or C3.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 == size) return false;
        const auto next = static_cast<unsigned char>(text[++i]);
        if ((next & 0xC0) != 0x80) return false;
        if (!each(static_cast<char32_t>(((lead & 0x1Fu) << 6) | (next & 0x3Fu)))) return false;
    }
    return true;
}

}  // namespace vantrel::platform
