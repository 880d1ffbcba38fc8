// Coast files as CSV: the header x,y, then one point a line.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "CoastFile.h"

namespace vantrel::coast {

// The coast in text (its byte-order mark already taken off); the error
// begins with the line ("line 4: ...") and leaves the file's name to the caller.
CoastFileResult ReadCsvCoast(std::string_view text);

std::string CsvCoastText(std::span<const Point> points);

}  // namespace vantrel::coast
