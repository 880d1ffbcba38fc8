/*
 * Asks the slider's own style where it draws the handle. The style option is built from the
 * slider's range, steps, ticks, value and direction, and the thumb position is replaced when one
 * is given.
 */
#include "SliderThumb.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace vantrel::testing {

QRect ThumbRect(const QSlider& slider) { return ThumbRect(slider, slider.sliderPosition()); }

QRect ThumbRect(const QSlider& slider, int position) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.subControls = QStyle::SC_All;
    option.orientation = slider.orientation();
    // Set whatever the orientation, so the result fits horizontal sliders.
    option.state |= QStyle::State_Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = position;
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    // The drawing flips when the slider is inverted or right-to-left, but not when it is both; the
    // inequality is that exclusive or.
    option.upsideDown = slider.invertedAppearance() != (slider.layoutDirection() == Qt::RightToLeft);
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

}  // namespace vantrel::testing
