// Drawings are clipped out of the child windows (buttons, sliders, edit
// boxes) on the surface itself. A child that repaints lets the surface under
// it show wherever it paints no pixel of its own (a slider's channel, its
// ticks), so a drawing kept there would appear through it; the labels are no
// windows and may be drawn over. For one figure, the scope keeps the pixels of
// the children's boxes that the figure's box meets and puts them back when
// the figure is drawn: the surface under a child keeps what the window put
// there.
#pragma once

#include <QImage>
#include <QRect>
#include <vector>

#include "shared/Rect.h"

class QWidget;

namespace vantrel::platform {

// The areas of the child windows that stand over `screen`'s surface, in its
// pixels: where the drawings never show.
std::vector<QRect> ChildWindowAreas(const QWidget& screen);

class ChildWindowClip {
public:
    // figure: every pixel the figure may change. screen: the widget whose
    // child windows stand over the surface.
    ChildWindowClip(QImage& surface, const QWidget& screen, Rect figure);
    ~ChildWindowClip();
    ChildWindowClip(const ChildWindowClip&) = delete;
    ChildWindowClip& operator=(const ChildWindowClip&) = delete;

private:
    struct Kept {
        QRect area;
        QImage pixels;
    };
    QImage& surface_;
    std::vector<Kept> kept_;  // empty, and never allocated, for a figure no child meets
};

}  // namespace vantrel::platform
