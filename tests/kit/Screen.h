// What the screen shows of a window, and how it compares with the form's
// surface where no child window covers it.
#pragma once

#include <QImage>

class QWidget;

namespace vantrel::platform {
class TForm;
}

namespace vantrel::testing {

// What the screen shows of a top-level window: the image the window system
// was last given, not a fresh rendering. Null until the window is exposed.
QImage OnScreen(QWidget& window);

// Pixels of the form's client area where `a` and `b` differ, leaving out the
// child windows (which lie over the surface); -1 when either image does not
// cover the whole client area.
int DifferencesOutsideControls(const platform::TForm& form, const QImage& a, const QImage& b);
// The same over `area` of the client area only.
int DifferencesOutsideControls(const platform::TForm& form, const QImage& a, const QImage& b, const QRect& area);

}  // namespace vantrel::testing
