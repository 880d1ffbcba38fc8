/*
 * Counts and locates pixels over rectangles of QImages, comparing either as canvas colours or as
 * raw QRgb values.
 */
#include "Pixels.h"

#include <algorithm>

namespace vantrel::testing {

int PixelsOtherThan(const QImage& image, const QRect& rect, std::initializer_list<platform::TColor> allowed) {
    // Clipping keeps PixelAt inside the image; a rect wholly outside gives an empty area and a
    // count of 0.
    const QRect r = rect & image.rect();
    int count = 0;
    // QRect's right() and bottom() are inclusive, hence <=.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (std::find(allowed.begin(), allowed.end(), PixelAt(image, x, y)) == allowed.end()) ++count;
    return count;
}

int PixelsOf(const QImage& image, const QRect& rect, platform::TColor colour) {
    const QRect r = rect & image.rect();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (PixelAt(image, x, y) == colour) ++count;
    return count;
}

// The area is not clipped, so it should lie within both images; whole QRgb values are compared,
// alpha included.
Difference Compare(const QImage& a, const QImage& b, const QRect& area) {
    Difference d;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.count++ == 0) d.first = {x, y};
    return d;
}

QString Describe(const Difference& d, const QImage& a, const QImage& b) {
    if (d.count == 0) return QStringLiteral("no pixel differs");
    // Drops alpha and pads to six lowercase hex digits: 0xFF00FF00 gives #00ff00.
    const auto rgb = [](QRgb p) { return QStringLiteral("#%1").arg(p & 0xFFFFFFu, 6, 16, QLatin1Char('0')); };
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 against %5")
        .arg(d.count)
        .arg(d.first.x())
        .arg(d.first.y())
        .arg(rgb(a.pixel(d.first)), rgb(b.pixel(d.first)));
}

}  // namespace vantrel::testing
