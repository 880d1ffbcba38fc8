#include "PixelRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace vantrel::pixels {
namespace {

// Coordinates are ints, so differences need 33 bits and their products up to
// 66; the exact coverage decisions below therefore run in 128 bits.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

using Coord = std::int64_t;

bool IsEmpty(const Bitmap& b) { return b.pixels == nullptr || b.width <= 0 || b.height <= 0; }

std::uint32_t* RowOf(const Bitmap& b, Coord y) {
    return b.pixels + static_cast<std::ptrdiff_t>(y) * b.stride;
}

typedef std::uint32_t Quad __attribute__((vector_size(16)));

// Sets n pixels from p on, four at a time: text boxes, erasures and ink are
// rows of a few to a few hundred pixels, and a fill one pixel at a time was
// the largest single cost of drawing a column of numbers.
void FillPixels(std::uint32_t* p, std::size_t n, std::uint32_t value) {
    const Quad quad = {value, value, value, value};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::memcpy(p + i, &quad, sizeof quad);
    }
    for (; i < n; ++i) {
        p[i] = value;
    }
}

// Every write goes through here or through an index already checked against
// the bitmap, so no coordinate can reach outside it.
void FillSpan(const Bitmap& b, Coord y, Coord left, Coord right, std::uint32_t value) {
    if (y < 0 || y >= b.height) {
        return;
    }
    left = std::max<Coord>(left, 0);
    right = std::min<Coord>(right, b.width - 1);
    if (left > right) {
        return;
    }
    FillPixels(RowOf(b, y) + left, static_cast<std::size_t>(right + 1 - left), value);
}

