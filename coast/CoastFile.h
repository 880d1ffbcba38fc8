// Coast files: a coastline in the model's pixels (x to the right, y
// downwards, as the built-in coast) or in longitude and latitude (WGS 84,
// decimal degrees), read from CSV or GeoJSON, and written as either in
// pixels. A file is taken whole or refused with one line that names it, the
// place in it and what is wrong there.
//
// Which format: a name ending in .csv (in any case) is read as CSV, one
// ending in .geojson or .json as GeoJSON, one ending in .kml as KML; a
// misnamed file is refused with what its name promised ("expected the CSV
// header"). Any other name is read as GeoJSON when its first character other
// than blanks is { or [, as KML when it is <, and as CSV otherwise.
//
// Both formats are UTF-8: a NUL byte or a byte that is not UTF-8 is refused
// with its line; a byte-order mark at the start is skipped. A number is
// written as JSON writes one (an optional minus, no plus, no leading zeros).
// A pixel's value is whole: 60, -0, 60.0 and 6e1 are whole, 60.5 and 1e-400
// are not. A longitude is the double nearest its value, within plus or minus
// 180, a latitude within plus or minus 90.
//
// CSV: the header x,y for pixels, or lon,lat (longitude,latitude, in either
// order and any case) for longitude and latitude; then one point a line.
// Blanks (spaces and tabs) around a field and CRLF line ends are taken; the
// last line may lack its newline or end in a lone CR, and may be followed by
// blank lines. A blank line between points, another number of fields,
// quotes and comments are refused.
//
// GeoJSON (RFC 7946): a LineString, a Polygon (its exterior ring, which must
// be closed; holes are ignored) or a MultiLineString (each part a line),
// alone, as a Feature's geometry, or in a FeatureCollection of such
// Features. Positions are longitude and latitude, unless the document's
// "crs" member names the window's pixels:
//   "crs": {"type": "name", "properties": {"name": "urn:vantrel:pixels"}}
// (a crs naming CRS84 or EPSG:4326 is longitude and latitude; any other is
// refused). A position's third element, a number, is ignored; a fourth is
// refused. Members other than those read are ignored; one of those given
// twice in an object is refused, as readers differ on which one counts.
//
// KML (as a globe viewer saves a drawn path): the <coordinates> of a
// <LineString> or <LinearRing>, tuples longitude,latitude[,altitude] apart
// by blanks (KmlCoast.h); always longitude and latitude.
//
// Lines: a file that holds several (Features, the parts of a
// MultiLineString, KML's lines, in the order they are written) needs feature, which
// picks the Nth from 1; without it the refusal counts them and names them
// by their Feature's "name" property.
//
// The error line: the file's name quoted (cut and escaped as the tools quote
// an argument), then the place ("line 4", "point 7", "features[0].geometry",
// "line 3, column 12" for a JSON syntax error) and the fault, e.g.
// "coast.csv": line 4: "1.5" is not a whole number
// A file that cannot be read gives the system's reason instead of a place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/CoastPoints.h"
#include "shared/Point.h"
#include "shared/Result.h"

namespace vantrel::coast {

// What a coast holds: 2 to 100,000 points, each coordinate within plus or
// minus MaxCoordinate, no point equal to the one before it.
inline constexpr std::size_t MinPoints = 2;
inline constexpr std::size_t MaxPoints = 100000;
inline constexpr std::int32_t MaxCoordinate = 1000000;

// The largest file read, 64 MiB: 100,000 points pretty-printed as a GeoJSON
// FeatureCollection with a third element each take under 20 MB. A larger file
// is refused by its size, before any of it is read.
inline constexpr std::uint64_t MaxFileBytes = std::uint64_t{64} << 20;

// What no coast needs, refused where it begins so that reading costs a small
// multiple of the file, whatever it holds: a number longer than MaxNumberLength
// characters (a coordinate needs 8, a double printed in full 24), a CSV line
// longer than MaxLineLength (two such numbers with room for blanks) and a JSON
// string longer than MaxStringLength bytes as written (the reader needs only
// member names and types; the rest is room for the properties).
inline constexpr std::size_t MaxNumberLength = 64;
inline constexpr std::size_t MaxLineLength = 256;
inline constexpr std::size_t MaxStringLength = std::size_t{64} << 10;

// The formats a coast is written in; KML is only read.
enum class CoastFormat { Csv, GeoJson };

// The points of a coast in the frame its file names, or the error line above.
using CoastFileResult = Result<CoastPoints>;

// The line picked by --feature N, N from 1; none when the file must hold one.
using FeatureChoice = std::optional<std::size_t>;

// --simplify N: at most N points of the coast as read, N from 2, kept by
// Douglas-Peucker (model/Simplification.h); none keeps every point. A closed
// coast (its last point its first) is refused with 2, which would leave the
// one point twice.
using SimplifyChoice = std::optional<std::size_t>;

// The coast in the file at path. A missing file, a folder, a named pipe or a
// device, an unreadable file and one beyond MaxFileBytes are refused.
CoastFileResult ReadCoastFile(const std::string& path, FeatureChoice feature = std::nullopt,
                              SimplifyChoice simplify = std::nullopt);

// The coast in text, read as the file name would be; name stands for the
// file in the error line.
CoastFileResult ReadCoastText(std::string_view name, std::string_view text, FeatureChoice feature = std::nullopt,
                              SimplifyChoice simplify = std::nullopt);

// points as a file of format, with LF line ends; reading it gives them back.
std::string CoastFileText(std::span<const Point> points, CoastFormat format);

}  // namespace vantrel::coast
