// GeoJSON coast files: the shapes taken, in the pixel frame the document
// names and in longitude and latitude, the line picked among several, and
// tables of refusals, each with the whole error line, written out by hand
// (columns counted by hand too, in characters).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastFile.h"
#include "CoastRead.h"

namespace vantrel::coast {
namespace {

using Points = std::vector<Point>;

// Wraps a coordinates text in a LineString object. The prefix is 38 characters, so the coordinates
// begin at column 39. In Line("[[60, 0], [65, 3],]") the stray ']' is the 19th character of the
// coordinates, which is column 57 in the refusal, and the third element of "[[60, 0, 1..." begins
// at column 48.
std::string Line(const std::string& coordinates) {
    return R"({"type": "LineString", "coordinates": )" + coordinates + "}";
}

// Wraps a geometry as a Feature's last member. Faults found inside it are reported under the path
// "geometry", as in "geometry.coordinates" or "geometry: type ...".
std::string InFeature(const std::string& geometry) {
    return R"({"type": "Feature", "properties": {}, "geometry": )" + geometry + "}";
}

// Wraps Feature texts that are already joined in a FeatureCollection's array. Faults in its
// members carry "features[i]", counting from 0. InCollection("") gives an empty array, which is
// refused as holding no lines.
std::string InCollection(const std::string& features) {
    return R"({"type": "FeatureCollection", "features": [)" + features + "]}";
}

// The document in the pixel frame: its crs member first.
std::string Pixels(const std::string& document) {
    // Inserts the crs member just after the first '{', so it becomes the first member of the
    // outermost object. This holds even after a byte-order mark and CRLF, as in the blanks row.
    // Every text passed here holds a brace.
    const std::size_t brace = document.find('{');
    return document.substr(0, brace + 1) +
           R"("crs": {"type": "name", "properties": {"name": "urn:vantrel:pixels"}}, )" + document.substr(brace + 1);
}

// Reads both as the pixels (60, 0) and (65, 3) and as longitude and latitude, since 0 and 3 lie
// within -90 to 90 and 60 and 65 within -180 to 180. The eleven-line refusal relies on the second
// reading.
const std::string TwoPoints = "[[60, 0], [65, 3]]";

// One accepted case: a name for failure output, the text before Pixels adds the frame, and the
// whole-number points expected.
struct Good {
    std::string name, text;
    Points points;
};

// Every text goes through Pixels, so the reader takes whole-number pixel points. The rows vary
// everything around one LineString without changing its points: wrapping, member order, extra
// members even named like GeoJSON's own, number spelling, a third element, blanks and UTF-8. They
// also sit at the limits: a 64-character number and a string of 65534 bytes between its quotes,
// each one short of what the refusal table turns down.
TEST(GeoJsonCoast, TakesPixelsWhereTheDocumentNamesTheirFrame) {
    // The pair most rows expect. -0 and -0.0 must also come back as the point 0.
    const Points two{{60, 0}, {65, 3}};
    // clang-format off
    const Good rows[] = {
        {"LineString", Line(TwoPoints), two},
        {"Feature", InFeature(Line(TwoPoints)), two},
        {"FeatureCollection of one Feature", InCollection(InFeature(Line(TwoPoints))), two},
        {"Feature with null properties",
         R"({"type": "Feature", "properties": null, "geometry": {"type": "LineString", "coordinates": [[60, 0], [65, 3]]}})", two},
        {"members in any order", R"({"coordinates": [[60, 0], [65, 3]], "type": "LineString"})", two},
        {"geometry before type",
         R"({"features": [{"geometry": {"coordinates": [[60, 0], [65, 3]], "type": "LineString"}, "type": "Feature"}], "type": "FeatureCollection"})",
         two},
        {"other members ignored, whatever they hold",
         R"({"type": "Feature", "id": 7, "bbox": [60, 0, 65, 3], "properties": {"type": 5, "coordinates": "none", "geometry": null},)"
         R"( "coordinates": 1.5, "features": "no", "geometry": {"type": "LineString", "bbox": [1.5], "coordinates": [[60, 0], [65, 3]]}})",
         two},
        {"whole numbers written with a fraction or an exponent", Line("[[60.0, 0.0], [6.5e1, 3E0]]"), two},
        {"a third element ignored", Line("[[60, 0, 12.5], [65, 3, -1e300]]"), two},
        {"negative zero", Line("[[-0, -0.0], [65, 3]]"), {{0, 0}, {65, 3}}},
        {"the extremes", Line("[[-1000000, 1000000], [1000000, -1000000]]"), {{-1000000, 1000000}, {1000000, -1000000}}},
        {"byte-order mark, CRLF and blanks",
         "\xEF\xBB\xBF\r\n {\r\n\t\"type\" : \"LineString\" ,\r\n \"coordinates\" : [ [ 60 , 0 ] , [ 65 , 3 ] ]\r\n}\r\n", two},
        {"UTF-8 in other members", R"({"type": "Feature", "properties": {"name": "Côte 🌊"}, "geometry": )" + Line(TwoPoints) + "}", two},
        {"a number of 64 characters", Line("[[60, 0, 1." + std::string(62, '0') + "], [65, 3]]"), two},
        {"a string of 65536 bytes", R"({"type": "Feature", "properties": {"note": ")" + std::string(65534, 'a') + R"("}, "geometry": )" +
                                        Line(TwoPoints) + "}", two},
    };
    // clang-format on
    for (const Good& row : rows) {
        // No feature choice is passed, since each text holds a single line. The file name heads
        // every error, quoted.
        const CoastFileResult result = ReadCoastText("coast.geojson", Pixels(row.text));
        // An empty error means the text was taken. The row name follows any failure so the case
        // can be found.
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        EXPECT_EQ(PointsOf(result), row.points) << row.name;
    }
}

// A refused case: the text as given, and the entire error line expected. Some rows wrap their own
// text in Pixels, so whole-number rules apply to them.
struct Bad {
    // The error is compared as one string, so wording, quoting and punctuation are all fixed here.
    // A repeat compares values, so 3 and 3.0 are one point. 1e-400 is refused as a fraction, not
    // read as 0.
    std::string name, text, error;
};

TEST(GeoJsonCoast, RefusesWithOneLineNamingThePlaceAndTheFault) {
    // clang-format off
    const Bad rows[] = {
        // Not JSON, or not an object.
        {"empty", "", R"("coast.geojson": line 1, column 1: expected a GeoJSON object, found the end of the file)"},
        {"blanks only", " \n\t", R"("coast.geojson": line 2, column 2: expected a GeoJSON object, found the end of the file)"},
        {"CSV in a file named .geojson", "x,y\n60,0\n65,3\n", R"("coast.geojson": line 1, column 1: expected a GeoJSON object, found "x,y")"},
        {"an array of positions alone", "\n  " + TwoPoints,
         R"("coast.geojson": line 2, column 3: expected a GeoJSON object, found "[[60, 0], [65, 3]]")"},
        {"syntax error", "{\"type\": \"LineString\",\n \"coordinates\": [[60, 0], [65 3]]}",
         R"("coast.geojson": line 2, column 31: JSON syntax error: unexpected number literal; expected ']')"},
        {"trailing comma", Line("[[60, 0], [65, 3],]"),
         R"("coast.geojson": line 1, column 57: JSON syntax error: unexpected ']'; expected '[', '{', or a literal)"},
        {"unterminated string", R"({"type": "LineString)",
         R"("coast.geojson": line 1, column 21: JSON syntax error: invalid string: missing closing quote)"},
        {"bad literal", R"({"type": "LineString", "coordinates": [[60, 0], [65, 3]], "name": tru})",
         R"("coast.geojson": line 1, column 70: JSON syntax error: invalid literal)"},
        {"columns count characters", "{\"name\": \"C\xC3\xB4te\", x}", R"("coast.geojson": line 1, column 18: JSON syntax error: invalid literal; expected string literal)"},
        {"a second value after the object", Line(TwoPoints) + "\n{}",
         R"("coast.geojson": line 2, column 1: JSON syntax error: unexpected '{'; expected end of input)"},
        {"a comment", "// the bay\n" + Line(TwoPoints), R"("coast.geojson": line 1, column 1: expected a GeoJSON object, found "// the bay")"},
        {"a number beyond a double", Line("[[60, 0], [1e400, 3]]"), R"("coast.geojson": line 1, column 50: the number "1e400" is too large)"},
        // Longer than any coast needs, refused where it begins, unless a fault comes before it.
        {"a number longer than any coordinate", Line("[[60, 0], [6" + std::string(64, '0') + ", 3]]"),
         R"("coast.geojson": line 1, column 50: the number "6)" + std::string(59, '0') + R"("... has more than the 64 characters a number may have)"},
        {"a third element that long", Line("[[60, 0, 1" + std::string(64, '0') + "], [65, 3]]"),
         R"("coast.geojson": line 1, column 48: the number "1)" + std::string(59, '0') + R"("... has more than the 64 characters a number may have)"},
        {"a string longer than any member", R"({"type": "Feature", "properties": {"note": ")" + std::string(65535, 'a') + R"("}})",
         R"("coast.geojson": line 1, column 44: a string of more than the 65536 bytes a string may have)"},
        {"a long string never closed", R"({"type": "LineString", "name": ")" + std::string(70000, 'a'),
         R"("coast.geojson": line 1, column 32: a string of more than the 65536 bytes a string may have)"},
        {"a syntax error before a long string", R"({"type" "LineString", "name": ")" + std::string(70000, 'a'),
         R"("coast.geojson": line 1, column 20: JSON syntax error: unexpected string literal; expected ':')"},
        {"invalid UTF-8", "{\"type\": \"Feature\",\n \"properties\": {\"name\": \"C\xF4te\"}}",
         R"("coast.geojson": line 2: "\xF4" is not UTF-8)"},
        {"NUL byte", std::string("{\"type\": \"LineString\",\n\0", 24), R"("coast.geojson": line 2: a NUL byte)"},
        // Not a shape that holds lines.
        {"a collection of a LineString", InCollection(Line(TwoPoints)),
         R"("coast.geojson": features[0]: type "LineString", expected "Feature")"},
        {"a collection of a number", InCollection("5"), R"("coast.geojson": features[0]: expected a "Feature" object, found the number "5")"},
        {"a Feature inside a Feature", InFeature(InFeature(Line(TwoPoints))), R"("coast.geojson": geometry: type "Feature", expected "LineString", "Polygon" or "MultiLineString")"},
        {"a Feature without a geometry", InFeature("null"), R"("coast.geojson": geometry: expected a "LineString", "Polygon" or "MultiLineString" object, found null)"},
        {"a Feature with no geometry member", R"({"type": "Feature", "properties": {}})", R"("coast.geojson": no "geometry" member)"},
        {"a collection without features", R"({"type": "FeatureCollection"})", R"("coast.geojson": no "features" member)"},
        {"features not an array", R"({"type": "FeatureCollection", "features": {}})",
         R"("coast.geojson": features: expected an array of Features, found an object)"},
        {"no type", R"({"coordinates": [[60, 0], [65, 3]]})",
         R"("coast.geojson": no "type" member, expected "LineString", "Polygon", "MultiLineString", "Feature" or "FeatureCollection")"},
        {"type not a string", R"({"type": 1, "coordinates": [[60, 0], [65, 3]]})",
         R"("coast.geojson": "type" is the number "1", expected "LineString", "Polygon", "MultiLineString", "Feature" or "FeatureCollection")"},
        {"a member twice", R"({"type": "LineString", "coordinates": [[60, 0], [65, 3]], "coordinates": [[1, 1], [2, 2]]})",
         R"("coast.geojson": the member "coordinates" is given twice)"},
        {"a geometry's type twice", InFeature(R"({"type": "Polygon", "type": "LineString", "coordinates": [[60, 0], [65, 3]]})"),
         R"("coast.geojson": geometry: the member "type" is given twice)"},
        {"no coordinates", R"({"type": "LineString"})", R"("coast.geojson": no "coordinates" member)"},
        {"coordinates not an array", InFeature(R"({"type": "LineString", "coordinates": "60,0,65,3"})"),
         R"("coast.geojson": geometry.coordinates: expected an array of positions, found the string "60,0,65,3")"},
        // Not a coast's points.
        {"no points", Pixels(Line("[]")), R"("coast.geojson": coordinates: no points; a coast needs at least 2)"},
        {"one point", Pixels(InFeature(Line("[[60, 0]]"))), R"("coast.geojson": geometry.coordinates: only 1 point; a coast needs at least 2)"},
        {"repeated consecutive point", Pixels(Line("[[60, 0], [65, 3], [65, 3.0]]")), R"("coast.geojson": point 3: (65, 3) repeats the point before it)"},
        {"fraction", Pixels(Line("[[60, 0], [65.5, 3]]")), R"("coast.geojson": point 2: "65.5" is not a whole number)"},
        {"a fraction too small for a double", Pixels(Line("[[60, 1e-400], [65, 3]]")), R"("coast.geojson": point 1: "1e-400" is not a whole number)"},
        {"string coordinate", Pixels(Line(R"([[60, 0], ["65", 3]])")), R"("coast.geojson": point 2: the string "65" is not a whole number)"},
        {"null coordinate", Pixels(Line("[[60, 0], [65, null]]")), R"("coast.geojson": point 2: null is not a whole number)"},
        {"nested array coordinate", Pixels(Line("[[60, 0], [[65], 3]]")), R"("coast.geojson": point 2: an array is not a whole number)"},
        {"a third element that is no number", Pixels(Line(R"([[60, 0, "high"], [65, 3]])")), R"("coast.geojson": point 1: the string "high" is not a number)"},
        {"one coordinate", Pixels(Line("[[60, 0], [65]]")), R"("coast.geojson": point 2: 1 coordinate, expected 2 or 3)"},
        {"four coordinates", Pixels(Line("[[60, 0, 1, 2], [65, 3]]")), R"("coast.geojson": point 1: 4 coordinates, expected 2 or 3)"},
        {"a position that is a number", Pixels(Line("[60, 0, 65, 3]")), R"("coast.geojson": point 1: expected a position [x, y], found the number "60")"},
        {"out of range", Pixels(Line("[[60, 0], [65, 1000001]]")), R"("coast.geojson": point 2: "1000001" is out of range (-1000000 to 1000000))"},
        {"beyond int64, within uint64", Pixels(Line("[[9223372036854775808, 0], [65, 3]]")),
         R"("coast.geojson": point 1: "9223372036854775808" is out of range (-1000000 to 1000000))"},
        {"beyond uint64", Pixels(Line("[[60, 0], [65, 18446744073709551616]]")),
         R"("coast.geojson": point 2: "18446744073709551616" is out of range (-1000000 to 1000000))"},
        {"below int64", Pixels(Line("[[-9223372036854775809, 0], [65, 3]]")),
         R"("coast.geojson": point 1: "-9223372036854775809" is out of range (-1000000 to 1000000))"},
        {"the first fault of the line counts", Pixels(Line(R"([[60, 0], [65.5, 3], ["x", 4]])")), R"("coast.geojson": point 2: "65.5" is not a whole number)"},
        {"a shape's fault before its points'", R"({"coordinates": [[60.5, 0]], "type": "Point"})",
         R"("coast.geojson": type "Point", expected "LineString", "Polygon", "MultiLineString", "Feature" or "FeatureCollection")"},
    };
    // clang-format on
    for (const Bad& row : rows) {
        // Rows not wrapped in Pixels are read as longitude and latitude, but their faults of
        // syntax or shape are found before any point is checked. When a text holds several faults
        // the first one found wins: a syntax error at column 20 beats the unclosed string after
        // it, point 2 beats point 3, and type "Point" beats the fraction 60.5 written before it.
        const CoastFileResult result = ReadCoastText("coast.geojson", row.text);
        // A number that is too long is quoted by its first 60 characters and "...". The 65
        // characters of "6" and 64 zeros show as "6" and 59 zeros. Encoding faults, invalid UTF-8
        // and a NUL byte, name a line but no column.
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        // A refusal returns no points at all, not even those read before the fault.
        EXPECT_TRUE(PointsOf(result).empty()) << row.name;
    }
}

