/*
 * Keeps the slider's range and position in the control and reports changes through OnChange.
 * Layout properties and the setters in code all pass through Move, which clamps the position and
 * writes the window with its signals blocked, so a report comes only from Move's own check. Scroll
 * actions in the window come back through Notify, which reads the window's value first. DragTo
 * scripts that same path, and ApplyOwn copies every setting onto the window at once.
 */
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "Controls.h"
#include "platform/components/Exception.h"
#include "SliderWindow.h"

namespace vantrel::platform {

void TTrackBar::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Min") SetMin(IntegerValue(property, value));
    else if (property == "Max") SetMax(IntegerValue(property, value));
    else if (property == "Position") SetPosition(IntegerValue(property, value));
    else if (property == "Frequency") Frequency = IntegerValue(property, value);
    else if (property == "LineSize") LineSize = IntegerValue(property, value);
    else if (property == "PageSize") PageSize = IntegerValue(property, value);
    // Stored layouts carry these; the slider built here is horizontal with
    // automatic ticks below and no selection, so any other value is refused
    // rather than silently drawn otherwise.
    else if (property == "Orientation") {
        if (NameValue(property, value) != "trHorizontal") throw Exception("property 'Orientation' takes trHorizontal");
    } else if (property == "TickMarks") {
        if (NameValue(property, value) != "tmBottomRight") throw Exception("property 'TickMarks' takes tmBottomRight");
    } else if (property == "TickStyle") {
        if (NameValue(property, value) != "tsAuto") throw Exception("property 'TickStyle' takes tsAuto");
    } else if (property == "SelStart" || property == "SelEnd") {
        if (IntegerValue(property, value) != 0) throw Exception("property '" + property + "' takes 0: no selection");
    } else {
        TControl::SetProperty(property, value);
    }
}

void TTrackBar::SetEvent(const std::string& event, TNotifyEvent handler) {
    if (event == "OnChange") OnChange = std::move(handler);
    else TComponent::SetEvent(event, std::move(handler));
}

QWidget* TTrackBar::Widget() const { return slider_; }

void TTrackBar::Move(int min, int max, int position) {
    // An inverted range collapses onto its minimum. For example, Move(5, 3, 4) leaves the range at
    // 5..5 and the position at 5.
    if (max < min) max = min;
    const int clamped = std::clamp(position, min, max);
    // Compared before position_ is overwritten. A change of range alone, with the position kept,
    // reports nothing.
    const bool moved = clamped != position_;
    min_ = min;
    max_ = max;
    position_ = clamped;
    if (slider_) {
        // Blocked so that setting the window from here raises none of its own signals.
        const QSignalBlocker quiet(slider_);
        slider_->setRange(min_, max_);
        slider_->setValue(position_);
    }
    if (moved && OnChange) CallGuarded(OnChange);
}

void TTrackBar::SetPosition(int position) { Move(min_, max_, position); }
// Raising the minimum above the maximum carries the maximum along. With a range of 0..10,
// SetMin(20) gives 20..20, and the position moves to 20.
void TTrackBar::SetMin(int min) { Move(min, std::max(min, max_), position_); }
void TTrackBar::SetMax(int max) { Move(std::min(min_, max), max, position_); }

// Reports even when the value did not change, as at the end of an action.
void TTrackBar::Notify() {
    if (slider_) position_ = slider_->value();
    CallGuarded(OnChange);
}

void TTrackBar::DragTo(int position) {
    if (!slider_) throw Exception("the slider " + Name + " has no window yet");
    // The thumb counts as held while the value is set quietly, then it is released. Each of the
    // two steps reports through Notify.
    slider_->setSliderDown(true);
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(std::clamp(position, min_, max_));
    }
    Notify();
    slider_->setSliderDown(false);
    Notify();
}

void TTrackBar::MakeWindow(QWidget& parent) { slider_ = MakeSliderWindow(*this, parent); }

void TTrackBar::ApplyOwn() {
    const QSignalBlocker quiet(slider_);
    slider_->setRange(min_, max_);
    slider_->setValue(position_);
    slider_->setSingleStep(LineSize);
    slider_->setPageStep(PageSize);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(Frequency);
}

}  // namespace vantrel::platform
