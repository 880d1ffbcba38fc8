/*
 * Keeps the drawings in order in a list, with a hash index from a geometry key to the entries a
 * later drawing of that key might cover. Add searches only that bucket, erases each covered entry
 * from both, then appends.
 */
#include "DisplayList.h"

#include <algorithm>
#include <functional>

namespace vantrel::platform {
namespace {

Rect normalised(Rect r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// Widths of 0 or less count as 1, so pens of 0 and 1 share a key and cover each other.
int penWidth(int width) { return std::max(width, 1); }

// The box a fill or a text paints, or nothing for the other figures.
const Rect* boxOf(const Drawing& d) {
    if (const auto* fill = std::get_if<DrawnFill>(&d)) return &fill->box;
    if (const auto* text = std::get_if<DrawnText>(&d)) return &text->box;
    return nullptr;
}

}  // namespace

bool Covers(const Drawing& later, const Drawing& earlier) {
    if (const auto* a = std::get_if<DrawnLine>(&later)) {
        const auto* b = std::get_if<DrawnLine>(&earlier);
        return b && a->from == b->from && a->to == b->to && penWidth(a->width) == penWidth(b->width);
    }
    if (const auto* a = std::get_if<DrawnEllipse>(&later)) {
        const auto* b = std::get_if<DrawnEllipse>(&earlier);
        return b && normalised(a->box) == normalised(b->box);
    }
    const Rect* a = boxOf(later);
    const Rect* b = boxOf(earlier);
    // Fills and texts cover one another across kinds, both keyed by kind 2 and their top-left
    // corner; lines and ellipses cover only their own kind.
    return a && b && a->left == b->left && a->top == b->top && a->right >= b->right && a->bottom >= b->bottom;
}

DisplayList::Key DisplayList::KeyOf(const Drawing& drawing) {
    if (const auto* line = std::get_if<DrawnLine>(&drawing))
        return {0, line->from.x, line->from.y, line->to.x, line->to.y, penWidth(line->width)};
    if (const auto* ellipse = std::get_if<DrawnEllipse>(&drawing)) {
        const Rect box = normalised(ellipse->box);
        return {1, box.left, box.top, box.right, box.bottom, 0};
    }
    // Whatever is not a line or an ellipse is a fill or a text, so boxOf is not null here.
    const Rect& box = *boxOf(drawing);
    return {2, box.left, box.top, 0, 0, 0};
}

std::size_t DisplayList::KeyHash::operator()(const Key& k) const {
    std::size_t h = 0;
    // Fields are mixed in order by multiply and xor, so the same values in another order hash
    // differently.
    for (const int v : {k.kind, k.a, k.b, k.c, k.d, k.e}) h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

void DisplayList::Add(Drawing drawing, Rect surface) {
    auto& same = byKey_[KeyOf(drawing)];
    // The lambda erases the list entry while erase_if drops its iterator from the bucket; list
    // iterators to other entries stay valid.
    std::erase_if(same, [&](std::list<Entry>::iterator earlier) {
        if (!Covers(drawing, earlier->drawing)) return false;
        drawings_.erase(earlier);
        return true;
    });
    drawings_.push_back({std::move(drawing), surface});
    // The index gets the new entry's iterator only after push_back, so Add never finds the drawing
    // covering itself.
    same.push_back(std::prev(drawings_.end()));
}

void DisplayList::KeepWithin(Rect kept) {
    // An entry whose surface lies wholly outside `kept` ends with left >= right or top >= bottom
    // and stays in the list.
    for (Entry& e : drawings_)
        e.within = {std::max(e.within.left, kept.left), std::max(e.within.top, kept.top),
                    std::min(e.within.right, kept.right), std::min(e.within.bottom, kept.bottom)};
}

void DisplayList::Clear() {
    drawings_.clear();
    byKey_.clear();
}

}  // namespace vantrel::platform
