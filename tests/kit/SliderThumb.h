// Where the style draws the thumb of a horizontal slider, for tests that
// press and drag it with the mouse.
#pragma once

#include <QRect>

class QSlider;

namespace vantrel::testing {

QRect ThumbRect(const QSlider& slider);
// Where the thumb would stand at `position`.
QRect ThumbRect(const QSlider& slider, int position);

}  // namespace vantrel::testing
