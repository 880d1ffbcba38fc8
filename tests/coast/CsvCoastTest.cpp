// CSV coast files: the forms taken, in pixels and in longitude and latitude,
// and tables of refusals, each with the whole error line, written out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastFile.h"
#include "CoastRead.h"

namespace vantrel::coast {
namespace {

using Points = std::vector<Point>;

// A row the reader must take: a name for failure messages, the file text, and the pixel points
// expected.
struct Good {
    std::string name, text;
    Points points;
};

// These are the forms accepted. Lines may end in LF or CRLF, or the last line in a lone CR. A
// byte-order mark is allowed before the header. Spaces and tabs may surround fields, blank lines
// may follow the last point, and a line may be up to 256 characters (125 + 4 + 127). Any JSON
// number spelling of a whole value works, and a point may repeat one that is not directly before
// it.
TEST(CsvCoast, TakesTheFormsNoReaderCouldMistake) {
    const Points two{{60, 0}, {65, 3}};
    // clang-format off
    const Good rows[] = {
        {"plain", "x,y\n60,0\n65,3\n", two},
        {"no newline after the last line", "x,y\n60,0\n65,3", two},
        {"CRLF line ends", "x,y\r\n60,0\r\n65,3\r\n", two},
        {"a lone CR ending the last line", "x,y\n60,0\n65,3\r", two},
        {"CRLF, and a lone CR at the end", "x,y\r\n60,0\r\n65,3\r", two},
        {"a line of 256 characters", "x,y\n60,0\n" + std::string(125, ' ') + "65,3" + std::string(127, ' '), two},
        {"byte-order mark", "\xEF\xBB\xBFx,y\n60,0\n65,3\n", two},
        {"blanks around fields", " x , y\t\n 60 ,\t0\n65,3  \n", two},
        {"blank lines after the last point", "x,y\n60,0\n65,3\n\n \t\r\n\n", two},
        {"whole numbers written as JSON may", "x,y\n60.0,-0\n6e1,3\n", {{60, 0}, {60, 3}}},
        {"the extremes", "x,y\n-1000000,1000000\n1000000,-1000000\n", {{-1000000, 1000000}, {1000000, -1000000}}},
        {"a point may come back after another", "x,y\n0,0\n1,1\n0,0\n", {{0, 0}, {1, 1}, {0, 0}}},
    };
    // clang-format on
    for (const Good& row : rows) {
        // The ".csv" extension picks the CSV reader, whatever the text holds.
        const CoastFileResult result = ReadCoastText("coast.csv", row.text);
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        EXPECT_EQ(PointsOf(result), row.points) << row.name;
    }
}

// A row the reader must refuse, with the whole error line expected.
struct Bad {
    std::string name, text, error;
};

TEST(CsvCoast, RefusesWithOneLineNamingThePlaceAndTheFault) {
    // clang-format off
    const Bad rows[] = {
        {"empty", "", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found the end of the file)"},
        {"only a byte-order mark", "\xEF\xBB\xBF", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found the end of the file)"},
        {"header only", "x,y\n", R"("coast.csv": line 2: no points; a coast needs at least 2)"},
        {"one point", "x,y\n60,0\n", R"("coast.csv": line 3: only 1 point; a coast needs at least 2)"},
        {"one point, no newline", "x,y\n60,0", R"("coast.csv": line 2: only 1 point; a coast needs at least 2)"},
        {"no header", "60,0\n65,3\n", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "60,0")"},
        {"header in capitals", "X,Y\n60,0\n65,3\n", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "X,Y")"},
        {"a third column", "x,y,z\n60,0,1\n65,3,1\n", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "x,y,z")"},
        {"blank first line", "\nx,y\n60,0\n65,3\n", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found a blank line)"},
        {"repeated consecutive point", "x,y\n60,0\n65,3\n65,3\n70,4\n", R"("coast.csv": line 4: (65, 3) repeats the point before it)"},
        {"fraction", "x,y\n60,0\n65,3\n1.5,4\n", R"("coast.csv": line 4: "1.5" is not a whole number)"},
        {"fraction in y", "x,y\n60,0.25\n", R"("coast.csv": line 2: "0.25" is not a whole number)"},
        {"word", "x,y\n60,0\nsixty,3\n", R"("coast.csv": line 3: "sixty" is not a whole number)"},
        {"empty field", "x,y\n60,\n", R"("coast.csv": line 2: "" is not a whole number)"},
        {"quoted field", "x,y\n\"60\",0\n", R"("coast.csv": line 2: "\"60\"" is not a whole number)"},
        {"plus sign", "x,y\n+60,0\n", R"("coast.csv": line 2: "+60" is not a whole number (write it without "+"))"},
        {"leading zero", "x,y\n060,0\n", R"("coast.csv": line 2: "060" is not a whole number (write it without leading zeros))"},
        {"three fields", "x,y\n60,0\n65,3,7\n", R"("coast.csv": line 3: "65,3,7" has 3 fields, expected 2)"},
        {"one field", "x,y\n60\n", R"("coast.csv": line 2: "60" has 1 field, expected 2)"},
        {"semicolons", "x,y\n60;0\n", R"("coast.csv": line 2: "60;0" has 1 field, expected 2)"},
        {"out of range", "x,y\n60,0\n1000001,3\n", R"("coast.csv": line 3: "1000001" is out of range (-1000000 to 1000000))"},
        {"out of range below", "x,y\n60,-1000001\n", R"("coast.csv": line 2: "-1000001" is out of range (-1000000 to 1000000))"},
        {"beyond int64", "x,y\n60,0\n65,99999999999999999999\n",
         R"("coast.csv": line 3: "99999999999999999999" is out of range (-1000000 to 1000000))"},
        {"blank line between points", "x,y\n60,0\n\n65,3\n", R"("coast.csv": line 3: a blank line between points)"},
        {"blank line before the first point", "x,y\n \n60,0\n65,3\n", R"("coast.csv": line 2: a blank line between points)"},
        {"a comment", "x,y\n# the bay\n60,0\n65,3\n", R"("coast.csv": line 2: "# the bay" has 1 field, expected 2)"},
        {"a lone CR is no line end", "x,y\r60,0\r65,3\r", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "x,y\x0D60,0\x0D65,3")"},
        {"a lone CR before the last line", "x,y\n60,0\r65,3\n", R"("coast.csv": line 2: "60,0\x0D65,3" has 3 fields, expected 2)"},
        {"a line of 257 characters", "x,y\n60,0\n" + std::string(125, ' ') + "65,3" + std::string(128, ' '),
         R"("coast.csv": line 3: longer than the 256 characters a line may have)"},
        {"a header line of commas", std::string(257, ','), R"("coast.csv": line 1: longer than the 256 characters a line may have)"},
        {"a blank line too long", "x,y\n60,0\n65,3\n" + std::string(257, ' '), R"("coast.csv": line 4: longer than the 256 characters a line may have)"},
        {"invalid UTF-8", "x,y\n60,0\n65\xFF,3\n", R"("coast.csv": line 3: "\xFF" is not UTF-8)"},
        {"a cut UTF-8 sequence", "x,y\n60,0\n65,3\xC3", R"("coast.csv": line 3: "\xC3" is not UTF-8)"},
        {"NUL byte", std::string("x,y\n60,0\n65,\0" "3\n", 13), R"("coast.csv": line 3: a NUL byte)"},
        {"GeoJSON in a file named .csv", R"({"type": "LineString", "coordinates": [[60, 0], [65, 3], [70, 4]]})",
         R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "{\"type\": \"LineString\", \"coordinates\": [[60, 0], [65, 3], [70"...)"},
    };
    // clang-format on
    for (const Bad& row : rows) {
        // Every refusal gives no points at all, never the ones read before the fault.
        const CoastFileResult result = ReadCoastText("coast.csv", row.text);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        EXPECT_TRUE(PointsOf(result).empty()) << row.name;
    }
}

// The header names its columns in either order, short or long, in any case. The header order, not
// the values, decides which column is which. Fractional degrees are taken as read, even across the
// antimeridian.
TEST(CsvCoast, TakesLongitudeAndLatitudeUnderTheirHeader) {
    // Every row expects these (lon, lat) pairs, whatever order the header gives.
    const std::vector<Position> bergen{{5.3221, 60.3913}, {5.3105, 60.4012}};
    // clang-format off
    const struct {
        std::string name, text;
        std::vector<Position> positions;
    } rows[] = {
        {"lon,lat", "lon,lat\n5.3221,60.3913\n5.3105,60.4012\n", bergen},
        {"lat,lon: the header decides", "lat,lon\n60.3913,5.3221\n60.4012,5.3105\n", bergen},
        {"the long names in capitals, blanks and CRLF", " Longitude , LATITUDE\r\n5.3221, 60.3913\r\n5.3105 ,60.4012\r\n", bergen},
        {"one long name, one short", "latitude,Lon\n60.3913,5.3221\n60.4012,5.3105", bergen},
        {"the extremes, and whole degrees", "lon,lat\n-180,-90\n180,90\n0,0\n", {{-180, -90}, {180, 90}, {0, 0}}},
        {"across the antimeridian, as read", "lon,lat\n179.9,-16.7\n-179.9,-16.8\n", {{179.9, -16.7}, {-179.9, -16.8}}},
    };
    // clang-format on
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastText("coast.csv", row.text);
        EXPECT_EQ(ErrorOf(result), "") << row.name;
        EXPECT_EQ(PositionsOf(result), row.positions) << row.name;
    }
}

// In degrees, latitude must be within ±90 and longitude within ±180, assigned by the header's
// order. Text like "10;5" is "not a number" here, where a pixel field would be "not a whole
// number". 10.5 and 10.50 are the same value, so the second repeats the first.
TEST(CsvCoast, RefusesWhatIsNoLongitudeAndLatitude) {
    // clang-format off
    const struct {
        std::string name, text, error;
        // Left empty, it takes the file's one line; 2 asks for a second line a CSV file never
        // holds.
        FeatureChoice feature;
    } rows[] = {
        {"a latitude beyond 90", "lon,lat\n10,60\n10,90.5\n", R"("coast.csv": line 3: "90.5" is out of range for a latitude (-90 to 90))", {}},
        {"a longitude beyond 180, by the header's order", "lat,lon\n60,10\n60,-180.5\n",
         R"("coast.csv": line 3: "-180.5" is out of range for a longitude (-180 to 180))", {}},
        {"a decimal comma", "lon,lat\n10,60\n10;5,60\n", R"("coast.csv": line 3: "10;5" is not a number)", {}},
        {"a position repeated", "lon,lat\n10.5,60\n10.50,60\n", R"("coast.csv": line 3: (10.5, 60) repeats the point before it)", {}},
        {"one position", "lon,lat\n10,60\n", R"("coast.csv": line 3: only 1 point; a coast needs at least 2)", {}},
        {"two longitudes", "lon,longitude\n10,60\n11,61\n", R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found "lon,longitude")", {}},
        {"decimal pixels", "x,y\n60.5,0\n65,3\n", R"("coast.csv": line 2: "60.5" is not a whole number)", {}},
        {"a second line of one", "lon,lat\n10,60\n11,61\n", R"("coast.csv": --feature 2, but the file holds 1 line)", 2},
    };
    // clang-format on
    for (const auto& row : rows) {
        // The feature choice is passed through, so the CSV reader must refuse any line but the
        // first.
        const CoastFileResult result = ReadCoastText("coast.csv", row.text, row.feature);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        EXPECT_EQ(CountOf(result), 0u) << row.name;
    }
}

}  // namespace
}  // namespace vantrel::coast
