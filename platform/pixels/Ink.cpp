/*
 * Glyph ink drawn as all-or-nothing pixels. Ink keeps a glyph's runs and their bounds, and for ink
 * at most 16 pixels wide it also keeps one 16-bit mask per row. DrawInk uses those masks to write
 * four pixels at a time when the glyph stands whole in its clip with room on the bitmap row, and
 * falls back to run-by-run filling otherwise. DrawInkOnPaper gathers a line's ink into a bit grid,
 * then writes every box pixel once as ink or paper, returning false for glyphs or boxes it cannot
 * hold. The reference versions draw pixel by pixel and give the results the fast ones must match.
 */
#include "Ink.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "Rows.h"

namespace vantrel::pixels {

using rows::Coord;
using rows::FillPixels;
using rows::IsEmpty;
using rows::Quad;
using rows::RowOf;

Ink::Ink(std::vector<InkRun> runs) : runs_(std::move(runs)) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const InkRun& r = runs_[i];
        const Rect row{r.left, r.dy, r.right, r.dy + 1};
        if (i == 0) {
            bounds_ = row;
        } else {
            bounds_ = {std::min(bounds_.left, row.left), std::min(bounds_.top, row.top),
                       std::max(bounds_.right, row.right), std::max(bounds_.bottom, row.bottom)};
        }
    }
    // The width is taken in Coord so that far-apart runs cannot overflow int; ink wider than 16
    // pixels keeps no row masks.
    if (runs_.empty() || Coord{bounds_.right} - bounds_.left > 16) {
        return;
    }
    rows_.assign(static_cast<std::size_t>(bounds_.bottom - bounds_.top), 0);
    for (const InkRun& r : runs_) {
        for (int px = r.left; px < r.right; ++px) {
            // Runs {dy -3, left 1, right 4} give bounds {1, -3, 4, -2} and one row holding bits 0
            // to 2, which is 7.
            rows_[static_cast<std::size_t>(r.dy - bounds_.top)] |=
                static_cast<std::uint16_t>(1u << (px - bounds_.left));
        }
    }
}

namespace {

// Lane i all ones where bit i of the index is set.
const std::array<Quad, 16> LaneMasks = [] {
    // Index 5 (binary 0101) gives a mask with lanes 0 and 2 all ones and lanes 1 and 3 zero.
    std::array<Quad, 16> masks{};
    for (unsigned bits = 0; bits < 16; ++bits) {
        for (unsigned lane = 0; lane < 4; ++lane) {
            masks[bits][lane] = (bits >> lane) & 1u ? 0xFFFFFFFFu : 0u;
        }
    }
    return masks;
}();

// A glyph standing whole inside its clip, drawn row by row four pixels at a
// time, each pixel either the ink or what was there; glyph rows are a few
// pixels in runs of one or two, where a loop per run spends more time
// deciding than writing. Pixels right of the ink in the last four are read
// and written back unchanged, so they must lie on the bitmap's row.
void DrawInkRows(const Bitmap& target, Coord left, Coord top, const Ink& ink, std::uint32_t value) {
    const Quad fill = {value, value, value, value};
    // The ink width is rounded up to whole quads: 5 pixels need 2, and 16 pixels need 4, which is
    // every bit of a row.
    const std::size_t quads = static_cast<std::size_t>(ink.Bounds().right - ink.Bounds().left + 3) / 4;
    Coord y = top;
    for (const std::uint16_t bits : ink.Rows()) {
        std::uint32_t* p = RowOf(target, y++) + left;
        for (std::size_t q = 0; q < quads; ++q, p += 4) {
            const Quad mask = LaneMasks[(bits >> (4 * q)) & 15u];
            Quad pixels;
            std::memcpy(&pixels, p, sizeof pixels);
            pixels = (pixels & ~mask) | (fill & mask);
            std::memcpy(p, &pixels, sizeof pixels);
        }
    }
}

}  // namespace

void DrawInk(Bitmap target, Rect clip, int x, int y, const Ink& ink, std::uint32_t value) {
    if (IsEmpty(target) || ink.Runs().empty()) {
        return;
    }
    const Coord left = std::max(clip.left, 0);
    const Coord right = std::min(clip.right, target.width);
    const Coord top = std::max(clip.top, 0);
    const Coord bottom = std::min(clip.bottom, target.height);
    const Rect b = ink.Bounds();
    const Coord inkLeft = Coord{x} + b.left, inkRight = Coord{x} + b.right;
    const Coord inkTop = Coord{y} + b.top, inkBottom = Coord{y} + b.bottom;
    // Ink that lies wholly outside the clipped area draws nothing.
    if (inkLeft >= right || inkRight <= left || inkTop >= bottom || inkBottom <= top) {
        return;
    }
    const bool whole = inkLeft >= left && inkRight <= right && inkTop >= top && inkBottom <= bottom;
    const Coord window = 4 * ((inkRight - inkLeft + 3) / 4);
    // The fast path reads and writes a window rounded up to four pixels; 5 pixels of ink at
    // inkLeft need inkLeft + 8 to fit within the bitmap's width.
    if (whole && !ink.Rows().empty() && inkLeft + window <= target.width) {
        DrawInkRows(target, inkLeft, inkTop, ink, value);
        return;
    }
    // Each run is cut to the clip and filled on its own row.
    for (const InkRun& run : ink.Runs()) {
        const Coord row = Coord{y} + run.dy;
        if (row < top || row >= bottom) {
            continue;
        }
        const Coord from = std::max(Coord{x} + run.left, left);
        const Coord to = std::min(Coord{x} + run.right, right);
        if (from < to) {
            FillPixels(RowOf(target, row) + from, static_cast<std::size_t>(to - from), value);
        }
    }
}

