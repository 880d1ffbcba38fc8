/*
 * Works out which pixels of a column's written texts still show on the canvas. For each written
 * box, StillShown finds the latest display-list entry that draws the same text at the same corner
 * on the same brush. It starts a Claim mask set to 1 over the part of the box inside that entry's
 * within rectangle. It then clears every pixel painted by a later entry whose reach meets the box,
 * unless that entry is itself one of the written texts. Claim then turns what is left into
 * rectangles by joining equal horizontal runs from row to row.
 */
#include "StillShown.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/pixels/PixelRules.h"

namespace vantrel::render {
namespace {

using Entry = platform::DisplayList::Entry;

bool isWritten(const platform::Drawing& drawing, const WrittenText& w) {
    const auto* t = std::get_if<platform::DrawnText>(&drawing);
    // Only the box's top-left corner is compared, along with the text and the brush; a drawing
    // that is not text never matches.
    return t && t->box.left == w.box.left && t->box.top == w.box.top && t->text == w.text && t->brush == w.brush;
}

bool meets(const Rect& a, const Rect& b) {
    // This is a half-open overlap test, so boxes that only share an edge do not meet: a box with
    // right 10 and one with left 10 give false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every pixel the drawing may have painted.
Rect reachOf(const platform::Drawing& drawing) {
    return std::visit(
        [](const auto& d) -> Rect {
            using D = std::decay_t<decltype(d)>;
            if constexpr (std::is_same_v<D, platform::DrawnLine>) {
                const int reach = std::max(d.width, 1);  // as the canvas bounds a line
                // The bounds grow by the pen width on every side and by one more past the far end,
                // because Rect is half-open. A width-2 line from (5,5) to (10,5) reaches [3,13) x
                // [3,8).
                return {std::min(d.from.x, d.to.x) - reach, std::min(d.from.y, d.to.y) - reach,
                        std::max(d.from.x, d.to.x) + reach + 1, std::max(d.from.y, d.to.y) + reach + 1};
            } else if constexpr (std::is_same_v<D, platform::DrawnEllipse>) {
                // An ellipse's corners may come in either order, so the bounds are normalised.
                return {std::min(d.box.left, d.box.right), std::min(d.box.top, d.box.bottom),
                        std::max(d.box.left, d.box.right), std::max(d.box.top, d.box.bottom)};
            } else {
                return d.box;
            }
        },
        drawing);
}

// Moves a rectangle into the coordinates of a box whose top-left corner is (dx, dy).
Rect shifted(const Rect& r, int dx, int dy) { return {r.left - dx, r.top - dy, r.right - dx, r.bottom - dy}; }

// A mask over one box: 1 where the box still claims the pixel.
class Claim {
public:
    Claim(const Rect& box, const Rect& within)
        : box_(box), width_(box.right - box.left), height_(box.bottom - box.top),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
        // Pixels of the box outside within start unclaimed; the rest start at 1.
        pixels::FillRect(bitmap(), shifted(within, box.left, box.top), 1);
    }

    // The drawing's pixels leave the claim, by the rules that painted them.
    void Lose(const platform::Drawing& drawing) {
        const int dx = box_.left, dy = box_.top;
        std::visit(
            [&](const auto& d) {
                using D = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<D, platform::DrawnLine>)
                    pixels::DrawLine(bitmap(), d.from.x - dx, d.from.y - dy, d.to.x - dx, d.to.y - dy, d.width, 0);
                else if constexpr (std::is_same_v<D, platform::DrawnEllipse>)
                    pixels::DrawEllipse(bitmap(), d.box.left - dx, d.box.top - dy, d.box.right - dx, d.box.bottom - dy,
                                        0, 0);
                else pixels::FillRect(bitmap(), shifted(d.box, dx, dy), 0);
            },
            drawing);
    }

    // The claimed pixels as rectangles: each row's runs, a run joined to the
    // same run of the row above.
    void AddTo(std::vector<Rect>& out) const {
        // When no later drawing took a pixel, the box is given back exactly as it was written.
        if (std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return p != 0; })) {
            out.push_back(box_);
            return;
        }
        std::vector<Rect> open, next;
        // The loop walks one extra row that has no runs, so the runs still open after the bottom
        // row are flushed to out.
        for (int y = 0; y <= height_; ++y) {
            next.clear();
            for (int x = 0; y < height_ && x < width_;) {
                if (!at(x, y)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < width_ && at(x, y)) ++x;
                const Rect run{box_.left + start, box_.top + y, box_.left + x, box_.top + y + 1};
                // A run extends a rectangle from the row above only when both edges match. Runs
                // [2,6) on rows 0 and 1 become one rectangle two rows tall, while [2,6) followed
                // by [2,5) stay two rectangles.
                auto above = std::find_if(open.begin(), open.end(), [&](const Rect& r) {
                    return r.left == run.left && r.right == run.right && r.bottom == run.top;
                });
                if (above != open.end()) {
                    next.push_back({run.left, above->top, run.right, run.bottom});
                    open.erase(above);
                } else {
                    next.push_back(run);
                }
            }
            out.insert(out.end(), open.begin(), open.end());  // runs that go no further down
            open.swap(next);
        }
    }

private:
    // The mask's stride equals its width, so the pixel rules draw into it in the box's own
    // coordinates.
    pixels::Bitmap bitmap() { return {pixels_.data(), width_, height_, width_}; }
    bool at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x] != 0;
    }

    Rect box_;
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

std::vector<Rect> StillShown(const platform::DisplayList& drawings, const std::vector<WrittenText>& texts) {
    // Pointers to the entries are gathered so that they can be searched backwards and then walked
    // forwards from a match.
    std::vector<const Entry*> entries;
    entries.reserve(drawings.size());
    for (const Entry& e : drawings) entries.push_back(&e);
    const auto ownText = [&](const platform::Drawing& d) {
        return std::any_of(texts.begin(), texts.end(), [&](const WrittenText& w) { return isWritten(d, w); });
    };

    std::vector<Rect> shown;
    for (const WrittenText& w : texts) {
        // An empty or inverted box claims nothing and is skipped.
        if (w.box.right <= w.box.left || w.box.bottom <= w.box.top) continue;
        // The box's own drawing, the latest like it; gone when it was wiped or wholly covered.
        auto own =
            std::find_if(entries.rbegin(), entries.rend(), [&](const Entry* e) { return isWritten(e->drawing, w); });
        if (own == entries.rend()) continue;
        Claim claim(w.box, (*own)->within);
        // own.base() points just past the matched entry, so only drawings made after it can take
        // pixels away. Later drawings of any written text leave the claim whole.
        for (auto later = own.base(); later != entries.end(); ++later)
            if (meets(reachOf((*later)->drawing), w.box) && !ownText((*later)->drawing)) claim.Lose((*later)->drawing);
        claim.AddTo(shown);
    }
    return shown;
}

}  // namespace vantrel::render
