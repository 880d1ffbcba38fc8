#include "PixelRules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "Rows.h"

namespace vantrel::pixels {

using rows::Coord;
using rows::FillPixels;
using rows::IsEmpty;
using rows::RowOf;

namespace {

// The exact coverage decisions need products of up to 66 bits, so they run
// in 128.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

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
    return static_cast<int>(std::clamp<Coord>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
        if (rows >= -(Coord{1} << 31) && rows <= (Coord{1} << 31) && dx >= -(Coord{1} << 31) &&
            dx <= (Coord{1} << 31)) {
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
    Coord right;  // last column of the box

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

void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush) {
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

namespace reference {
namespace {

// Whether pixel (px, py) lies inside the ellipse of the normalised box: the
// rule's inequality, with |dx| <= W and |dy| <= H first so that every factor
// stays below 2^64.
bool InsideEllipse(Coord left, Coord top, Coord right, Coord bottom, Coord px, Coord py) {
    const Coord w = right - left, h = bottom - top;
    const Coord dx = 2 * px + 1 - (left + right), dy = 2 * py + 1 - (top + bottom);
    if (std::abs(dx) > w || std::abs(dy) > h) {
        return false;
    }
    const auto square = [](Coord v) {
        const auto magnitude = static_cast<std::uint64_t>(std::abs(v));
        return static_cast<UWide>(magnitude * magnitude);
    };
    return square(dx) * square(h) <= square(w) * (square(h) - square(dy));
}

}  // namespace

void FillRect(Bitmap target, Rect r, std::uint32_t value) {
    if (IsEmpty(target)) {
        return;
    }
    for (Coord y = std::max(r.top, 0); y < std::min(r.bottom, target.height); ++y) {
        for (Coord x = std::max(r.left, 0); x < std::min(r.right, target.width); ++x) {
            RowOf(target, y)[x] = value;
        }
    }
}

void DrawLine(Bitmap target, int x0, int y0, int x1, int y1, int width, std::uint32_t value) {
    if (IsEmpty(target)) {
        return;
    }
    if (width >= 2) {
        const StrokeCover<Wide> stroke = CoverOf<Wide>(x0, y0, x1, y1, width);
        for (Coord y = 0; y < target.height; ++y) {
            for (Coord x = 0; x < target.width; ++x) {
                if (stroke.Covers(x, y)) {
                    RowOf(target, y)[x] = value;
                }
            }
        }
        return;
    }
    const Coord dx = Coord{x1} - x0, dy = Coord{y1} - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const Coord n = std::max(std::abs(dx), std::abs(dy));
    const Coord minor = xMajor ? dy : dx;
    // Step i stands at major coordinate a0 + i·sign; its minor offset is
    // i·|minor|/n rounded to nearest, a tie toward the start.
    const Coord a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const Coord sign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    for (Coord a = 0; a < (xMajor ? target.width : target.height); ++a) {
        const Coord i = (a - a0) * sign;
        if (i < 0 || i >= n) {
            continue;
        }
        const UWide scaled = static_cast<UWide>(i) * static_cast<UWide>(std::abs(minor));
        const auto steps = static_cast<UWide>(n);
        const auto offset = static_cast<Coord>(scaled / steps + (2 * (scaled % steps) > steps ? 1 : 0));
        const Coord b = b0 + (minor < 0 ? -offset : offset);
        const Coord x = xMajor ? a : b, y = xMajor ? b : a;
        if (x >= 0 && x < target.width && y >= 0 && y < target.height) {
            RowOf(target, y)[x] = value;
        }
    }
}

void DrawEllipse(Bitmap target, int x1, int y1, int x2, int y2, std::uint32_t pen, std::uint32_t brush) {
    if (IsEmpty(target)) {
        return;
    }
    const Coord left = std::min(x1, x2), right = std::max(x1, x2);
    const Coord top = std::min(y1, y2), bottom = std::max(y1, y2);
    const auto inside = [&](Coord px, Coord py) { return InsideEllipse(left, top, right, bottom, px, py); };
    for (Coord y = 0; y < target.height; ++y) {
        for (Coord x = 0; x < target.width; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            RowOf(target, y)[x] = rim ? pen : brush;
        }
    }
}

}  // namespace reference

}  // namespace vantrel::pixels
