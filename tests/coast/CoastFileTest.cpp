// Coast files on disk: what is refused before a byte is read, which format a
// name chooses, the largest coasts, real files as other programs write them,
// and the built-in coast shipped as data.
#include "coast/CoastFile.h"
#include "CoastRead.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "model/Coastline.h"
#include "tests/model/Reference.h"
#include "tests/common/WholeFile.h"

namespace vantrel::coast {
namespace {

using Points = std::vector<Point>;
using vantrel::testing::WholeFile;

// Spread over the whole range, every point unlike the one before it.
Points ManyPoints(std::size_t count) {
    Points points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back({static_cast<std::int32_t>(i % 2001) * 1000 - 1000000,
                          1000000 - static_cast<std::int32_t>(i / 2001) * 40000});
    return points;
}

std::string AsCsv(const Points& points) {
    std::string text = "x,y\n";
    for (const Point& p : points) text += std::to_string(p.x) + "," + std::to_string(p.y) + "\n";
    return text;
}

// Written by nlohmann's own printer, four spaces an indent, as a GIS program
// might: a FeatureCollection in the pixel frame with an altitude on every position.
std::string AsPrettyGeoJson(const Points& points) {
    nlohmann::json coordinates = nlohmann::json::array();
    for (const Point& p : points) coordinates.push_back({p.x, p.y, 12.5});
    const nlohmann::json feature = {{"type", "Feature"},
                                    {"properties", {{"name", "coast"}}},
                                    {"geometry", {{"type", "LineString"}, {"coordinates", coordinates}}}};
    const nlohmann::json crs = {{"type", "name"}, {"properties", {{"name", "urn:vantrel:pixels"}}}};
    return nlohmann::json{{"type", "FeatureCollection"}, {"crs", crs}, {"features", {feature}}}.dump(4);
}

class CoastFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/coast-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        dir_ = folder;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string dir_;
};

TEST_F(CoastFileOnDisk, RefusesWhatIsNoFileWithTheSystemsReason) {
    const std::string file = Write("coast.csv", "x,y\n60,0\n65,3\n");
    const std::string pipe = dir_ + "/pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path, error;
    } rows[] = {
        {dir_ + "/missing.csv", "\"" + dir_ + "/missing.csv\": No such file or directory"},
        {dir_, "\"" + dir_ + "\": Is a directory"},
        {file + "/x.csv", "\"" + file + "/x.csv\": Not a directory"},
        {"", "\"\": No such file or directory"},
        // Refused at once: neither waited on for a writer nor read forever.
        {pipe, "\"" + pipe + "\": a named pipe, not a regular file"},
        {"/dev/zero", "\"/dev/zero\": a device, not a regular file"},
    };
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastFile(row.path);
        EXPECT_EQ(ErrorOf(result), row.error) << row.path;
        EXPECT_TRUE(PointsOf(result).empty()) << row.path;
    }
    EXPECT_EQ(PointsOf(ReadCoastFile(file)), (Points{{60, 0}, {65, 3}}));
}

