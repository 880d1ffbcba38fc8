// KML coast files: a path as a globe viewer saves it, rings, the line picked
// among several Placemarks, and a table of refusals, each with the whole
// error line written out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastFile.h"
#include "CoastRead.h"

namespace vantrel::coast {
namespace {

std::string Kml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n" +
           body + "</Document>\n</kml>\n";
}

// An empty name leaves out the name element. That line is then listed by its number alone, as 2 is
// in the choice list for Three.
std::string Placemark(const std::string& name, const std::string& geometry) {
    return "<Placemark>" + (name.empty() ? "" : "<name>" + name + "</name>") + geometry + "</Placemark>\n";
}

// The coordinates are blank-separated tuples of longitude,latitude with an optional altitude.
std::string Path(const std::string& coordinates) {
    return "<LineString><tessellate>1</tessellate><coordinates>" + coordinates + "</coordinates></LineString>";
}

// As a globe viewer saves a path drawn by hand: a style, a name, altitudes of
// 0, the tuples on one indented line.
const std::string DrawnPath =
    Kml("  <name>Untitled Path.kml</name>\n"
        "  <Style id=\"s\"><LineStyle><color>ff0000ff</color></LineStyle></Style>\n"
        "  <Placemark>\n    <name>Beach</name>\n    <styleUrl>#s</styleUrl>\n    <LineString>\n"
        "      <tessellate>1</tessellate>\n      <coordinates>\n"
        "        -9.2291,38.6912,0 -9.2276,38.6905,0\t-9.2260,38.6899,0\n"
        "      </coordinates>\n    </LineString>\n  </Placemark>\n");

// Both rings are closed. Only the outer one is taken as a line; the inner one is not counted.
const std::string Ring =
    "<Polygon><outerBoundaryIs><LinearRing><coordinates>6,61 6.5,61 6.5,61.5 6,61</coordinates>"
    "</LinearRing></outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>6.1,61.1 6.2,61.1 "
    "6.2,61.2 6.1,61.1</coordinates></LinearRing></innerBoundaryIs></Polygon>";

const std::string Three = Kml(Placemark("North", Path("5.3,60.4 5.4,60.5")) + Placemark("", Path("5.0,60.0 5.1,60.1")) +
                              Placemark("Bay", Ring));

// Tuples may be split by newlines, indentation or tabs, and altitudes are dropped. A path outside
// any Placemark still counts, and one line needs no choice.
TEST(KmlCoast, TakesThePathsAndRingsOfPlacemarks) {
    // clang-format off
    const struct {
        std::string name, text;
        FeatureChoice feature;
        std::vector<Position> positions;
    } rows[] = {
        {"a drawn path", DrawnPath, {}, {{-9.2291, 38.6912}, {-9.2276, 38.6905}, {-9.2260, 38.6899}}},
        {"the second Placemark", Three, 2, {{5.0, 60.0}, {5.1, 60.1}}},
        {"a Polygon's outer ring, the inner one not counted", Three, 3, {{6, 61}, {6.5, 61}, {6.5, 61.5}, {6, 61}}},
        {"a path in no Placemark, without altitudes", Kml(Path("179.9,-16.7 -179.9,-16.8")), {}, {{179.9, -16.7}, {-179.9, -16.8}}},
    };
    // clang-format on
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastText("path.kml", row.text, row.feature);
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        // Positions compare exactly, each a longitude then a latitude as written.
        EXPECT_EQ(PositionsOf(result), row.positions) << row.name;
    }
    // A name that promises nothing: the first character decides.
    EXPECT_EQ(PositionsOf(ReadCoastText("path", DrawnPath)).size(), 3u);
}

TEST(KmlCoast, RefusesWithOneLineNamingThePlaceAndTheFault) {
    // clang-format off
    const struct {
        std::string name, text;
        FeatureChoice feature;
        std::string error;
    } rows[] = {
        {"not XML", "<kml><Document>", {}, R"("path.kml": line 1, column 16: XML error: no element found)"},
        {"a tag left open", "<kml>\n<Placemark></kml>", {}, R"("path.kml": line 2, column 14: XML error: mismatched tag)"},
        {"no KML", "<svg/>", {}, R"("path.kml": expected a KML document, found the element "svg")"},
        {"no line", Kml("<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"), {},
         R"("path.kml": no lines; a coast needs one)"},
        {"several, none picked", Three, {}, R"("path.kml": 3 lines; pick one with --feature 1 to 3: 1 "North", 2, 3 "Bay")"},
        {"beyond those there are", Three, 4, R"("path.kml": --feature 4, but the file holds 3 lines)"},
        {"a latitude beyond 90", Kml(Placemark("", "\n" + Path("1,2 3,95"))), {},
         R"("path.kml": line 5: point 2: "95" is out of range for a latitude (-90 to 90))"},
        {"blanks inside a tuple", Kml(Path("1, 2 3,4")), {}, R"("path.kml": line 4: point 1: "1," has an empty coordinate; a tuple is longitude,latitude[,altitude] without blanks)"},
        {"one number", Kml(Path("1 3,4")), {}, R"("path.kml": line 4: point 1: "1" has 1 coordinate, expected longitude,latitude or longitude,latitude,altitude)"},
        {"an altitude that is no number", Kml(Path("1,2,high 3,4")), {}, R"("path.kml": line 4: point 1: "high" is not a number)"},
        {"a position repeated", Kml(Path("1,2 1,2.0")), {}, R"("path.kml": line 4: point 2: (1, 2) repeats the point before it)"},
        {"one position", Kml(Path("1,2")), {}, R"("path.kml": line 4: only 1 point; a coast needs at least 2)"},
        {"a ring not closed", Kml("<LinearRing><coordinates>0,0 1,0 1,2</coordinates></LinearRing>"), {},
         R"("path.kml": line 4: the ring is not closed: its last position (1, 2) is not its first (0, 0))"},
    };
    // clang-format on
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastText("path.kml", row.text, row.feature);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        // No positions are kept on refusal.
        EXPECT_EQ(CountOf(result), 0u) << row.name;
    }
}

}  // namespace
}  // namespace vantrel::coast
