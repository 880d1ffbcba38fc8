// Runs the built vantrel-table as a user would and checks what it prints,
// what it reports and how it exits.
#include <cstdio>
#include <limits>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mpfr.h>
#include <unistd.h>

#include "numerics/Extended.h"
#include "shared/Colour.h"
#include "model/HeightToColour.h"
#include "model/NumberText.h"
#include "ProcessRun.h"
#include "model/ShoreModel.h"
#include "files/OutOfMemory.h"
#include "tests/model/Reference.h"
#include "TextReaders.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::JsonValue;
using vantrel::testing::ParseJson;
using vantrel::testing::RunProgram;

// Starts the table with args; its stdout goes to a pipe, or to stdoutPath when given.
Finished RunTable(const std::vector<std::string>& args, const char* stdoutPath = nullptr) {
    return RunProgram(VANTREL_TABLE_PATH, args, stdoutPath);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size()) lines.push_back(text.substr(start));  // an unterminated last line
    return lines;
}

TEST(TableProcess, JsonlSampleHoldsTheModelsNumbersAndColours) {
    const Finished run = RunTable({});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(run.out.ends_with("\n"));
    std::string error;
    const auto json = ParseJson(lines[0], &error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(json->Find("wave")->kind, JsonValue::Kind::Number);
    EXPECT_EQ(json->Find("wave")->text, "10");
    EXPECT_EQ(json->Find("wind")->text, "0");
    EXPECT_EQ(json->Find("max")->kind, JsonValue::Kind::String);
    EXPECT_EQ(json->Find("max")->text, "4.91934955049954");

    const auto& segments = json->Find("segments")->items;
    ASSERT_EQ(segments.size(), 31u);
    const JsonValue& first = segments[0];
    EXPECT_EQ(first.Find("segment")->text, "0");
    EXPECT_EQ(first.Find("radians")->text, "0.540419500270584");
    EXPECT_EQ(first.Find("degrees")->text, "30.9637565320735");
    EXPECT_EQ(first.Find("difference")->text, "-30.9637565320735");
    EXPECT_EQ(first.Find("height")->text, "4.28746462856272");
    EXPECT_EQ(segments[14].Find("height")->text, "4");

    // Red first: the ramp's magenta, red-to-magenta, lime-to-yellow, aqua-to-lime, dark and mid blue, black.
    // clang-format off
    const std::vector<std::pair<std::string, std::vector<int>>> colours = {
        {"#FF00FF", {0, 2, 6, 14}},
        {"#FF0040", {1, 3, 25}},
        {"#80FF00", {4, 7, 8, 9, 10, 28, 30}},
        {"#00C0FF", {12, 13, 15, 16, 18, 23, 26}},
        {"#000040", {20, 29}},
        {"#0000C0", {22}},
        {"#000000", {5, 11, 17, 19, 21, 24, 27}},
    };
    // clang-format on
    int seen = 0;
    for (const auto& [colour, members] : colours) {
        for (const int i : members) {
            EXPECT_EQ(segments[static_cast<std::size_t>(i)].Find("colour")->text, colour) << "segment " << i;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 31) << "the table above covers every segment once";
}

TEST(TableProcess, CsvWithACommaSeparatorQuotesTheNumbers) {
    const Finished run = RunTable({"--format", "csv", "--separator", ",", "--wind", "0..1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + 2 * 31);
    EXPECT_EQ(lines[0], "wave,wind,segment,radians,degrees,difference,height,max,colour");
    EXPECT_EQ(
        lines[1],
        R"(10,0,0,"0,540419500270584","30,9637565320735","-30,9637565320735","4,28746462856272","4,91934955049954",#FF00FF)");
    EXPECT_EQ(lines[15].substr(0, 9), "10,0,14,\"");
    EXPECT_TRUE(lines[15].find(",4,\"4,91934955049954\",#FF00FF") != std::string::npos) << lines[15];

    const auto records = vantrel::testing::ParseCsv(run.out);
    ASSERT_TRUE(records);
    for (std::size_t r = 1; r < records->size(); ++r) {
        const auto& row = (*records)[r];
        ASSERT_EQ(row.size(), 9u) << lines[r];
        EXPECT_EQ(row[1], r <= 31 ? "0" : "1");  // winds inner, ascending
        EXPECT_EQ(row[2], std::to_string((r - 1) % 31));
    }
    EXPECT_EQ((*records)[1][3], "0,540419500270584");
}

// Every line of the whole table, against the model computed here for the same
// inputs: a fault in the order, the buffering or the formatting shows up.
TEST(TableProcess, FullTableHasEveryUpdateInOrder) {
    const Finished run = RunTable({"--wave", "0..30", "--wind", "0..360"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.out.ends_with("\n"));
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 11191u);

    using namespace vantrel;
    InitialiseCoastline();
    std::size_t n = 0;
    for (int wave = 0; wave <= 30; ++wave) {
        for (int wind = 0; wind <= 360; ++wind, ++n) {
            ShoreModel.SeaWaveHeight = wave;
            ShoreModel.WindDirectionDeg = wind;
            ComputeWaveResponse();
            std::string error;
            const auto json = ParseJson(lines[n], &error);
            ASSERT_TRUE(json) << "line " << n + 1 << ": " << error;
            ASSERT_EQ(json->Find("wave")->text, std::to_string(wave)) << "line " << n + 1;
            ASSERT_EQ(json->Find("wind")->text, std::to_string(wind)) << "line " << n + 1;
            ASSERT_EQ(json->Find("max")->text, NumberText(ShoreModel.MaxShoreWaveHeight)) << "line " << n + 1;
            const auto& segments = json->Find("segments")->items;
            ASSERT_EQ(segments.size(), 31u) << "line " << n + 1;
            const std::int32_t top = Trunc(ShoreModel.MaxShoreWaveHeight);
            for (std::size_t i = 0; i < 31; ++i) {
                const JsonValue& s = segments[i];
                const double height = ShoreModel.ShoreWaveHeight[i];
                ASSERT_EQ(s.Find("radians")->text, NumberText(ShoreModel.SegmentAngleRad[i])) << "line " << n + 1;
                ASSERT_EQ(s.Find("degrees")->text, NumberText(ShoreModel.SegmentAngleDeg[i])) << "line " << n + 1;
                ASSERT_EQ(s.Find("difference")->text, NumberText(ShoreModel.WindDifference[i])) << "line " << n + 1;
                ASSERT_EQ(s.Find("height")->text, NumberText(height)) << "line " << n + 1;
                ASSERT_EQ(s.Find("colour")->text, ColourHex(HeightToColour(top, Trunc(height)))) << "line " << n + 1;
                if (wave == 0) {
                    ASSERT_EQ(s.Find("height")->text, "0") << "line " << n + 1;
                }
            }
        }
    }
}

// A coast in longitude and latitude, in each format the table reads, gives
// the directions of its own positions as the independent reference computes
// them, less the one that falls on the pixel of the one before it.
TEST(TableProcess, ACoastInLongitudeAndLatitudeHasTheDirectionsOfItsKeptPositions) {
    struct Place {
        double lon, lat;
    };
    const Place kept[] = {{0, 59}, {1, 59.7}, {3, 61}, {4, 60.2}};  // (3.0001, 61) between the last two is dropped
    // clang-format off
    const struct {
        std::string name, text;
        std::vector<std::string> options;
    } files[] = {
        {"bay.csv", "lon,lat\n0,59\n1,59.7\n3,61\n3.0001,61\n4,60.2\n", {}},
        {"bay.geojson", R"({"type": "MultiLineString", "coordinates": [[[9, 9], [8, 8]],)"
                        R"( [[0, 59], [1, 59.7], [3, 61], [3.0001, 61], [4, 60.2]]]})", {"--feature", "2"}},
    };
    // clang-format on
    for (const auto& file : files) {
        const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + file.name;
        {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(file.text.data(), 1, file.text.size(), f);
            std::fclose(f);
        }
        std::vector<std::string> args{"--coast", path, "--format", "csv", "--wind", "0"};
        args.insert(args.end(), file.options.begin(), file.options.end());
        const Finished run = RunTable(args);
        std::remove(path.c_str());
        ASSERT_EQ(run.exitCode, 0) << file.name << ": " << run.err;
        const auto records = vantrel::testing::ParseCsv(run.out);
        ASSERT_TRUE(records) << file.name;
        ASSERT_EQ(records->size(), 1u + std::size(kept) - 1) << file.name;
        for (std::size_t j = 0; j + 1 < std::size(kept); ++j) {
            const double radians =
                reference::MidLatitudeDirection(kept[j].lon, kept[j].lat, kept[j + 1].lon, kept[j + 1].lat);
            EXPECT_EQ((*records)[j + 1][3], reference::NumberText(radians)) << file.name << ", segment " << j;
            EXPECT_EQ((*records)[j + 1][4], reference::NumberText(reference::RadiansToDegrees(radians)))
                << file.name << ", segment " << j;
        }
    }
}

TEST(TableProcess, HelpPrintsTheUsage) {
    const Finished run = RunTable({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(
        run.out.starts_with("Usage: vantrel-table [--wave N|A..B] [--wind D|A..B] [--format jsonl|csv]\n"
                            "                     [--separator C] [--coast FILE] [--feature N]\n"
                            "                     [--simplify N]\n"))
        << run.out;
}

struct BadInput {
    std::vector<std::string> args;
    std::string option;  // what the one line on stderr must name
};

TEST(TableProcess, BadInputPrintsOneLineAndNothingElse) {
    // clang-format off
    const BadInput cases[] = {
        {{"--depth", "3"}, "--depth"},
        {{"--wave"}, "--wave"},
        {{"--wave", "ten"}, "--wave"},
        {{"--wave", "31"}, "--wave"},
        {{"--wave", "5..2"}, "--wave"},
        {{"--wind", "0..361"}, "--wind"},
        {{"--wind", "-5"}, "--wind"},
        {{"--format", "tsv"}, "--format"},
        {{"--separator", ""}, "--separator"},
        {{"--separator", ".."}, "--separator"},
        {{"--separator", "5"}, "--separator"},
        // However long the argument, the line stays short.
        {{"--wave", std::string(100000, '7')}, "--wave"},
        // A good range first must not print its lines before the fault is seen.
        {{"--wave", "0..30", "--wind", "0..360", "--format", "xml"}, "--format"},
    };
    // clang-format on
    for (const BadInput& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const Finished run = RunTable(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        ASSERT_TRUE(run.err.ends_with("\n")) << shown << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": " << run.err;
        EXPECT_NE(run.err.find(c.option), std::string::npos) << shown << ": " << run.err;
        EXPECT_NE(run.err.find("accepts"), std::string::npos) << shown << ": " << run.err;
        EXPECT_LT(run.err.size(), 400u) << shown;
    }
}

// A write that fails, at the first buffer or only at the last flush, is an
// error with a message, never a silent success.
TEST(TableProcess, FailedWriteExitsOneWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {{}, {"--wave", "0..30", "--wind", "0..360"}, {"--help"}};
    for (const auto& args : cases) {
        const std::string shown = ::testing::PrintToString(args);
        const Finished run = RunTable(args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1) << shown;
        EXPECT_NE(run.err.find("cannot write to standard output"), std::string::npos) << shown << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << shown << ": " << run.err;
    }
}

// A file-size limit makes a write fail with EFBIG; the table reports it
// instead of being ended by SIGXFSZ with nothing said.
TEST(TableProcess, AFileSizeLimitIsAFailedWriteWithItsReason) {
    char path[] = "/tmp/vantrel-table-limit.XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // dash counts the limit in blocks of 512 bytes, far less than the table.
    const Finished run = RunProgram(
        "/bin/sh",
        {"-c", "ulimit -f 1 && exec \"$@\"", "sh", VANTREL_TABLE_PATH, "--wave", "0..30", "--wind", "0..360"}, path);
    unlink(path);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, "vantrel-table: cannot write to standard output: File too large\n");
}

// The table started by a shell that first caps its address space at kib KiB.
Finished RunTableCapped(int kib, const std::vector<std::string>& args) {
    std::vector<std::string> shell = {"-c", "ulimit -v " + std::to_string(kib) + " && exec \"$@\"", "sh",
                                      VANTREL_TABLE_PATH};
    shell.insert(shell.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", shell);
}

// From caps too small for the dynamic loader to map the libraries (status
// 127, its own words) up to caps with room for everything, each run either
// does all an uncapped run does or ends with status 1 and one line naming
// what it could not have: never an abort, never a partial success. Under the
// 8 MiB cap of the report the usage and the argument errors have room.
TEST(TableProcess, UnderAMemoryCapEveryRunSucceedsOrSaysWhatItLacked) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is far beyond these caps";
#endif
    constexpr int FromKiB = 6 * 1024 + 512, ToKiB = 11 * 1024, StepKiB = 32, IssueKiB = 8 * 1024;
    const std::regex report("vantrel-table: out of memory: cannot allocate [a-zA-Z0-9 ']+\n");
    struct Case {
        std::vector<std::string> args;
        int enoughKiB;  // from here on it must do all an uncapped run does
    };
    // clang-format off
    const Case cases[] = {
        {{"--help"}, IssueKiB},
        {{"--wave", "99"}, IssueKiB},
        {{"--format", "csv", "--separator", ",", "--wind", "0..90"}, ToKiB},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const Finished uncapped = RunTable(c.args);
        int firstStart = 0, reports = 0;
        for (int kib = FromKiB; kib <= ToKiB; kib += StepKiB) {
            const Finished run = RunTableCapped(kib, c.args);
            const std::string at = shown + " under " + std::to_string(kib) + " KiB: ";
            if (run.exitCode == 127) {
                ASSERT_EQ(firstStart, 0) << at << "the loader failed above a cap it started in: " << run.err;
                continue;
            }
            if (firstStart == 0) firstStart = kib;
            if (kib < c.enoughKiB && run.exitCode == 1 && std::regex_match(run.err, report)) {
                ++reports;
                continue;
            }
            ASSERT_EQ(run.exitCode, uncapped.exitCode) << at << run.err;
            ASSERT_EQ(run.err, uncapped.err) << at;
            ASSERT_EQ(run.out, uncapped.out) << at;
        }
        EXPECT_NE(firstStart, 0) << shown << ": never started";
        EXPECT_LE(firstStart, IssueKiB) << shown << ": the loader needs more than the 8 MiB cap";
        if (c.enoughKiB == ToKiB) {
            EXPECT_GT(reports, 0) << shown << ": no cap was too small for the table once started";
        }
    }
}

// Each failing allocation: C++'s, and GMP's beneath the model's arithmetic.
TEST(TableProcessDeathTest, RunningOutOfMemoryIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reports an impossible allocation before the program sees it fail";
#endif
    using vantrel::files::ExitWhenMemoryRunsOut;
    using vantrel::files::MemoryUse;
    EXPECT_EXIT(
        {
            ExitWhenMemoryRunsOut("vantrel-table");
            const MemoryUse use("a test's exabyte");
            ::operator delete(::operator new(std::numeric_limits<std::size_t>::max() / 2));
        },
        ::testing::ExitedWithCode(1), "^vantrel-table: out of memory: cannot allocate a test's exabyte\n$");
    EXPECT_EXIT(
        {
            ExitWhenMemoryRunsOut("vantrel-table");
            const MemoryUse outer("the table");
            const MemoryUse use("a test's number");
            mpfr_t huge;
            mpfr_init2(huge, MPFR_PREC_MAX);
            mpfr_clear(huge);
        },
        ::testing::ExitedWithCode(1), "^vantrel-table: out of memory: cannot allocate a test's number\n$");
}

// Like any filter, the table is ended by SIGPIPE when its reader stops early:
// nothing said, status 141 in the shell. Where SIGPIPE is ignored, the closed
// pipe is a failed write like any other.
TEST(TableProcess, AReaderThatStopsEarlyEndsTheTableLikeAnyFilter) {
    struct Case {
        std::string shell, err;
    };
    // clang-format off
    const Case cases[] = {
        {"", "status 141\n"},
        {"trap '' PIPE; ", "vantrel-table: cannot write to standard output: Broken pipe\nstatus 1\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Finished run = RunProgram("/bin/sh", {"-c", c.shell + "{ \"$@\"; echo \"status $?\" >&2; } | head -c 1",
                                                    "sh", VANTREL_TABLE_PATH, "--wave", "0..30", "--wind", "0..360"});
        EXPECT_EQ(run.exitCode, 0) << c.shell;
        EXPECT_EQ(run.out, "{") << c.shell;
        EXPECT_EQ(run.err, c.err) << c.shell;
    }
}

}  // namespace
