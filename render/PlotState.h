// The main window as its plots use it: the canvas and the controls the
// handlers read and write, and what the plots remember of their own drawings
// from one handler to the next. The main window owns it (TPlotForm): made
// once the stored layout has bound the controls, gone with the window, so a
// window opened after another starts as the first one of a fresh run did.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/controls/Controls.h"
#include "DrawnNumbers.h"
#include "platform/forms/Form.h"
#include "NeedlePoints.h"
#include "TextColumn.h"
#include "WindowControls.h"

namespace vantrel::render {

// What the plots reach of the window: its canvas and the controls marked
// Plots in WindowControls.h, in that order. Every one is the window's own.
struct PlotControls {
    platform::TCanvas& Canvas;
#define VANTREL_PLOT_CONTROL(Class, Name, reach) VANTREL_IF_PLOTS(reach, platform::Class& Name;)
    VANTREL_WINDOW_CONTROLS(VANTREL_PLOT_CONTROL)
#undef VANTREL_PLOT_CONTROL
};

struct PlotState {
    explicit PlotState(const PlotControls& controls) : Window(controls) {}

    PlotControls Window;
    // The difference and wave-height columns, written anew on every update.
    TextColumn Differences, Heights;
    // The needle on the screen, erased at the points it was drawn with.
    DrawnNeedle Needle;
    // The numbers and coast segments drawn since the window was last cleared.
    DrawnNumbers Drawn;
};

// A form that the plots draw on. The application's main window derives from
// it and starts the plot once its layout has bound the controls.
class TPlotForm : public platform::TForm {
public:
    using TForm::TForm;
    // Null until the window has started it.
    PlotState* Plot() const { return plot_.get(); }

protected:
    void StartPlot(const PlotControls& controls) { plot_ = std::make_unique<PlotState>(controls); }

private:
    std::unique_ptr<PlotState> plot_;
};

// The plot state of the main window, Form1, as the application holds it: the
// handlers and drawing routines reach the window through it. Raises the
// framework's exception when there is no such window.
PlotState& MainPlot();

// A model number as the window shows it: NumberText with the user's decimal symbol.
std::string ShownNumber(double value);

}  // namespace vantrel::render
