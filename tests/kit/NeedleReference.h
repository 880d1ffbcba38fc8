// The wind needle as an independent evaluation places it (the MPFR
// reference), in the window's pixels.
#pragma once

#include <QPoint>
#include <QRect>

namespace vantrel::testing {

// The needle's four points for an angle in radians, each coordinate
// centre -/+ sin or cos times the length with every step rounded to 64 bits,
// then truncated toward zero. Order: front 50, front 35, back 50, back 35.
struct Needle {
    QPoint front50, front35, back50, back35;
};
Needle ReferenceNeedle(double angle);
// The angle the needle of slider position D stands at: radians of 360 - D,
// with pi/180 and the product rounded to 64 bits, then stored as a double.
double ReferenceWindAngle(int degrees);

// The indicator's square, (40, 210) to (140, 310) inclusive.
inline const QRect IndicatorSquare(40, 210, 101, 101);

}  // namespace vantrel::testing
