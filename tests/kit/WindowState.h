// Everything a run of the main window leaves behind that a later handler may
// read or the user may see: the surface, the edit boxes, the slider
// positions, the model state, and the canvas's pen, brush and position.
#pragma once

#include <QImage>
#include <QStringList>

#include "platform/canvas/Canvas.h"
#include "model/ShoreModel.h"

namespace vantrel::testing {

struct WindowState {
    QImage surface;
    QStringList boxes;  // wave height, largest height, degrees, radians
    int wave = 0, wind = 0;
    TShoreModel model;
    platform::TPen pen;
    platform::TBrush brush;
    platform::TPoint position;
};

WindowState CaptureState();

// Fails the current test at the first difference, naming it.
void CompareStates(const WindowState& got, const WindowState& expected);

}  // namespace vantrel::testing