bool DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count,
                    std::uint32_t ink, std::uint32_t paper) {
    constexpr Coord MaxWidth = 4096, MaxHeight = 64;
    constexpr std::size_t Words = MaxWidth / 64;
    for (std::size_t i = 0; i < count; ++i) {
        // A glyph with runs but no row masks is wider than 16 pixels; the check runs before
        // anything is drawn so that false leaves the bitmap untouched.
        if (glyphs[i].ink->Rows().empty() && !glyphs[i].ink->Runs().empty()) {
            return false;
        }
    }
    // These limits match the fixed grid: 4096 pixels at 64 per word make 64 words a row, over 64
    // rows.
    if (Coord{box.right} - box.left > MaxWidth || Coord{box.bottom} - box.top > MaxHeight) {
        return false;
    }
    if (IsEmpty(target)) {
        return true;
    }
    const Coord left = std::max(box.left, 0);
    const Coord right = std::min(box.right, target.width);
    const Coord top = std::max(box.top, 0);
    const Coord bottom = std::min(box.bottom, target.height);
    if (left >= right || top >= bottom) {
        return true;
    }
    const Coord width = right - left;
    const auto words = static_cast<std::size_t>((width + 63) / 64);
    // The box's ink as one bit per pixel, row by row, gathered glyph by glyph.
    std::array<std::uint64_t, Words * MaxHeight> bits;
    // Only the rows and words in use are cleared, not the whole grid.
    for (Coord y = top; y < bottom; ++y) {
        std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>((y - top) * Words), words, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Ink& g = *glyphs[i].ink;
        Coord at = Coord{glyphs[i].x} + g.Bounds().left - left;
        unsigned cut = 0;  // pixels of the glyph left of the box
        if (at < 0) {
            // A glyph row is at most 16 bits, so ink starting 16 or more pixels left of the box
            // has no pixel in it; a smaller overhang is dropped by shifting right by cut.
            if (at <= -16) {
                continue;
            }
            cut = static_cast<unsigned>(-at);
            at = 0;
        }
        if (at >= width) {
            continue;
        }
        const auto word = static_cast<std::size_t>(at / 64);
        const auto shift = static_cast<unsigned>(at % 64);
        // With a shift of at most 48, a 16-bit row fits inside its word. At 60 the row's upper 12
        // bits spill into the next word as row >> 4. Spill past the last word in use would lie
        // beyond the box.
        const bool straddles = shift > 48 && word + 1 < words;
        Coord y = Coord{baseline} + g.Bounds().top;
        for (const std::uint16_t glyphRow : g.Rows()) {
            if (y >= top && y < bottom) {
                const std::uint64_t row = std::uint64_t{glyphRow} >> cut;
                std::uint64_t* line = bits.data() + (y - top) * static_cast<Coord>(Words);
                line[word] |= row << shift;
                if (straddles) {
                    line[word + 1] |= row >> (64 - shift);
                }
            }
            ++y;
        }
    }
    // Written four pixels at a time, each one ink or paper, nothing read.
    const Quad inkQuad = {ink, ink, ink, ink};
    const Quad paperQuad = {paper, paper, paper, paper};
    for (Coord y = top; y < bottom; ++y) {
        const std::uint64_t* line = bits.data() + (y - top) * static_cast<Coord>(Words);
        std::uint32_t* p = RowOf(target, y) + left;
        Coord x = 0;
        for (; x + 4 <= width; x += 4) {
            // x is a multiple of 4, so x % 64 is too, and a quad's four bits never straddle two
            // words.
            const Quad mask = LaneMasks[(line[x / 64] >> (x % 64)) & 15u];
            const Quad pixels = (inkQuad & mask) | (paperQuad & ~mask);
            std::memcpy(p + x, &pixels, sizeof pixels);
        }
        // When the width is not a multiple of 4, the last pixels are written one by one.
        for (; x < width; ++x) {
            p[x] = (line[x / 64] >> (x % 64)) & 1u ? ink : paper;
        }
    }
    return true;
}

namespace reference {

// Every run pixel is tested against the clip and the bitmap; this is the plain rule the fast
// DrawInk must reproduce.
void DrawInk(Bitmap target, Rect clip, int x, int y, const Ink& ink, std::uint32_t value) {
    if (IsEmpty(target)) {
        return;
    }
    const Coord left = std::max<Coord>(clip.left, 0), right = std::min<Coord>(clip.right, target.width);
    const Coord top = std::max<Coord>(clip.top, 0), bottom = std::min<Coord>(clip.bottom, target.height);
    for (const InkRun& run : ink.Runs()) {
        const Coord py = Coord{y} + run.dy;
        if (py < top || py >= bottom) {
            continue;
        }
        for (Coord px = std::max(Coord{x} + run.left, left); px < std::min(Coord{x} + run.right, right); ++px) {
            RowOf(target, py)[px] = value;
        }
    }
}

// Paper fills the clipped box first, then each glyph is drawn with the box as its clip and its
// origin on the baseline, so some pixels are written twice.
void DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count,
                    std::uint32_t ink, std::uint32_t paper) {
    if (IsEmpty(target)) {
        return;
    }
    for (Coord py = std::max<Coord>(box.top, 0); py < std::min<Coord>(box.bottom, target.height); ++py) {
        for (Coord px = std::max<Coord>(box.left, 0); px < std::min<Coord>(box.right, target.width); ++px) {
            RowOf(target, py)[px] = paper;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        reference::DrawInk(target, box, glyphs[i].x, baseline, *glyphs[i].ink, ink);
    }
}

}  // namespace reference

}  // namespace vantrel::pixels
