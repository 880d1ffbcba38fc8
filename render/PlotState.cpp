/*
 * MainPlot reaches the plot through the main form, throwing unless it is a TPlotForm with a
 * started plot; ShownNumber uses the current decimal symbol.
 */
#include "PlotState.h"

#include "platform/forms/Application.h"
#include "platform/components/Exception.h"
#include "model/NumberText.h"
#include "platform/system/RegionalSettings.h"

namespace vantrel::render {

PlotState& MainPlot() {
    auto* form = dynamic_cast<TPlotForm*>(platform::Application->MainForm());
    if (!form || !form->Plot()) throw platform::Exception("there is no main window to draw on");
    return *form->Plot();
}

std::string ShownNumber(double value) { return NumberText(value, platform::DecimalSeparator()); }

}  // namespace vantrel::render
