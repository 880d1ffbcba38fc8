// Coast files as CSV: the header x,y or lon,lat, then one point a line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "CoastFile.h"

namespace vantrel::coast {

// The coast in text (its byte-order mark already taken off); the error
// begins with the line ("line 4: ...") and leaves the file's name to the
// caller. The file holds one line, which feature, if given, must pick.
CoastFileResult ReadCsvCoast(std::string_view text, FeatureChoice feature);

std::string CsvCoastText(std::span<const Point> points);

}  // namespace vantrel::coast
