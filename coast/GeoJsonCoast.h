// Coast files as GeoJSON: a LineString, a Polygon's exterior ring or a
// MultiLineString's parts, alone, in a Feature, or in a FeatureCollection of
// them; longitude and latitude unless the document names the pixel frame.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "CoastFile.h"

namespace vantrel::coast {

// The coast in text (its byte-order mark already taken off). The error
// begins with the place: "point 7: ...", a member such as
// "features[0].geometry: ...", "line 3, column 12: ..." for JSON that does
// not parse, or nothing for the document itself; the file's name is the
// caller's.
CoastFileResult ReadGeoJsonCoast(std::string_view text, FeatureChoice feature);

// A Feature with a LineString geometry in the pixel frame, one position a line.
std::string GeoJsonCoastText(std::span<const Point> points);

}  // namespace vantrel::coast
