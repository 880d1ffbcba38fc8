/*
 * Checks that TableFormatter's JSON-lines and CSV output decode back to exactly the texts
 * NumberText gives for each value. Each test uses one update of the built-in coastline, computed
 * by ComputeWaveResponse, and formats it under every separator in Separators. The output is parsed
 * with the test readers. A last test checks that direction texts a formatter keeps between calls
 * still follow a coastline whose directions change.
 */
#include "TableFormat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Coastline.h"
#include "NumberText.h"
#include "TextReaders.h"
#include "WaveResponse.h"

namespace vantrel::table {
namespace {

using vantrel::testing::JsonValue;

// A computed update: directions, differences and heights of both signs.
struct Update {
    Update(int wave, int wind)
        : coast(BuiltInCoastline()),
          response(ComputeWaveResponse(coast, {static_cast<double>(wave), static_cast<double>(wind)})) {}
    // Declared before response so it is built first: the constructor computes response from coast.
    TCoastline coast;
    TWaveResponse response;
};

// Wave 10 and wind 200 are fixed here and must match Update(10, 200) in the callers. The header
// comes first, so the JSON test's one-line check also proves that the header adds no line in
// Jsonl.
std::string FormatUpdate(Format format, const std::string& separator, const Update& update) {
    TableFormatter formatter(format, separator);
    std::string text;
    formatter.AppendHeader(text);
    formatter.AppendUpdate(text, 10, 200, update.coast, update.response);
    return text;
}

// Separators that JSON must escape, that CSV must quote, and ones that need neither.
const std::vector<std::string> Separators = {".", ",", "\"", "\\", "/", "\t", "\n", "\r", "\x01", "\x7F", "\xC3\xA9"};

TEST(TableFormat, JsonLineDecodesToEveryNumberTextWhateverTheSeparator) {
    const Update u(10, 200);
    const TCoastline& c = u.coast;
    const TWaveResponse& r = u.response;
    for (const std::string& sep : Separators) {
        SCOPED_TRACE(::testing::PrintToString(sep));
        const std::string line = FormatUpdate(Format::Jsonl, sep, u);
        ASSERT_TRUE(line.ends_with("\n"));
        // The first newline is also the last character, so the update takes exactly one line even
        // when the separator itself is "\n" or "\r".
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line per update";
        std::string error;
        const auto json = vantrel::testing::ParseJson(line, &error);
        ASSERT_TRUE(json) << error << "\n" << line;
        ASSERT_EQ(json->Keys(), (std::vector<std::string>{"wave", "wind", "max", "segments"}));
        EXPECT_EQ(json->Find("wave")->text, "10");
        EXPECT_EQ(json->Find("wind")->text, "200");
        EXPECT_EQ(json->Find("max")->text, NumberText(r.MaxShoreWaveHeight, sep));
        const auto& segments = json->Find("segments")->items;
        // The built-in coastline has 31 segments, numbered 0 to 30 in order.
        ASSERT_EQ(segments.size(), 31u);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const JsonValue& s = segments[i];
            ASSERT_EQ(s.Keys(), (std::vector<std::string>{"segment", "radians", "degrees", "difference", "height", "colour"}));
            EXPECT_EQ(s.Find("segment")->text, std::to_string(i));
            EXPECT_EQ(s.Find("radians")->text, NumberText(c.SegmentAngleRad[i], sep));
            EXPECT_EQ(s.Find("degrees")->text, NumberText(c.SegmentAngleDeg[i], sep));
            EXPECT_EQ(s.Find("difference")->text, NumberText(r.WindDifference[i], sep));
            EXPECT_EQ(s.Find("height")->text, NumberText(r.ShoreWaveHeight[i], sep));
        }
    }
}

TEST(TableFormat, CsvRowsDecodeToEveryNumberTextAndQuoteOnlyWhereNeeded) {
    const Update u(10, 200);
    const TCoastline& c = u.coast;
    const TWaveResponse& r = u.response;
    for (const std::string& sep : Separators) {
        SCOPED_TRACE(::testing::PrintToString(sep));
        const std::string text = FormatUpdate(Format::Csv, sep, u);
        const auto records = vantrel::testing::ParseCsv(text);
        ASSERT_TRUE(records) << text;
        // One header record plus one record per segment: 1 + 31 = 32.
        ASSERT_EQ(records->size(), 32u);
        EXPECT_EQ((*records)[0], (std::vector<std::string>{"wave", "wind", "segment", "radians", "degrees",
                                                           "difference", "height", "max", "colour"}));
        for (std::size_t i = 0; i < 31; ++i) {
            const auto& row = (*records)[i + 1];
            ASSERT_EQ(row.size(), 9u);
            EXPECT_EQ(row[0], "10");
            EXPECT_EQ(row[1], "200");
            EXPECT_EQ(row[2], std::to_string(i));
            EXPECT_EQ(row[3], NumberText(c.SegmentAngleRad[i], sep));
            EXPECT_EQ(row[4], NumberText(c.SegmentAngleDeg[i], sep));
            EXPECT_EQ(row[5], NumberText(r.WindDifference[i], sep));
            EXPECT_EQ(row[6], NumberText(r.ShoreWaveHeight[i], sep));
            EXPECT_EQ(row[7], NumberText(r.MaxShoreWaveHeight, sep));
            // Only the length is checked, since the colour is written as "#" followed by six hex
            // digits.
            EXPECT_EQ(row[8].size(), 7u);
        }
        // Only these four separators force CSV quoting. Tab, backslash, control bytes and
        // multi-byte text stay unquoted, so no '"' may appear anywhere in the text.
        const bool quoted = sep == "," || sep == "\"" || sep == "\n" || sep == "\r";
        EXPECT_EQ(text.find('"') != std::string::npos, quoted);
    }
}

TEST(TableFormat, CsvQuotesAsRfc4180Writes) {
    std::string out;
    AppendCsvField(out, "1,5");
    out += '|';
    AppendCsvField(out, "1\"5");
    out += '|';
    AppendCsvField(out, "1.5");
    // "1,5" is wrapped in quotes, the inner quote of 1"5 is doubled inside quotes, and "1.5" is
    // left bare.
    EXPECT_EQ(out, "\"1,5\"|\"1\"\"5\"|1.5");
}

// The direction texts are the same in every update and are kept between
// lines: a formatter must still follow a model whose directions change.
TEST(TableFormat, DirectionTextsFollowTheModel) {
    const Update a(10, 0);
    // b differs from a only in segment 3's direction, and its response is left as computed for a.
    Update b = a;
    b.coast.SegmentAngleRad[3] = 1.25;
    b.coast.SegmentAngleDeg[3] = -0.0;
    TableFormatter formatter(Format::Jsonl, ".");
    std::vector<std::string> lines(3);
    formatter.AppendUpdate(lines[0], 10, 0, a.coast, a.response);
    formatter.AppendUpdate(lines[1], 10, 0, b.coast, b.response);
    formatter.AppendUpdate(lines[2], 10, 0, a.coast, a.response);
    const TCoastline* models[] = {&a.coast, &b.coast, &a.coast};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto json = vantrel::testing::ParseJson(lines[n]);
        ASSERT_TRUE(json);
        const JsonValue& s3 = json->Find("segments")->items.at(3);
        // The one-argument NumberText is compared with a formatter built with "." as its
        // separator.
        EXPECT_EQ(s3.Find("radians")->text, NumberText(models[n]->SegmentAngleRad[3])) << "line " << n;
        EXPECT_EQ(s3.Find("degrees")->text, NumberText(models[n]->SegmentAngleDeg[3])) << "line " << n;
    }
}

}  // namespace
}  // namespace vantrel::table
