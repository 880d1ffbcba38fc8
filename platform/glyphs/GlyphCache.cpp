#include "GlyphCache.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

namespace vantrel::platform {
namespace {

// Characters that shaping leaves as they are: controls, DEL, the C1 block and
// the soft hyphen (which Qt hides or breaks at) go to Qt whole.
bool isPlain(char32_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != 0xAD); }

constexpr QRgb Paper = 0xFFFFFFFF, Ink = 0xFF000000;

}  // namespace

GlyphCache::GlyphCache(const TFont& font)
    : font_(font), face_(ToQFont(font)), metrics_(face_), raw_(QRawFont::fromFont(face_)), ascent_(metrics_.ascent()),
      height_(metrics_.height()) {
    QString plain;
    for (char32_t c = 0; c < glyphs_.size(); ++c)
        if (isPlain(c)) plain.append(QChar(static_cast<char16_t>(c)));
    const QList<quint32> indexes = raw_.glyphIndexesForString(plain);
    if (indexes.size() != plain.size()) return;  // not one glyph per character: Qt draws everything
    const QList<QPointF> advances = raw_.advancesForGlyphIndexes(indexes);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const char32_t c = plain.at(i).unicode();
        const qreal advance = advances.value(i).x();
        if (indexes[i] == 0 || advance != std::round(advance) || advances.value(i).y() != 0) continue;
        index_[c] = indexes[i];
        glyphs_[c].advance = static_cast<int>(advance);
        state_[c] = State::LaidOut;
    }
}

const GlyphCache::Glyph* GlyphCache::Inked(char32_t c) {
    if (c >= glyphs_.size() || state_[c] == State::Qt) return nullptr;
    if (state_[c] == State::LaidOut) state_[c] = Rasterise(glyphs_[c], index_[c]) ? State::Inked : State::Qt;
    return state_[c] == State::Inked ? &glyphs_[c] : nullptr;
}

// Qt draws the glyph alone on paper with room all round; its pixels, counted
// from the pen position, are the ink. Should the ink reach the paper's edge,
// the paper was too small for the font's idea of the glyph's bounds, and it
// is drawn again on larger paper.
bool GlyphCache::Rasterise(Glyph& glyph, quint32 index) const {
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes({index});
    run.setPositions({QPointF(0, 0)});
    const QRect bounds = raw_.boundingRect(index).toAlignedRect() | QRect(0, 0, 1, 1);
    for (int margin = 4; margin <= 256; margin *= 4) {
        const QRect paperArea = bounds.adjusted(-margin, -margin, margin, margin);
        QImage paper(paperArea.size(), QImage::Format_RGB32);
        paper.fill(Paper);
        {
            QPainter painter(&paper);
            painter.setPen(QColor::fromRgba(Ink));
            painter.drawGlyphRun(QPointF(-paperArea.left(), -paperArea.top()), run);
        }
        std::vector<pixels::InkRun> runs;
        bool atEdge = false;
        for (int y = 0; y < paper.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(paper.constScanLine(y));
            for (int x = 0; x < paper.width();) {
                if (row[x] == Paper) {
                    ++x;
                    continue;
                }
                const int from = x;
                for (; x < paper.width() && row[x] != Paper; ++x)
                    if (row[x] != Ink) return false;  // antialiased after all
                atEdge = atEdge || y == 0 || y == paper.height() - 1 || from == 0 || x == paper.width();
                runs.push_back({y + paperArea.top(), from + paperArea.left(), x + paperArea.left()});
            }
        }
        if (!atEdge) {
            glyph.ink = pixels::Ink(std::move(runs));
            return true;
        }
    }
    return false;
}

}  // namespace vantrel::platform
