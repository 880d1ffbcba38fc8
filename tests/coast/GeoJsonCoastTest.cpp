// GeoJSON coast files: the three shapes taken, and a table of refusals, each
// with the whole error line, written out by hand (columns counted by hand
// too, in characters).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastFile.h"
#include "CoastRead.h"

namespace vantrel::coast {
namespace {

using Points = std::vector<Point>;

std::string Line(const std::string& coordinates) {
    return R"({"type": "LineString", "coordinates": )" + coordinates + "}";
}

std::string InFeature(const std::string& geometry) {
    return R"({"type": "Feature", "properties": {}, "geometry": )" + geometry + "}";
}

std::string InCollection(const std::string& features) {
    return R"({"type": "FeatureCollection", "features": [)" + features + "]}";
}

const std::string TwoPoints = "[[60, 0], [65, 3]]";

struct Good {
    std::string name, text;
    Points points;
};

TEST(GeoJsonCoast, TakesALineStringAloneInAFeatureOrInACollectionOfOne) {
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
        const CoastFileResult result = ReadCoastText("coast.geojson", row.text);
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        EXPECT_EQ(PointsOf(result), row.points) << row.name;
    }
}

struct Bad {
    std::string name, text, error;
};

TEST(GeoJsonCoast, RefusesWithOneLineNamingThePlaceAndTheFault) {
    const std::string polygon = R"({"type": "Polygon", "coordinates": [[[60, 0], [65, 3], [70, 0], [60, 0]]]})";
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
        // Not one LineString.
        {"Polygon", polygon, R"("coast.geojson": type "Polygon", expected "LineString", "Feature" or "FeatureCollection")"},
        {"MultiLineString", R"({"type": "MultiLineString", "coordinates": [[[60, 0], [65, 3]], [[70, 4], [75, 5]]]})",
         R"("coast.geojson": type "MultiLineString", expected "LineString", "Feature" or "FeatureCollection")"},
        {"two Features", InCollection(InFeature(Line(TwoPoints)) + ", " + InFeature(Line("[[70, 4], [75, 5]]"))),
         R"("coast.geojson": features: 2 elements, expected exactly one Feature)"},
        {"no Feature", InCollection(""), R"("coast.geojson": features: 0 elements, expected exactly one Feature)"},
        {"a Feature with a Polygon", InFeature(polygon), R"("coast.geojson": geometry: type "Polygon", expected "LineString")"},
        {"a collection's Feature with a Polygon", InCollection(InFeature(polygon)),
         R"("coast.geojson": features[0].geometry: type "Polygon", expected "LineString")"},
        {"a collection of a LineString", InCollection(Line(TwoPoints)),
         R"("coast.geojson": features[0]: type "LineString", expected "Feature")"},
        {"a collection of a number", InCollection("5"), R"("coast.geojson": features[0]: expected a "Feature" object, found the number "5")"},
        {"a Feature inside a Feature", InFeature(InFeature(Line(TwoPoints))), R"("coast.geojson": geometry: type "Feature", expected "LineString")"},
        {"a Feature without a geometry", InFeature("null"), R"("coast.geojson": geometry: expected a "LineString" object, found null)"},
        {"a Feature with no geometry member", R"({"type": "Feature", "properties": {}})", R"("coast.geojson": no "geometry" member)"},
        {"a collection without features", R"({"type": "FeatureCollection"})", R"("coast.geojson": no "features" member)"},
        {"features not an array", R"({"type": "FeatureCollection", "features": {}})",
         R"("coast.geojson": features: expected an array of one Feature, found an object)"},
        {"no type", R"({"coordinates": [[60, 0], [65, 3]]})",
         R"("coast.geojson": no "type" member, expected "LineString", "Feature" or "FeatureCollection")"},
        {"type not a string", R"({"type": 1, "coordinates": [[60, 0], [65, 3]]})",
         R"("coast.geojson": "type" is the number "1", expected "LineString", "Feature" or "FeatureCollection")"},
        {"a member twice", R"({"type": "LineString", "coordinates": [[60, 0], [65, 3]], "coordinates": [[1, 1], [2, 2]]})",
         R"("coast.geojson": the member "coordinates" is given twice)"},
        {"a geometry's type twice", InFeature(R"({"type": "Polygon", "type": "LineString", "coordinates": [[60, 0], [65, 3]]})"),
         R"("coast.geojson": geometry: the member "type" is given twice)"},
        {"no coordinates", R"({"type": "LineString"})", R"("coast.geojson": no "coordinates" member)"},
        {"coordinates not an array", InFeature(R"({"type": "LineString", "coordinates": "60,0,65,3"})"),
         R"("coast.geojson": geometry.coordinates: expected an array of positions, found the string "60,0,65,3")"},
        // Not a coast's points.
        {"no points", Line("[]"), R"("coast.geojson": coordinates: no points; a coast needs at least 2)"},
        {"one point", InFeature(Line("[[60, 0]]")), R"("coast.geojson": geometry.coordinates: only 1 point; a coast needs at least 2)"},
        {"repeated consecutive point", Line("[[60, 0], [65, 3], [65, 3.0]]"), R"("coast.geojson": point 3: (65, 3) repeats the point before it)"},
        {"fraction", Line("[[60, 0], [65.5, 3]]"), R"("coast.geojson": point 2: "65.5" is not a whole number)"},
        {"a fraction too small for a double", Line("[[60, 1e-400], [65, 3]]"), R"("coast.geojson": point 1: "1e-400" is not a whole number)"},
        {"string coordinate", Line(R"([[60, 0], ["65", 3]])"), R"("coast.geojson": point 2: the string "65" is not a whole number)"},
        {"null coordinate", Line("[[60, 0], [65, null]]"), R"("coast.geojson": point 2: null is not a whole number)"},
        {"nested array coordinate", Line("[[60, 0], [[65], 3]]"), R"("coast.geojson": point 2: an array is not a whole number)"},
        {"a third element that is no number", Line(R"([[60, 0, "high"], [65, 3]])"), R"("coast.geojson": point 1: the string "high" is not a number)"},
        {"one coordinate", Line("[[60, 0], [65]]"), R"("coast.geojson": point 2: 1 coordinate, expected 2 or 3)"},
        {"four coordinates", Line("[[60, 0, 1, 2], [65, 3]]"), R"("coast.geojson": point 1: 4 coordinates, expected 2 or 3)"},
        {"a position that is a number", Line("[60, 0, 65, 3]"), R"("coast.geojson": point 1: expected a position [x, y], found the number "60")"},
        {"out of range", Line("[[60, 0], [65, 1000001]]"), R"("coast.geojson": point 2: "1000001" is out of range (-1000000 to 1000000))"},
        {"beyond int64, within uint64", Line("[[9223372036854775808, 0], [65, 3]]"),
         R"("coast.geojson": point 1: "9223372036854775808" is out of range (-1000000 to 1000000))"},
        {"beyond uint64", Line("[[60, 0], [65, 18446744073709551616]]"),
         R"("coast.geojson": point 2: "18446744073709551616" is out of range (-1000000 to 1000000))"},
        {"below int64", Line("[[-9223372036854775809, 0], [65, 3]]"),
         R"("coast.geojson": point 1: "-9223372036854775809" is out of range (-1000000 to 1000000))"},
        {"the first fault of the line counts", Line(R"([[60, 0], [65.5, 3], ["x", 4]])"), R"("coast.geojson": point 2: "65.5" is not a whole number)"},
        {"a shape's fault before its points'", R"({"coordinates": [[60.5, 0]], "type": "Point"})",
         R"("coast.geojson": type "Point", expected "LineString", "Feature" or "FeatureCollection")"},
    };
    // clang-format on
    for (const Bad& row : rows) {
        const CoastFileResult result = ReadCoastText("coast.geojson", row.text);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        EXPECT_TRUE(PointsOf(result).empty()) << row.name;
    }
}

}  // namespace
}  // namespace vantrel::coast
