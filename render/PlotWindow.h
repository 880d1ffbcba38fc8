// What the plots draw on and write to: the main window's canvas, sliders and
// edit boxes, as the main window hands them over once its layout is loaded.
#pragma once

#include <string>

#include "Canvas.h"
#include "Controls.h"

namespace vantrel::render {

struct PlotWindow {
    platform::TCanvas* Canvas = nullptr;
    platform::TTrackBar* TrackBarWaveHeight = nullptr;
    platform::TTrackBar* TrackBarWindDirection = nullptr;
    platform::TEdit* EditBoxWaveHeight = nullptr;
    platform::TEdit* EditBoxMaxAmp = nullptr;
    platform::TEdit* EditBoxWindDirectionRadians = nullptr;
    platform::TEdit* EditBoxWindDirectionDegrees = nullptr;
};

extern PlotWindow Window;

// A model number as the window shows it: NumberText with the user's decimal symbol.
std::string ShownNumber(double value);

}  // namespace vantrel::render