// What ReadCoastFile says of path to a user who may not read it. Root reads
// every file, so as root the read runs in a child process as nobody.
std::string ErrorForAnotherUser(const std::string& path) {
    if (::geteuid() != 0) return ErrorOf(ReadCoastFile(path));
    constexpr uid_t Nobody = 65534;
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(1);
        const std::string error = ErrorOf(ReadCoastFile(path));
        ::_exit(::write(ends[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0 : 1);
    }
    ::close(ends[1]);
    std::string error;
    char chunk[256];
    for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        error.append(chunk, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child as nobody failed";
    return error;
}

TEST_F(CoastFileOnDisk, RefusesAnUnreadableFileWithTheSystemsReason) {
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const std::string file = Write("secret.csv", "x,y\n60,0\n65,3\n");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    EXPECT_EQ(ErrorForAnotherUser(file), "\"" + file + "\": Permission denied");
}

TEST_F(CoastFileOnDisk, RefusesAFileBeyondTheLimitBeforeReadingIt) {
    // A sparse file of zeros: read, it would be refused for its NUL bytes.
    const std::string file = Write("huge.csv", "");
    std::filesystem::resize_file(file, MaxFileBytes + 1);
    EXPECT_EQ(ErrorOf(ReadCoastFile(file)),
              "\"" + file + "\": 67108865 bytes, more than the 67108864 a coast file may have");
}

TEST_F(CoastFileOnDisk, TakesAHundredThousandPointsAndNoMore) {
    const Points most = ManyPoints(MaxPoints);
    const std::string csv = Write("most.csv", AsCsv(most));
    const std::string geojson = Write("most.geojson", AsPrettyGeoJson(most));
    // The limit leaves room for such files: this one is some 14 MB.
    EXPECT_LT(std::filesystem::file_size(geojson), MaxFileBytes / 3);
    EXPECT_EQ(PointsOf(ReadCoastFile(csv)), most);
    EXPECT_EQ(PointsOf(ReadCoastFile(geojson)), most);

    const Points tooMany = ManyPoints(MaxPoints + 1);
    EXPECT_EQ(ErrorOf(ReadCoastText("big.csv", AsCsv(tooMany))), R"("big.csv": line 100002: more than 100000 points)");
    EXPECT_EQ(ErrorOf(ReadCoastText("big.geojson", AsPrettyGeoJson(tooMany))),
              R"("big.geojson": features[0].geometry: point 100001: more than 100000 points)");
}

TEST(CoastFile, ChoosesTheFormatByExtensionThenByContent) {
    const std::string csv = "x,y\n60,0\n65,3\n";
    const std::string geojson =
        R"({"type": "LineString", "crs": {"type": "name", "properties": {"name": "urn:vantrel:pixels"}},)"
        R"( "coordinates": [[60, 0], [65, 3]]})";
    const struct {
        std::string name, text, error;
    } rows[] = {
        {"coast.CSV", csv, ""},
        {"coast.GeoJSON", geojson, ""},
        {"coast.json", geojson, ""},
        {"coast.json", csv, R"("coast.json": line 1, column 1: expected a GeoJSON object, found "x,y")"},
        {"coast.csv", "\n" + geojson,
         R"("coast.csv": line 1: expected the CSV header "x,y" or "lon,lat", found a blank line)"},
        {"coast.txt", geojson, ""},
        {"coast.txt", csv, ""},
        {"coast.geojson.bak", "\r\n\t " + geojson, ""},
        {"coast", "[[60, 0], [65, 3]]",
         R"("coast": line 1, column 1: expected a GeoJSON object, found "[[60, 0], [65, 3]]")"},
        {"coast", "60,0\n65,3\n", R"("coast": line 1: expected the CSV header "x,y" or "lon,lat", found "60,0")"},
        {"csv", geojson, ""},
    };
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastText(row.name, row.text);
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        EXPECT_EQ(PointsOf(result), (row.error.empty() ? Points{{60, 0}, {65, 3}} : Points{})) << row.name;
    }
}

TEST(CoastFile, QuotesTheFileNameAsTheToolsQuoteAnArgument) {
    EXPECT_EQ(ErrorOf(ReadCoastText("a \"b\"\n.csv", "")),
              R"("a \"b\"\x0A.csv": line 1: expected the CSV header "x,y" or "lon,lat", found the end of the file)");
    const std::string longName = std::string(70, 'n') + ".csv";
    EXPECT_EQ(ErrorOf(ReadCoastText(longName, "x,y\n")),
              "\"" + std::string(60, 'n') + "\"...: line 2: no points; a coast needs at least 2");
}

// Files as other programs write them, kept byte for byte in tests/coast/files.
TEST(CoastFile, ReadsRealFilesAsOtherProgramsWriteThem) {
    const std::string files = VANTREL_COAST_FILES;
    const struct {
        std::string name, error;
        CoastPoints points;
    } rows[] = {
        // Notepad's: a byte-order mark, CRLF, no newline at the end.
        {"notepad.csv", "", Points{{60, 0}, {65, 3}, {92, 36}}},
        // A GIS program's export: a named collection with the crs of longitude and latitude,
        // properties, altitudes and every coordinate written as a double.
        {"export.geojson", "", std::vector<Position>{{60, 0}, {65, 3}, {92, 36}, {103, 38}}},
        // A place name saved in Latin-1 rather than UTF-8.
        {"latin1.geojson", R"("latin1.geojson": line 7: "\xF4" is not UTF-8)", Points{}},
        // A spreadsheet's export in a locale with a decimal comma, quoting it.
        {"decimal-comma.csv", R"("decimal-comma.csv": line 2: "\"60,5\",\"0,0\"" has 4 fields, expected 2)", Points{}},
    };
    for (const auto& row : rows) {
        const CoastFileResult result = ReadCoastText(row.name, WholeFile(files + "/" + row.name));
        EXPECT_EQ(ErrorOf(result), row.error) << row.name;
        EXPECT_EQ(result ? *result : CoastPoints{Points{}}, row.points) << row.name;
    }
}

TEST(CoastFile, WritesEachFormatAsItReadsIt) {
    const Points points{{60, 0}, {-1000000, 1000000}, {1000000, -1000000}};
    EXPECT_EQ(CoastFileText(points, CoastFormat::Csv), "x,y\n60,0\n-1000000,1000000\n1000000,-1000000\n");
    EXPECT_EQ(CoastFileText(points, CoastFormat::GeoJson),
              "{\n"
              "  \"type\": \"Feature\",\n"
              "  \"crs\": {\"type\": \"name\", \"properties\": {\"name\": \"urn:vantrel:pixels\"}},\n"
              "  \"properties\": {},\n"
              "  \"geometry\": {\n"
              "    \"type\": \"LineString\",\n"
              "    \"coordinates\": [\n"
              "      [60, 0],\n"
              "      [-1000000, 1000000],\n"
              "      [1000000, -1000000]\n"
              "    ]\n"
              "  }\n"
              "}\n");
    for (const CoastFormat format : {CoastFormat::Csv, CoastFormat::GeoJson}) {
        const Points many = ManyPoints(MaxPoints);
        EXPECT_EQ(PointsOf(ReadCoastText("coast", CoastFileText(many, format))), many);
    }
}

// The built-in coast as shipped: both files hold the 32 vertices of the
// hand-written reference table, and are what the writer makes of the model's.
TEST(CoastFile, ShipsTheBuiltInCoastInBothFormats) {
    Points reference;
    for (const auto& v : ::reference::Coastline) reference.push_back({v.x, v.y});
    const std::string data = VANTREL_COAST_DATA;
    const auto builtIn = BuiltInCoastline().CoastPoints;
    for (const auto& [name, format] :
         {std::pair{"builtin.csv", CoastFormat::Csv}, std::pair{"builtin.geojson", CoastFormat::GeoJson}}) {
        const CoastFileResult result = ReadCoastFile(data + "/" + name);
        EXPECT_EQ(ErrorOf(result), "") << name;
        EXPECT_EQ(PointsOf(result), reference) << name;
        EXPECT_EQ(WholeFile(data + "/" + name), CoastFileText(builtIn, format))
            << name << " differs from the model's table: rewrite it with vantrel-builtin-coast";
    }
}

// --simplify applies to the line as read, of any format and either frame,
// after --feature has picked it; a closed coast cannot be cut to its two ends.
TEST(CoastFile, SimplifiesTheLineAsRead) {
    struct Row {
        std::string name, text;
        FeatureChoice feature;
        std::size_t most;
        Points pixels;
        std::vector<Position> positions;
        std::string error;
    };
    // clang-format off
    const Row rows[] = {
        {"zigzag.csv", "x,y\n0,0\n1,5\n2,0\n3,3\n4,0\n", {}, 3, {{0, 0}, {1, 5}, {4, 0}}, {}, ""},
        {"bay.geojson", R"({"type": "MultiLineString", "coordinates": [[[0, 0], [1, 1]],
                           [[0, 60], [1.5, 60.3], [0, 61.9], [0, 61]]]})", 2, 3,
         {}, {{0, 60}, {0, 61.9}, {0, 61}}, ""},
        {"path.kml", "<kml><Placemark><LineString><coordinates>10,50 10.5,50.5 11,50"
                     "</coordinates></LineString></Placemark></kml>", {}, 2, {}, {{10, 50}, {11, 50}}, ""},
        {"ring.csv", "x,y\n0,0\n4,0\n4,3\n0,0\n", {}, 3, {{0, 0}, {4, 3}, {0, 0}}, {}, ""},
        {"ring.csv", "x,y\n0,0\n4,0\n4,3\n0,0\n", {}, 2, {}, {},
         R"("ring.csv": a closed coast (its last point is its first) keeps 3 points or more; --simplify 2 would leave the one point twice)"},
    };
    // clang-format on
    for (const Row& r : rows) {
        const CoastFileResult read = ReadCoastText(r.name, r.text, r.feature, r.most);
        EXPECT_EQ(ErrorOf(read), r.error) << r.name;
        EXPECT_EQ(PointsOf(read), r.pixels) << r.name;
        EXPECT_EQ(PositionsOf(read), r.positions) << r.name;
    }
}

}  // namespace
}  // namespace vantrel::coast
