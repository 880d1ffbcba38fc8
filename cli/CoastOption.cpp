#include "CoastOption.h"

namespace vantrel::cli {

Option CoastOption(std::optional<std::string>& path) {
    return {"--coast", "FILE",
            "draw and compute on the coast in FILE instead of the built-in one: CSV with the header x,y and one "
            "point a line, or GeoJSON with one LineString (alone, as a Feature's geometry, or in a "
            "FeatureCollection of that one Feature); 2 to 100000 points in whole pixels of the window, x to the "
            "right and y downwards, within 1000000 either way, no point the same as the one before",
            "a coast file, CSV or GeoJSON", [&path](std::string_view name) -> Result<void> {
                if (name.empty()) return Unexpected("not a file name: \"\"");
                path = std::string(name);
                return {};
            }};
}

}  // namespace vantrel::cli
