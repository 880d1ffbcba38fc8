/*
 * Defines the shared plot window and shows numbers with the platform's decimal separator.
 */
#include "PlotWindow.h"

#include "NumberText.h"
#include "RegionalSettings.h"

namespace vantrel::render {

PlotWindow Window;

std::string ShownNumber(double value) { return NumberText(value, platform::DecimalSeparator()); }

}  // namespace vantrel::render
