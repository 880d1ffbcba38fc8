// Coast files: a coastline in the model's pixels (x to the right, y
// downwards, as the built-in coast) read from CSV or GeoJSON, and written as
// either. A file is taken whole or refused with one line that names it, the
// place in it and what is wrong there.
//
// Which format: a name ending in .csv (in any case) is read as CSV, one
// ending in .geojson or .json as GeoJSON; a misnamed file is refused with
// what its name promised ("expected the CSV header"). Any other name is read
// as GeoJSON when its first character other than blanks is { or [, and as
// CSV otherwise.
//
// Both formats are UTF-8: a NUL byte or a byte that is not UTF-8 is refused
// with its line; a byte-order mark at the start is skipped. A coordinate is a
// number as JSON writes one (an optional minus, no plus, no leading zeros)
// whose value is whole: 60, -0, 60.0 and 6e1 are whole, 60.5 and 1e-400 are not.
//
// CSV: the header x,y, then one point a line, x,y. Blanks (spaces and tabs)
// around a field and CRLF line ends are taken; the last line may lack its
// newline or end in a lone CR, and may be followed by blank lines. A blank
// line between points, another number of fields, quotes and comments are
// refused.
//
// GeoJSON (RFC 7946): a LineString, a Feature whose geometry is a
// LineString, or a FeatureCollection of exactly one such Feature. A
// position's third element, a number, is ignored; a fourth is refused.
// Members other than type, coordinates, geometry and features are ignored;
// one of those four given twice in an object is refused, as readers differ
// on which one counts. Coordinates are pixels, not longitude and latitude.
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

enum class CoastFormat { Csv, GeoJson };

// The points of a coast, or the error line above.
using CoastFileResult = Result<std::vector<Point>>;

// The coast in the file at path. A missing file, a folder, a named pipe or a
// device, an unreadable file and one beyond MaxFileBytes are refused.
CoastFileResult ReadCoastFile(const std::string& path);

// The coast in text, read as the file name would be; name stands for the
// file in the error line.
CoastFileResult ReadCoastText(std::string_view name, std::string_view text);

// The format a name promises by its extension; none when the content decides.
std::optional<CoastFormat> FormatOfName(std::string_view name);

// points as a file of format, with LF line ends; reading it gives them back.
std::string CoastFileText(std::span<const Point> points, CoastFormat format);

}  // namespace vantrel::coast
