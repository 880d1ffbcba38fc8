// The table on any coast: the built-in coast's full table keeps its bytes;
// another coast gives the same columns, every number as the independent
// reference computes and writes it; and sharing the work between two threads,
// through chunks of text, writes the same bytes as one update at a time.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "model/Coastline.h"
#include "ProcessRun.h"
#include "tests/model/RandomCoast.h"
#include "tests/model/Reference.h"
#include "tools/table/TableOutput.h"
#include "TextReaders.h"

namespace vantrel::tabletool {
namespace {

// FNV-1a, 64 bits: a fingerprint of a whole table.
std::uint64_t Fingerprint(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// What WriteTable writes, read back from a file in memory; ok is its result.
struct Written {
    std::string text;
    bool ok = false;
};
Written WrittenTable(const TableOptions& options, const TCoastline& coast) {
    const int fd = ::memfd_create("table", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    Written w;
    BufferedOutput out(::dup(fd));
    w.ok = WriteTable(options, coast, out);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    w.text.resize(static_cast<std::size_t>(size));
    EXPECT_EQ(::pread(fd, w.text.data(), w.text.size(), 0), size);
    ::close(fd);
    return w;
}

TableOptions Options(Range wave, Range wind, table::Format format, std::string separator = ".") {
    TableOptions o;
    o.wave = wave;
    o.wind = wind;
    o.format = format;
    o.separator = std::move(separator);
    return o;
}

// The same table one update at a time: each such table is a single job,
// written by this thread alone; the CSV header kept from the first only.
std::string UpdateByUpdate(const TableOptions& options, const TCoastline& coast) {
    std::string text;
    for (int wave = options.wave.first; wave <= options.wave.last; ++wave) {
        for (int wind = options.wind.first; wind <= options.wind.last; ++wind) {
            TableOptions one = options;
            one.wave = {wave, wave};
            one.wind = {wind, wind};
            std::string update = WrittenTable(one, coast).text;
            if (options.format == table::Format::Csv && !text.empty()) update.erase(0, update.find('\n') + 1);
            text += update;
        }
    }
    return text;
}

using vantrel::testing::RandomCoast;

// The full table of the built-in coast as vantrel-table printed it before
// tables took a coast: size and fingerprint, taken from that program's output.
TEST(TableOnAnyCoast, TheBuiltInCoastsFullTableKeepsItsBytes) {
    const struct {
        std::vector<std::string> args;
        std::size_t size;
        std::uint64_t fingerprint;
    } tables[] = {
        {{"--format", "jsonl"}, 53250704, 0x3d485a3ab3916b87ull},
        {{"--format", "csv"}, 34931697, 0x81c2c0bd5fbeb157ull},
        {{"--format", "csv", "--separator", ","}, 38320533, 0xc3d83b2b2888dd0full},
    };
    for (const auto& t : tables) {
        std::vector<std::string> args = {"--wave", "0..30", "--wind", "0..360"};
        args.insert(args.end(), t.args.begin(), t.args.end());
        const testing::Finished run = testing::RunProgram(VANTREL_TABLE_PATH, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.size(), t.size) << ::testing::PrintToString(t.args);
        EXPECT_EQ(Fingerprint(run.out), t.fingerprint) << ::testing::PrintToString(t.args);
    }
}

// A coast with negative coordinates, runs and directions, every row against
// the reference's numbers and texts: the formatter and the stream follow the
// coast's own segments.
TEST(TableOnAnyCoast, AnotherCoastGivesEveryRowAsTheReferenceComputesIt) {
    const std::vector<Point> points = {{-5, -3}, {2, -8}, {-7, 4}, {-7, -6}, {40, -6}, {-1000000, 1000000}};
    const TCoastline coast = CoastlineFrom(points);
    std::vector<reference::Vertex> vertices;
    for (const Point& p : points) vertices.push_back({p.x, p.y});
    const reference::Geometry geometry = reference::CoastGeometry(vertices);
    const std::size_t segments = geometry.directions.size();

    const Written csv = WrittenTable(Options({0, 30}, {0, 360}, table::Format::Csv), coast);
    ASSERT_TRUE(csv.ok);
    const auto records = testing::ParseCsv(csv.text);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1 + 31 * 361 * segments);
    std::size_t row = 1;
    for (int wave = 0; wave <= 30; ++wave) {
        for (int wind = 0; wind <= 360; ++wind) {
            std::vector<double> heights;
            std::vector<std::string> differences;
            double max = +0.0;
            for (const reference::Direction& d : geometry.directions) {
                const reference::SegmentTerms t = reference::ComputeSegmentTerms(wind, d.degrees);
                heights.push_back(reference::ShoreHeight(t.cosine, wave));
                differences.push_back(reference::NumberText(t.difference));
                if (!(max >= heights.back())) max = heights.back();
            }
            const auto top = static_cast<std::int32_t>(std::trunc(max));
            for (std::size_t s = 0; s < segments; ++s, ++row) {
                const std::vector<std::string>& r = (*records)[row];
                const std::string where = "row " + std::to_string(row);
                ASSERT_EQ(r.size(), 9u) << where;
                ASSERT_EQ(r[0], std::to_string(wave)) << where;
                ASSERT_EQ(r[1], std::to_string(wind)) << where;
                ASSERT_EQ(r[2], std::to_string(s)) << where;
                ASSERT_EQ(r[3], reference::NumberText(geometry.directions[s].radians)) << where;
                ASSERT_EQ(r[4], reference::NumberText(geometry.directions[s].degrees)) << where;
                ASSERT_EQ(r[5], differences[s]) << where;
                ASSERT_EQ(r[6], reference::NumberText(heights[s])) << where;
                ASSERT_EQ(r[7], reference::NumberText(max)) << where;
                const auto colour = reference::HeightColour(top, static_cast<std::int32_t>(std::trunc(heights[s])));
                char hex[8];
                std::snprintf(hex, sizeof hex, "#%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
                ASSERT_EQ(r[8], hex) << where;
            }
        }
    }

    // The JSON lines hold the same numbers: one line per update, one object per segment.
    const Written jsonl = WrittenTable(Options({10, 10}, {0, 360}, table::Format::Jsonl), coast);
    ASSERT_TRUE(jsonl.ok);
    std::size_t start = 0, lines = 0;
    for (std::size_t end; (end = jsonl.text.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        const auto json = testing::ParseJson(std::string_view(jsonl.text).substr(start, end - start));
        ASSERT_TRUE(json) << "line " << lines + 1;
        const auto& items = json->Find("segments")->items;
        ASSERT_EQ(items.size(), segments);
        const std::vector<std::string>& r = (*records)[1 + (10 * 361 + lines) * segments + segments - 1];
        EXPECT_EQ(json->Find("max")->text, r[7]);
        EXPECT_EQ(items.back().Find("difference")->text, r[5]);
        EXPECT_EQ(items.back().Find("height")->text, r[6]);
        EXPECT_EQ(items.back().Find("colour")->text, r[8]);
    }
    EXPECT_EQ(lines, 361u);
    EXPECT_EQ(start, jsonl.text.size());
}

// However the updates are dealt out (by one thread on a short coast and on
// one too long for the slots, by two in jobs of many updates or of one), the
// table's bytes are those of its updates written one at a time, which one
// thread writes alone.
//
// Each update written alone costs a table of its own (some 10 ms under the
// sanitizers), so the ranges are as small as still show a fault: every wave
// height over a few winds, the whole wind circle at one wave height (the full
// table's bytes are the fingerprint's above), and, for jobs of many updates,
// a coast just long enough that its cosines are not kept, which is what
// brings in the second thread, over two wave heights: seventeen jobs of 44
// updates, more than the slots hold, one across the wave heights' border.
TEST(TableOnAnyCoast, SharingTheWorkWritesTheSameBytesAsOneUpdateAtATime) {
    const struct {
        const char* what;
        std::size_t points;
        TableOptions options;
    } cases[] = {
        {"the built-in coast, by one thread", 0, Options({0, 30}, {350, 360}, table::Format::Jsonl)},
        {"the built-in coast, quoted separators", 0, Options({5, 5}, {0, 360}, table::Format::Csv, ",")},
        {"many updates to a job", 47, Options({0, 1}, {0, 360}, table::Format::Jsonl)},
        {"a job to each update", 2000, Options({0, 1}, {10, 30}, table::Format::Csv, ",")},
        {"a job in each slot, as large as a slot takes", 20000, Options({30, 30}, {0, 4}, table::Format::Csv, "\"")},
        {"updates too long for the slots, by one thread", 40000, Options({7, 7}, {359, 360}, table::Format::Jsonl)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TCoastline coast = c.points == 0 ? BuiltInCoastline() : CoastlineFrom(RandomCoast(c.points, c.points));
        const Written whole = WrittenTable(c.options, coast);
        ASSERT_TRUE(whole.ok);
        const std::string oneByOne = UpdateByUpdate(c.options, coast);
        ASSERT_EQ(whole.text.size(), oneByOne.size());
        EXPECT_TRUE(whole.text == oneByOne);
    }
}

// A write that fails while both threads work ends the table with the error,
// and neither thread waits for the other for ever.
TEST(TableOnAnyCoast, AFailedWriteStopsBothThreads) {
    const TCoastline coast = CoastlineFrom(RandomCoast(3000, 5));
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    BufferedOutput out(fd);
    EXPECT_FALSE(WriteTable(Options({0, 30}, {0, 360}, table::Format::Csv), coast, out));
    EXPECT_EQ(out.Error(), ENOSPC);
}

}  // namespace
}  // namespace vantrel::tabletool
