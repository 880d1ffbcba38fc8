// The window of a slider (TTrackBar): Qt's slider, made to notify as the
// control reports its changes.
#pragma once

class QSlider;
class QWidget;

namespace vantrel::platform {

class TTrackBar;

// A horizontal slider under `parent`, which owns it, that notifies `owner`
// of every scroll action and of every action's end.
QSlider* MakeSliderWindow(TTrackBar& owner, QWidget& parent);

}  // namespace vantrel::platform