// A collection as a GIS program exports a coast drawn in pieces: four lines,
// the second and third the parts of one MultiLineString.
const std::string FourLines = InCollection(
    R"({"type": "Feature", "properties": {"name": "North"}, "geometry": {"type": "LineString", "coordinates": [[5.3, 60.4], [5.4, 60.5]]}}, )"
    R"({"type": "Feature", "properties": {"name": "Islands"}, "geometry": {"type": "MultiLineString", "coordinates": )"
    R"([[[5.0, 60.0], [5.1, 60.1]], [[5.2, 60.2], [5.25, 60.3], [5.3, 60.2]]]}}, )"
    R"({"type": "Feature", "properties": {"id": 4}, "geometry": {"type": "Polygon", "coordinates": )"
    R"([[[6, 61], [6.5, 61], [6.5, 61.5], [6, 61]], [[6.1, 61.1], [6.2, 61.1], [6.2, 61.2], [6.1, 61.1]]]}})");

// One case read as longitude and latitude: the text, the line chosen (empty for none) and the
// positions expected as doubles.
struct Geographic {
    std::string name, text;
    // {} picks nothing, which is enough when a text holds one line. A number picks the line of
    // that rank, counting from 1 across every part of every feature.
    FeatureChoice feature;
    std::vector<Position> positions;
};

