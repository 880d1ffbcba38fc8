// A key held down as a window system delivers it: the press, its automatic
// repeats, and the final release.
#pragma once

class QWidget;

namespace vantrel::testing {

// How the repeats arrive. X11 sends a release before each repeated press,
// both marked as repeats; other systems send only the repeated presses.
enum class Repeats { WithReleases, PressesOnly };

// Sends the press, `repeats` repeated presses, then the one real release.
void HoldKey(QWidget& widget, int key, int repeats, Repeats kind = Repeats::WithReleases);

}  // namespace vantrel::testing
