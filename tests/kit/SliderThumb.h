// Where the style draws the thumb of a horizontal slider, for tests that
// press and drag it with the mouse.
#pragma once

#include <QRect>

class QSlider;

namespace vantrel::testing {

QRect ThumbRect(const QSlider& slider);

}  // namespace vantrel::testing
