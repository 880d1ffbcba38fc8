// Coast files as KML, as a globe viewer saves a drawn path: the
// <coordinates> of each <LineString>, and of each <LinearRing> that is not a
// Polygon's inner boundary, one line each in the order written, titled by
// its Placemark's <name>. Always longitude and latitude.
#pragma once

#include <string_view>

#include "CoastFile.h"

namespace vantrel::coast {

// The coast in text (its byte-order mark already taken off): tuples
// longitude,latitude[,altitude] apart by blanks, each number as JSON writes
// one. The error begins with the place ("line 12: point 3: ...", "line 3,
// column 7: XML error: ...") and leaves the file's name to the caller.
CoastFileResult ReadKmlCoast(std::string_view text, FeatureChoice feature);

}  // namespace vantrel::coast