int Saturate(Coord v) {
    return static_cast<int>(std::clamp<Coord>(v, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

Wide FloorDiv(Wide num, Wide den) {
    Wide q = num / den;
    if (num % den != 0 && ((num < 0) != (den < 0))) {
        --q;
    }
    return q;
}

// Between a covered pixel and an uncovered one further in direction `step`
// (+1 or -1), the last covered one, by halving the gap: the covered pixels of
// a row are one run.
template <typename Covers>
Coord LastInside(Coord inside, Coord outside, int step, const Covers& covers) {
    while ((outside - inside) * step > 1) {
        const Coord mid = inside + (outside - inside) / 2;
        if (covers(mid)) {
            inside = mid;
        } else {
            outside = mid;
        }
    }
    return inside;
}

// The covered pixels of one row form a run (the figures are convex). Given a
// pixel `inside` of the run, finds the run's last pixel in direction `step`
// (+1 or -1) without passing `limit`: gallop outwards, then halve the gap.
template <typename Covers>
Coord RunEnd(Coord inside, int step, Coord limit, const Covers& covers) {
    Coord reach = 1;
    Coord outside = 0;
    bool bounded = false;
    while (inside != limit) {
        const Coord room = (limit - inside) * step;
        const Coord probe = inside + step * std::min(reach, room);
        if (covers(probe)) {
            inside = probe;
            reach *= 2;
        } else {
            outside = probe;
            bounded = true;
            break;
        }
    }
    if (!bounded) {
        return inside;
    }
    return LastInside(inside, outside, step, covers);
}

// One pixel per major-axis step i in [0, n); the minor offset is i·minor/n
// rounded to nearest with ties toward the start, so the pixels depend only on
// the end points and the direction, and a mirrored line gives mirrored pixels.
void DrawThinLine(const Bitmap& b, int x0, int y0, int x1, int y1, std::uint32_t value) {
    const Coord dx = Coord{x1} - x0;
    const Coord dy = Coord{y1} - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Coord n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        return;
    }
    const Coord minor = xMajor ? std::abs(dy) : std::abs(dx);
    const Coord a0 = xMajor ? x0 : y0;
    const Coord b0 = xMajor ? y0 : x0;
    const Coord aSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const Coord bDelta = xMajor ? dy : dx;
    const Coord bSign = bDelta < 0 ? -1 : (bDelta > 0 ? 1 : 0);
    const Coord aLimit = xMajor ? b.width : b.height;
    const Coord bLimit = xMajor ? b.height : b.width;

    // Only the steps whose major coordinate lies on the bitmap are visited,
    // so far-away end points cost nothing.
    Coord first = aSign > 0 ? -a0 : a0 - (aLimit - 1);
    Coord last = aSign > 0 ? aLimit - 1 - a0 : a0;
    first = std::max<Coord>(first, 0);
    last = std::min<Coord>(last, n - 1);
    if (first > last) {
        return;
    }

    // i·minor < 2^64 because i < n < 2^32 and minor <= n.
    const auto un = static_cast<std::uint64_t>(n);
    const std::uint64_t product = static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(minor);
    std::uint64_t whole = product / un;
    std::uint64_t rest = product % un;
    for (Coord i = first; i <= last; ++i) {
        const Coord offset = static_cast<Coord>(whole) + (2 * rest > un ? 1 : 0);
        const Coord bCoord = b0 + bSign * offset;
        if (bCoord >= 0 && bCoord < bLimit) {
            const Coord aCoord = a0 + aSign * i;
            const Coord x = xMajor ? aCoord : bCoord;
            const Coord y = xMajor ? bCoord : aCoord;
            RowOf(b, y)[x] = value;
        } else if (bSign == 0 || (bSign > 0 && bCoord >= bLimit) || (bSign < 0 && bCoord < 0)) {
            return;  // moving away from the bitmap: nothing more to draw
        }
        rest += static_cast<std::uint64_t>(minor);
        if (rest >= un) {
            rest -= un;
            ++whole;
        }
    }
}

// A pixel belongs to a wide stroke when 4·dist² <= width², dist measured from
// its centre to the closed segment, decided exactly in Int: __int128 for any
// int end points, 64 bits when they lie within ±2^24 on a bitmap no larger
// (every product then fits, and the squared cross product is one 64 by 64
// bit multiplication), which is how the coast and the needle are drawn.
template <typename Int>
struct StrokeCover {
    Int x0, y0, x1, y1;
    Int dx, dy;
    Int length2;
    Int width2;
    UWide band;  // width²·length², below 2^128

    bool Covers(Coord px, Coord py) const {
        const Int vx = Int{px} - x0;
        const Int vy = Int{py} - y0;
        const Int along = vx * dx + vy * dy;
        if (along <= 0) {
            return 4 * (vx * vx + vy * vy) <= width2;
        }
        if (along >= length2) {
            const Int ux = Int{px} - x1;
            const Int uy = Int{py} - y1;
            return 4 * (ux * ux + uy * uy) <= width2;
        }
        // Beside the segment: 4·cross²/length² <= width². A cross product of
        // 2^63 or more already exceeds the band, and below it 4·cross² fits
        // the unsigned range.
        const Int cross = vx * dy - vy * dx;
        const UWide magnitude = static_cast<UWide>(cross < 0 ? -cross : cross);
        if (magnitude >= (UWide{1} << 63)) {
            return false;
        }
        const auto m = static_cast<std::uint64_t>(magnitude);
        return 4 * (UWide{m} * m) <= band;
    }
};

template <typename Int>
StrokeCover<Int> CoverOf(int x0, int y0, int x1, int y1, int width) {
    const Int dx = Int{x1} - x0;
    const Int dy = Int{y1} - y0;
    const Int length2 = dx * dx + dy * dy;
    const Int width2 = Int{width} * width;
    return {x0, y0, x1, y1, dx, dy, length2, width2, static_cast<UWide>(width2) * static_cast<UWide>(length2)};
}

bool FitsSixtyFourBits(const Bitmap& b, int x0, int y0, int x1, int y1) {
    constexpr Coord Limit = Coord{1} << 24;
    const auto small = [](Coord v) { return v >= -Limit && v <= Limit; };
    return small(x0) && small(y0) && small(x1) && small(y1) && b.width <= Limit && b.height <= Limit;
}

// The segment's shape, for finding where each row comes nearest to it.
struct WideStroke {
    Coord x0, y0, x1, y1;
    Coord dx, dy;

    // Where row py comes nearest to the segment, rounded down: within the
    // segment's rows the crossing point, above or below them the x of the end
    // point nearest to the row. As the pen reaches at least one pixel, the
    // rounded-down crossing is always covered.
    Coord NearestX(Coord py) const {
        const Coord yTop = std::min(y0, y1);
        const Coord yBottom = std::max(y0, y1);
        if (dy == 0) {
            return x0;  // every point of the segment is equally near
        }
        if (py <= yTop) {
            return y0 == yTop ? x0 : x1;
        }
        if (py >= yBottom) {
            return y0 == yBottom ? x0 : x1;
        }
        // Within the segment's rows |py - y0| < |dy|, so the quotient lies
        // within |dx|; the product fits 64 bits when the coordinates fit 31.
        const Coord rows = py - y0;
        if (rows >= -(Coord{1} << 31) && rows <= (Coord{1} << 31) && dx >= -(Coord{1} << 31) && dx <= (Coord{1} << 31)) {
            const Coord num = rows * dx;
            return x0 + (num / dy - ((num % dy != 0 && ((num < 0) != (dy < 0))) ? 1 : 0));
        }
        return x0 + static_cast<Coord>(FloorDiv(static_cast<Wide>(rows) * dx, dy));
    }
};

// The last covered pixel of a row's run in direction `step`, from a guess
// that lies between the covered `seed` and `limit`: from a covered guess the
// run goes on outwards; from an uncovered one its end lies between the guess
// and the seed, the run being one piece.
template <typename Covers>
Coord RunEndFrom(Coord guess, Coord seed, int step, Coord limit, const Covers& covers) {
    return covers(guess) ? RunEnd(guess, step, limit, covers) : LastInside(seed, guess, step, covers);
}

// Rows py from top to bottom of a stroke whose Covers decides each pixel.
// A row's run ends near where the row above ended, so those ends are the
// first guesses; when both are covered, the run holds everything between.
template <typename Stroke>
void FillStrokeRows(const Bitmap& b, const Stroke& s, const WideStroke& shape, Coord top, Coord bottom,
                    std::uint32_t value) {
    const Coord xMax = b.width - 1;
    bool above = false;
    Coord aboveLeft = 0;
    Coord aboveRight = 0;
    for (Coord py = top; py <= bottom; ++py) {
        const auto covers = [&s, py](Coord px) { return s.Covers(px, py); };
        Coord left = 0;
        Coord right = 0;
        if (above && covers(aboveLeft) && covers(aboveRight)) {
            left = RunEnd(aboveLeft, -1, 0, covers);
            right = RunEnd(aboveRight, +1, xMax, covers);
        } else {
            // The distance along a row is convex, so its smallest value on
            // the bitmap is at the nearest x pulled onto the bitmap; if that
            // pixel is not covered, the row is empty.
            const Coord seed = std::clamp<Coord>(shape.NearestX(py), 0, xMax);
            if (!covers(seed)) {
                above = false;
                continue;
            }
            left = above ? RunEndFrom(std::clamp<Coord>(aboveLeft, 0, seed), seed, -1, 0, covers)
                         : RunEnd(seed, -1, 0, covers);
            right = above ? RunEndFrom(std::clamp<Coord>(aboveRight, seed, xMax), seed, +1, xMax, covers)
                          : RunEnd(seed, +1, xMax, covers);
        }
        FillSpan(b, py, left, right, value);
        above = true;
        aboveLeft = left;
        aboveRight = right;
    }
}

void DrawWideLine(const Bitmap& b, int x0, int y0, int x1, int y1, int width, std::uint32_t value) {
    const WideStroke s{x0, y0, x1, y1, Coord{x1} - x0, Coord{y1} - y0};
    const Coord reach = width / 2;
    const Coord top = std::max<Coord>(std::min(s.y0, s.y1) - reach, 0);
    const Coord bottom = std::min<Coord>(std::max(s.y0, s.y1) + reach, b.height - 1);
    if (std::max(s.x0, s.x1) + reach < 0 || std::min(s.x0, s.x1) - reach >= b.width) {
        return;
    }
    if (FitsSixtyFourBits(b, x0, y0, x1, y1)) {
        FillStrokeRows(b, CoverOf<Coord>(x0, y0, x1, y1, width), s, top, bottom, value);
    } else {
        FillStrokeRows(b, CoverOf<Wide>(x0, y0, x1, y1, width), s, top, bottom, value);
    }
}

// A row of the ellipse: inside pixels [left, right]; {1, 0} marks an empty
// row, and intersecting any run with it stays empty.
struct Run {
    Coord left, right;
};
constexpr Run kNoRun{1, 0};

struct EllipseBox {
    Coord sumX, sumY;  // x1+x2 and y1+y2: twice the centre
    Coord w, h;
    Coord right;       // last column of the box

    // The whole test is dx²·H² <= W²·(H² - dy²), with |dx| <= W and |dy| <= H
    // checked first; every factor is below 2^64, so each side fits 128 bits.
    Run RowRun(Coord py) const {
        const Coord dy = 2 * py + 1 - sumY;
        if (std::abs(dy) > h) {
            return kNoRun;
        }
        const auto uw = static_cast<std::uint64_t>(w);
        const auto uh = static_cast<std::uint64_t>(h);
        const auto udy = static_cast<std::uint64_t>(std::abs(dy));
        const UWide h2 = uh * uh;
        const UWide rowBound = static_cast<UWide>(uw * uw) * (uh * uh - udy * udy);
        const auto inside = [&](Coord px) {
            const Coord dx = 2 * px + 1 - sumX;
            if (std::abs(dx) > w) {
                return false;
            }
            const auto ax = static_cast<std::uint64_t>(std::abs(dx));
            return static_cast<UWide>(ax) * ax * h2 <= rowBound;
        };
        // The pixel nearest the centre column; the row is symmetric about it,
        // px and sumX-1-px being mirror images.
        const Coord middle = static_cast<Coord>(FloorDiv(sumX, 2));
        if (!inside(middle)) {
            return kNoRun;
        }
        const Coord last = RunEnd(middle, +1, right, inside);
        return Run{sumX - 1 - last, last};
    }
};

}  // namespace

void FillRect(Bitmap target, Rect r, std::uint32_t value) {
    if (IsEmpty(target)) {
        return;
    }
    const Coord top = std::max(r.top, 0);
    const Coord bottom = std::min(r.bottom, target.height);
    for (Coord y = top; y < bottom; ++y) {
        FillSpan(target, y, r.left, Coord{r.right} - 1, value);
    }
}

void DrawLine(Bitmap target, int x0, int y0, int x1, int y1, int width, std::uint32_t value) {
    if (IsEmpty(target)) {
        return;
    }
    if (width <= 1) {
        DrawThinLine(target, x0, y0, x1, y1, value);
    } else {
        DrawWideLine(target, x0, y0, x1, y1, width, value);
    }
}

void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen,
                 std::uint32_t brush) {
    if (IsEmpty(target)) {
        return;
    }
    const Coord left = std::min(x1, x2);
    const Coord right = std::max(x1, x2);
    const Coord top = std::min(y1, y2);
    const Coord bottom = std::max(y1, y2);
    if (left == right || top == bottom) {
        return;
    }
    const EllipseBox box{left + right, top + bottom, right - left, bottom - top, right - 1};
    const Coord firstRow = std::max<Coord>(top, 0);
    const Coord lastRow = std::min<Coord>(bottom, target.height) - 1;
    if (firstRow > lastRow || right <= 0 || left >= target.width) {
        return;
    }
    // A pixel is rim when a 4-neighbour is outside: the ends of its run, and
    // whatever the runs above and below do not cover. Neighbours beyond the
    // bitmap count by the geometry, so a clipped ellipse keeps its inner rows.
    Run above = box.RowRun(firstRow - 1);
    Run here = box.RowRun(firstRow);
    for (Coord py = firstRow; py <= lastRow; ++py) {
        const Run below = box.RowRun(py + 1);
        if (here.left <= here.right) {
            const Coord fillLeft = std::max({here.left + 1, above.left, below.left});
            const Coord fillRight = std::min({here.right - 1, above.right, below.right});
            if (fillLeft > fillRight) {
                FillSpan(target, py, here.left, here.right, pen);
            } else {
                FillSpan(target, py, here.left, fillLeft - 1, pen);
                FillSpan(target, py, fillLeft, fillRight, brush);
                FillSpan(target, py, fillRight + 1, here.right, pen);
            }
        }
        above = here;
        here = below;
    }
}

