/*
 * Builds the --coast, --feature and --simplify command-line options, each holding a callback that
 * checks its argument and stores it in an optional the caller owns. The callbacks capture that
 * optional by reference, so it must outlive the returned Option. Once parsing is done,
 * CheckCoastGiven rejects --feature or --simplify given without --coast.
 */
#include "CoastOption.h"

#include "text/QuotedArgument.h"
#include "text/WholeNumber.h"

namespace vantrel::cli {
namespace {

// A simplified coast keeps at least its two ends.
constexpr int FewestKept = 2;

}  // namespace

Option CoastOption(std::optional<std::string>& path) {
    return {"--coast", "FILE",
            "draw and compute on the coast in FILE instead of the built-in one: CSV with the header lon,lat "
            "(longitude and latitude in degrees) or x,y (whole pixels of the window, x to the right and y "
            "downwards, within 1000000 either way) and one point a line, or GeoJSON with one line (a LineString, "
            "a Polygon's exterior ring or a MultiLineString's part, alone, as a Feature's geometry or in a "
            "FeatureCollection), in longitude and latitude unless its crs names urn:vantrel:pixels, or KML with a "
            "LineString or LinearRing; 2 to 100000 "
            "points, no point the same as the one before; a coast in longitude and latitude is drawn north up "
            "where the built-in one is",
            "a coast file, CSV, GeoJSON or KML", [&path](std::string_view name) -> Result<void> {
                // Only the empty name is refused; whether the file exists or can be read is not
                // checked here. Each accepted call replaces any path stored before.
                if (name.empty()) return Unexpected("not a file name: \"\"");
                path = std::string(name);
                return {};
            }};
}

Option FeatureOption(std::optional<std::size_t>& feature) {
    return {"--feature", "N",
            "with --coast, the Nth line of a coast file that holds several (its Features, a MultiLineString's "
            "parts or a KML file's paths, in the order the file writes them), from 1",
            "a whole number from 1", [&feature](std::string_view value) -> Result<void> {
                const std::optional<int> n = text::ParseWholeNumber(value);
                // Rejects text that is not a whole number, and also 0 and negative numbers: "0"
                // gives `not a whole number from 1: ` followed by the quoted argument.
                if (!n || *n < 1) return Unexpected("not a whole number from 1: " + text::QuotedArgument(value));
                // The check above guarantees n is at least 1, so the cast to size_t cannot wrap.
                feature = static_cast<std::size_t>(*n);
                return {};
            }};
}

Option SimplifyOption(std::optional<std::size_t>& simplify) {
    return {"--simplify", "N",
            "with --coast, keep at most N of the coast's points, for a long coast from a map: by Douglas-Peucker, "
            "the two ends and then, one at a time, the point farthest from the segment of the points kept either "
            "side of it (the earliest of equals), until N are kept or the rest lie on their segments; a coast in "
            "longitude and latitude is simplified on the plane it is drawn on, before it is fitted",
            "a whole number from " + std::to_string(FewestKept), [&simplify](std::string_view value) -> Result<void> {
                const std::optional<int> n = text::ParseWholeNumber(value);
                // "1" is refused because the two ends are always kept; "2" is the smallest
                // accepted value.
                if (!n || *n < FewestKept)
                    return Unexpected("not a whole number from " + std::to_string(FewestKept) + ": " +
                                      text::QuotedArgument(value));
                simplify = static_cast<std::size_t>(*n);
                return {};
            }};
}

Result<void> CheckCoastGiven(const std::optional<std::string>& path, const std::optional<std::size_t>& feature,
                             const std::optional<std::size_t>& simplify) {
    // With a path given, feature and simplify pass unchanged. Without one, --feature is checked
    // first, so it is the error reported when both are given.
    if (path) return {};
    if (feature) return Unexpected("--feature picks a line of the file --coast names; no --coast given");
    if (simplify) return Unexpected("--simplify N keeps points of the file --coast names; no --coast given");
    return {};
}

}  // namespace vantrel::cli
