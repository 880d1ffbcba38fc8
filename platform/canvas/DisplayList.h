// What the canvas has drawn since the drawings were last wiped, in drawing
// order, for writing the picture in a format that keeps figures (SVG). It
// stays bounded however long a user drags a slider: every operation is
// opaque, so one that covers every pixel of an earlier one replaces it
// (Covers), and a redrawn picture replaces the one before it. Each drawing
// keeps the part of the surface that still holds it. The list is plain C++:
// what a text looks like is taken down when it is drawn.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "shared/Colour.h"
#include "shared/Point.h"
#include "shared/Rect.h"

namespace vantrel::platform {

// A line from `from` to `to`, the end point left out, `width` as the pen had it.
struct DrawnLine {
    Point from, to;
    int width = 1;
    Colour pen = 0;
    friend bool operator==(const DrawnLine&, const DrawnLine&) = default;
};

// The ellipse inscribed in `box` as the canvas was given it (x1, y1, x2, y2).
struct DrawnEllipse {
    Rect box;
    Colour pen = 0, brush = 0;
    friend bool operator==(const DrawnEllipse&, const DrawnEllipse&) = default;
};

// A box filled with the brush.
struct DrawnFill {
    Rect box;
    Colour brush = 0;
    friend bool operator==(const DrawnFill&, const DrawnFill&) = default;
};

// A text on its opaque box, as it looked when drawn: the face the font maps
// to, its size, and where the glyphs' baseline lies.
struct DrawnText {
    Rect box;  // top-left at where the text was drawn
    int baseline = 0;
    std::string text;
    Colour brush = 0;
    std::string family;
    int pixelSize = 0;
    bool bold = false;
    Colour colour = 0;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

using Drawing = std::variant<DrawnLine, DrawnEllipse, DrawnFill, DrawnText>;

// Whether `later` paints every pixel that `earlier` painted, by geometry
// alone: the same line (ends and width), the same ellipse box (a reversed box
// is the same), or a box (a fill or a text's) with the same top-left corner
// that reaches at least as far right and down. Pen widths up to 1 all draw
// the thin line.
bool Covers(const Drawing& later, const Drawing& earlier);

class DisplayList {
public:
    struct Entry {
        Drawing drawing;
        // What of the surface may show it: the surface it was drawn on, less
        // what every later surface did not take over from the one before.
        Rect within;
    };

    // Appends the drawing, made on a surface of that extent, dropping every
    // earlier one it covers. An earlier drawing never holds more of the
    // surface than a later one, so covering is a matter of geometry alone.
    void Add(Drawing drawing, Rect surface);
    // A new surface took over only `kept` of the old one; the rest of it is
    // painted afresh, without the drawings.
    void KeepWithin(Rect kept);
    // The drawings were wiped.
    void Clear();

    std::list<Entry>::const_iterator begin() const { return drawings_.begin(); }
    std::list<Entry>::const_iterator end() const { return drawings_.end(); }
    std::size_t size() const { return drawings_.size(); }

private:
    // Drawings that may cover one another share a key: the line's ends and
    // width, the ellipse's normalised box, the box's top-left corner.
    struct Key {
        int kind, a, b, c, d, e;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key KeyOf(const Drawing& drawing);

    std::list<Entry> drawings_;
    std::unordered_map<Key, std::vector<std::list<Entry>::iterator>, KeyHash> byKey_;
};

}  // namespace vantrel::platform