Rect TextBox(int x, int y, int textWidth, int textHeight) {
    return Rect{x, y, Saturate(Coord{x} + textWidth), Saturate(Coord{y} + textHeight)};
}

Point AfterText(int x, int y, int textWidth) { return Point{Saturate(Coord{x} + textWidth), y}; }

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
    if (runs_.empty() || Coord{bounds_.right} - bounds_.left > 16) {
        return;
    }
    rows_.assign(static_cast<std::size_t>(bounds_.bottom - bounds_.top), 0);
    for (const InkRun& r : runs_) {
        for (int px = r.left; px < r.right; ++px) {
            rows_[static_cast<std::size_t>(r.dy - bounds_.top)] |= static_cast<std::uint16_t>(1u << (px - bounds_.left));
        }
    }
}

namespace {

// Lane i all ones where bit i of the index is set.
const std::array<Quad, 16> LaneMasks = [] {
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
    if (inkLeft >= right || inkRight <= left || inkTop >= bottom || inkBottom <= top) {
        return;
    }
    const bool whole = inkLeft >= left && inkRight <= right && inkTop >= top && inkBottom <= bottom;
    const Coord window = 4 * ((inkRight - inkLeft + 3) / 4);
    if (whole && !ink.Rows().empty() && inkLeft + window <= target.width) {
        DrawInkRows(target, inkLeft, inkTop, ink, value);
        return;
    }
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

bool DrawInkOnPaper(Bitmap target, Rect box, int baseline, const PlacedInk* glyphs, std::size_t count, std::uint32_t ink,
                    std::uint32_t paper) {
    constexpr Coord MaxWidth = 4096, MaxHeight = 64;
    constexpr std::size_t Words = MaxWidth / 64;
    for (std::size_t i = 0; i < count; ++i) {
        if (glyphs[i].ink->Rows().empty() && !glyphs[i].ink->Runs().empty()) {
            return false;
        }
    }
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
    for (Coord y = top; y < bottom; ++y) {
        std::fill_n(bits.begin() + static_cast<std::ptrdiff_t>((y - top) * Words), words, 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Ink& g = *glyphs[i].ink;
        Coord at = Coord{glyphs[i].x} + g.Bounds().left - left;
        unsigned cut = 0;  // pixels of the glyph left of the box
        if (at < 0) {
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
            const Quad mask = LaneMasks[(line[x / 64] >> (x % 64)) & 15u];
            const Quad pixels = (inkQuad & mask) | (paperQuad & ~mask);
            std::memcpy(p + x, &pixels, sizeof pixels);
        }
        for (; x < width; ++x) {
            p[x] = (line[x / 64] >> (x % 64)) & 1u ? ink : paper;
        }
    }
    return true;
}

}  // namespace vantrel::pixels
