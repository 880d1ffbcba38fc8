#include "PlotState.h"

#include "Application.h"
#include "Exception.h"
#include "NumberText.h"
#include "RegionalSettings.h"

namespace vantrel::render {

PlotState& MainPlot() {
    auto* form = dynamic_cast<TPlotForm*>(platform::Application->MainForm());
    if (!form || !form->Plot()) throw platform::Exception("there is no main window to draw on");
    return *form->Plot();
}

std::string ShownNumber(double value) { return NumberText(value, platform::DecimalSeparator()); }

}  // namespace vantrel::render
