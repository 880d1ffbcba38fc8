// A glyph's ink and how it lands on a bitmap: alone, cut to a clip, or a
// whole line of glyphs on its opaque box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Bitmap.h"
#include "shared/Rect.h"

namespace vantrel::pixels {

// One row of a glyph's ink: the pixels [left, right) of row dy, both counted
// from the glyph's origin, its pen position on the baseline.
struct InkRun {
    int dy;
    int left;
    int right;
};

// A glyph's ink: its runs and the box around them, both counted from the
// origin. Ink is all or nothing: a glyph drawn without antialiasing is its pen
// colour wherever it touches.
class Ink {
public:
    Ink() = default;
    explicit Ink(std::vector<InkRun> runs);
    const std::vector<InkRun>& Runs() const { return runs_; }
    // [left, right) x [top, bottom) around every run; empty without runs.
    Rect Bounds() const { return bounds_; }
    // Each row of the bounds as one bit per pixel, the left pixel lowest;
    // empty when the ink is wider than 16 pixels.
    const std::vector<std::uint16_t>& Rows() const { return rows_; }

private:
    std::vector<InkRun> runs_;
    Rect bounds_{0, 0, 0, 0};
    std::vector<std::uint16_t> rows_;
};

// Sets the pixels of the ink with its origin at (x, y), except those outside
// `clip` or the bitmap.
void DrawInk(Bitmap target, Rect clip, int x, int y, const Ink& ink, std::uint32_t value);

// A glyph of a line of text: its ink and the x of its origin.
struct PlacedInk {
    const Ink* ink;
    int x;
};

// A line of text on its opaque box: every pixel of the box (on the bitmap)
// becomes `ink` where a glyph, its origin on the row `baseline`, has ink, and
// `paper` elsewhere; nothing outside the box changes. That is FillRect of the
// box in `paper`, then DrawInk of each glyph cut to the box, in one pass that
// writes each pixel once. Returns false, having drawn nothing, for a glyph
// without row bits or a box wider than 4096 or taller than 64 pixels.
bool DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count,
                    std::uint32_t ink, std::uint32_t paper);

namespace reference {

// The runs pixel by pixel, each one checked against the clip and the bitmap.
void DrawInk(Bitmap target, Rect clip, int x, int y, const Ink& ink, std::uint32_t value);
// The box filled, then each glyph's runs cut to it: what DrawInkOnPaper
// draws wherever it can, for any line and box.
void DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count,
                    std::uint32_t ink, std::uint32_t paper);

}  // namespace reference

}  // namespace vantrel::pixels