// With no crs member, or one naming CRS84, positions are longitude then latitude kept as read,
// even across the antimeridian, and an altitude is dropped. Each MultiLineString part counts as
// one line and each Polygon as its exterior ring only. So FourLines holds North as 1, the two
// Islands parts as 2 and 3, and the closed ring as 4.
TEST(GeoJsonCoast, TakesLongitudeAndLatitudeWhereTheDocumentSaysNothingElse) {
    // Naming CRS84 gives the same reading as no crs at all.
    const std::string crs84 = R"("crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:OGC:1.3:CRS84"}})";
    // clang-format off
    const Geographic rows[] = {
        {"a LineString as a GIS exports it, an altitude on one position",
         Line("[[5.3221, 60.3913], [5.3105, 60.4012, 12.5]]"), {}, {{5.3221, 60.3913}, {5.3105, 60.4012}}},
        {"a Feature naming CRS84", R"({"type": "Feature", )" + crs84 + R"(, "properties": null, "geometry": )" +
         Line("[[-68.3, -54.8], [-68.2, -54.9]]") + "}", {}, {{-68.3, -54.8}, {-68.2, -54.9}}},
        {"a Polygon: its exterior ring, closed, the hole ignored",
         R"({"type": "Polygon", "coordinates": [[[147.3, -43.1], [147.4, -43.2], [147.2, -43.3], [147.3, -43.1]], [[1, 1], [2, 2], [1, 1]]]})", {},
         {{147.3, -43.1}, {147.4, -43.2}, {147.2, -43.3}, {147.3, -43.1}}},
        {"a MultiLineString's second part", R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]})", 2,
         {{5, 6}, {7, 8}}},
        {"a collection's third line: the second part of its second feature", FourLines, 3, {{5.2, 60.2}, {5.25, 60.3}, {5.3, 60.2}}},
        {"a collection's fourth line: a Polygon's ring", FourLines, 4, {{6, 61}, {6.5, 61}, {6.5, 61.5}, {6, 61}}},
        {"--feature 1 of one line", Line("[[10, 45], [10.5, 45]]"), 1, {{10, 45}, {10.5, 45}}},
        {"across the antimeridian, as read", Line("[[179.9, -16.7], [-179.9, -16.8]]"), {}, {{179.9, -16.7}, {-179.9, -16.8}}},
        {"the extremes", Line("[[-180, -90], [180, 90], [-0, 0]]"), {}, {{-180, -90}, {180, 90}, {0, 0}}},
        // 1 + 2^-53 lies halfway between 1 and the next double, so ties to even give 1; a hair above it, the next.
        {"decimals rounded correctly",
         Line("[[1.00000000000000011102230246251565404236316680908203125, 0.1], "
              "[1.00000000000000011102230246251565404236316680908203126, 0.30000000000000004]]"), {},
         {{1.0, 0.1}, {1.0000000000000002, 0.30000000000000004}}},
    };
    // clang-format on
    for (const Geographic& row : rows) {
        // The choice is passed on. Rows holding one line pass {} or 1.
        const CoastFileResult result = ReadCoastText("coast.geojson", row.text, row.feature);
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        // Positions compare exactly, so the decimals row checks correct rounding, not mere
        // closeness.
        EXPECT_EQ(PositionsOf(result), row.positions) << row.name;
    }
}

