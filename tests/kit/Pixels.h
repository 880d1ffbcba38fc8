// Pixels of a surface or screen image in the canvas's colours: one pixel,
// counts over an area, and where two images differ.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>

#include "platform/system/Colors.h"

namespace vantrel::testing {

// The pixel at (x, y) as a 0x00BBGGRR colour.
inline platform::TColor PixelAt(const QImage& image, int x, int y) { return FromPixel(image.pixel(x, y)); }

// Pixels of `rect` (clipped to the image) whose colour is not one of `allowed`.
int PixelsOtherThan(const QImage& image, const QRect& rect, std::initializer_list<platform::TColor> allowed);
int PixelsOf(const QImage& image, const QRect& rect, platform::TColor colour);

// How many pixels of `area` differ between two images; the first one found.
struct Difference {
    int count = 0;
    QPoint first;
};
Difference Compare(const QImage& a, const QImage& b, const QRect& area);
QString Describe(const Difference& d, const QImage& a, const QImage& b);

}  // namespace vantrel::testing