// A refused case read as longitude and latitude, with the choice of line it was read with.
struct Refusal {
    std::string name, text;
    FeatureChoice feature;
    std::string error;
};

// Range checks follow the frame: without a crs, 300 is a latitude beyond -90 to 90, not a pixel.
// When several lines exist and none is picked, the error lists them from 1 by their properties'
// name. Parts of a named MultiLineString show as "(part n)", unnamed lines by number alone, and
// eleven lines are cut to ten and "...".
TEST(GeoJsonCoast, RefusesWhatIsNoLineOfLongitudesAndLatitudesOrPicksNone) {
    std::string eleven;
    // Joins eleven identical unnamed Features with ", ", the first without a separator, so the
    // list of choices must stop at ten.
    for (int i = 0; i < 11; ++i) eleven += (i ? ", " : "") + InFeature(Line(TwoPoints));
    // clang-format off
    const Refusal rows[] = {
        {"a latitude beyond 90", Line("[[10, 90.5], [10, 80]]"), {},
         R"("coast.geojson": point 1: "90.5" is out of range for a latitude (-90 to 90))"},
        {"a longitude beyond 180", Line("[[10, 60], [180.0001, 60]]"), {},
         R"("coast.geojson": point 2: "180.0001" is out of range for a longitude (-180 to 180))"},
        {"a pixel file without its mark", Line("[[60, 0], [65, 300]]"), {},
         R"("coast.geojson": point 2: "300" is out of range for a latitude (-90 to 90))"},
        {"a position repeated", Line("[[10.5, 45], [10.5, 45.0]]"), {}, R"("coast.geojson": point 2: (10.5, 45) repeats the point before it)"},
        {"a string latitude", Line(R"([[10, "45"], [11, 45]])"), {}, R"("coast.geojson": point 1: the string "45" is not a number)"},
        {"a ring not closed", R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1, 2]]]})", {},
         R"("coast.geojson": coordinates[0]: the ring is not closed: its last position (1, 2) is not its first (0, 0))"},
        {"a Polygon without rings", R"({"type": "Polygon", "coordinates": []})", {},
         R"("coast.geojson": coordinates: no rings; a Polygon needs its exterior ring)"},
        {"a MultiLineString part that is no line", R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], 5]})", 2,
         R"("coast.geojson": coordinates[1]: expected an array of positions, found the number "5")"},
        {"a fault in the part picked", R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 95]]]})", 2,
         R"("coast.geojson": coordinates[1]: point 2: "95" is out of range for a latitude (-90 to 90))"},
        {"a fault in a feature's line", InCollection(InFeature(Line("[[1, 2], [3, 95]]"))), {},
         R"("coast.geojson": features[0].geometry: point 2: "95" is out of range for a latitude (-90 to 90))"},
        {"several lines, none picked", FourLines, {},
         R"x("coast.geojson": features: 4 lines; pick one with --feature 1 to 4: 1 "North", 2 "Islands (part 1)", 3 "Islands (part 2)", 4)x"},
        {"a MultiLineString, no part picked", R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]})", {},
         R"("coast.geojson": 2 lines; pick one with --feature 1 to 2: 1, 2)"},
        {"eleven lines: ten named", InCollection(eleven), {},
         R"("coast.geojson": features: 11 lines; pick one with --feature 1 to 11: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...)"},
        {"a line beyond those there are", FourLines, 5, R"("coast.geojson": features: --feature 5, but the file holds 4 lines)"},
        {"a second line of one", Line(TwoPoints), 2, R"("coast.geojson": --feature 2, but the file holds 1 line)"},
        {"no features", InCollection(""), {}, R"("coast.geojson": features: no lines; a coast needs one)"},
        {"a collection with a Point", InCollection(InFeature(Line(TwoPoints)) + R"(, {"type": "Feature", "geometry": {"type": "Point", "coordinates": [1, 2]}})"), {},
         R"("coast.geojson": features[1].geometry: type "Point", expected "LineString", "Polygon" or "MultiLineString")"},
        {"a frame not read", R"({"type": "LineString", "crs": {"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::3857"}}, "coordinates": [[1, 2], [3, 4]]})", {},
         R"("coast.geojson": crs: the frame "urn:ogc:def:crs:EPSG::3857" is not read; expected {"type": "name", "properties": {"name": "urn:vantrel:pixels"}} or a name of longitude and latitude)"},
        {"a frame by a word", R"({"type": "LineString", "crs": "pixels", "coordinates": [[1, 2], [3, 4]]})", {},
         R"("coast.geojson": crs: expected {"type": "name", "properties": {"name": "urn:vantrel:pixels"}} or a name of longitude and latitude, found the string "pixels")"},
    };
    // clang-format on
    for (const Refusal& row : rows) {
        // Faults inside a chosen part or feature carry its path, such as coordinates[1] or
        // features[0].geometry, before the point number.
        const CoastFileResult result = ReadCoastText("coast.geojson", row.text, row.feature);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        // CountOf is 0 on every refusal, whatever was read before the fault.
        EXPECT_EQ(CountOf(result), 0u) << row.name;
    }
}

}  // namespace
}  // namespace vantrel::coast
