#include "table/TableFormat.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/Coastline.h"
#include "model/NumberText.h"
#include "tests/tools/TextReaders.h"
#include "model/WaveResponse.h"

namespace vantrel::table {
namespace {

using vantrel::testing::JsonValue;

// A computed update: directions, differences and heights of both signs.
struct Update {
    Update(int wave, int wind)
        : coast(BuiltInCoastline()),
          response(ComputeWaveResponse(coast, {static_cast<double>(wave), static_cast<double>(wind)})) {}
    TCoastline coast;
    TWaveResponse response;
};

// What the formatter writes for one update, in a buffer of exactly the room
// it asks for.
std::string Written(TableFormatter& formatter, int wave, int wind, const TCoastline& coast,
                    const TWaveResponse& response) {
    std::string text(formatter.UpdateRoom(coast.SegmentCount()), '\0');
    text.resize(
        static_cast<std::size_t>(formatter.WriteUpdate(text.data(), wave, wind, coast, response) - text.data()));
    return text;
}

std::string FormatUpdate(Format format, const std::string& separator, const Update& update) {
    TableFormatter formatter(format, separator);
    std::string text(formatter.Room(), '\0');
    text.resize(static_cast<std::size_t>(formatter.WriteHeader(text.data()) - text.data()));
    return text + Written(formatter, 10, 200, update.coast, update.response);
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
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line per update";
        std::string error;
        const auto json = vantrel::testing::ParseJson(line, &error);
        ASSERT_TRUE(json) << error << "\n" << line;
        ASSERT_EQ(json->Keys(), (std::vector<std::string>{"wave", "wind", "max", "segments"}));
        EXPECT_EQ(json->Find("wave")->text, "10");
        EXPECT_EQ(json->Find("wind")->text, "200");
        EXPECT_EQ(json->Find("max")->text, NumberText(r.MaxShoreWaveHeight, sep));
        const auto& segments = json->Find("segments")->items;
        ASSERT_EQ(segments.size(), 31u);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const JsonValue& s = segments[i];
            ASSERT_EQ(s.Keys(),
                      (std::vector<std::string>{"segment", "radians", "degrees", "difference", "height", "colour"}));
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
            EXPECT_EQ(row[8].size(), 7u);
        }
        const bool quoted = sep == "," || sep == "\"" || sep == "\n" || sep == "\r";
        EXPECT_EQ(text.find('"') != std::string::npos, quoted);
    }
}

// The tab form holds the CSV's fields as a CSV reader gives them back:
// unquoted, a tab between two fields and a newline after each row.
TEST(TableFormat, TabRowsHoldTheCsvFieldsUnquoted) {
    const Update u(10, 200);
    for (const std::string& sep : Separators) {
        if (sep.find_first_of("\t\n\r") != std::string::npos) continue;  // the rows could not be split again
        SCOPED_TRACE(::testing::PrintToString(sep));
        const auto records = vantrel::testing::ParseCsv(FormatUpdate(Format::Csv, sep, u));
        ASSERT_TRUE(records);
        std::string expected;
        for (const std::vector<std::string>& record : *records) {
            for (std::size_t i = 0; i < record.size(); ++i) expected += (i == 0 ? "" : "\t") + record[i];
            expected += '\n';
        }
        EXPECT_EQ(FormatUpdate(Format::Tabs, sep, u), expected);
    }
}

// RFC 4180 quotes a field only where it needs quotes: a number whose text
// holds no separator stays bare even when the separator must be quoted.
TEST(TableFormat, CsvQuotesOnlyTheNumbersThatHoldTheSeparator) {
    Update u(10, 0);
    u.response.WindDifference[0] = 0;
    u.response.ShoreWaveHeight[0] = 5;
    u.response.MaxShoreWaveHeight = 5;
    u.response.WindDifference[1] = -1e-5;
    u.response.ShoreWaveHeight[1] = 2.5;
    const struct {
        std::string separator;
        const char* row1;
        const char* row2;
    } rows[] = {
        {",", ",0,5,5,", ",-1E-5,\"2,5\",5,"},
        {"\"", ",0,5,5,", ",-1E-5,\"2\"\"5\",5,"},
        {".", ",0,5,5,", ",-1E-5,2.5,5,"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.separator));
        TableFormatter formatter(Format::Csv, r.separator);
        const std::string text = Written(formatter, 10, 0, u.coast, u.response);
        const std::size_t firstEnd = text.find('\n');
        ASSERT_NE(firstEnd, std::string::npos);
        const std::string first = text.substr(0, firstEnd),
                          second = text.substr(firstEnd + 1, text.find('\n', firstEnd + 1) - firstEnd - 1);
        EXPECT_NE(first.find(r.row1), std::string::npos) << first;
        EXPECT_NE(second.find(r.row2), std::string::npos) << second;
    }
}

// The room the formatter asks for holds each piece of its longest update,
// and UpdateRoom the whole update: the longest number texts, the longest
// escaped or quoted separators and the widest whole numbers. The bound is
// checked against what is written, not assumed.
TEST(TableFormat, TheLongestUpdateFitsInTheRoomAskedFor) {
    Update u(10, 0);
    const double longest = -1.2345678901234567e-308;  // sign, 15 digits, separator and "E-308"
    const auto fill = [](std::vector<double>& v, double x) { std::fill(v.begin(), v.end(), x); };
    u.response.MaxShoreWaveHeight = longest;
    fill(u.response.WindDifference, longest);
    fill(u.response.ShoreWaveHeight, longest);
    fill(u.coast.SegmentAngleRad, -4.9406564584124654e-324);
    fill(u.coast.SegmentAngleDeg, longest);
    constexpr int Widest = -2147483647 - 1;
    for (const Format format : {Format::Jsonl, Format::Csv, Format::Tabs}) {
        for (const std::string sep : {".", "\x01", "\"", "\xF0\x9D\x9F\x8E"}) {
            SCOPED_TRACE(::testing::PrintToString(sep));
            TableFormatter formatter(format, sep);
            // Each piece at its own place, the whole update in one go.
            const auto fits = [](std::size_t room, const auto& write) {
                std::string buffer(room + 64, '\x7F');
                const auto used = static_cast<std::size_t>(write(buffer.data()) - buffer.data());
                EXPECT_LE(used, room);
                EXPECT_EQ(buffer.find_first_not_of('\x7F', used), std::string::npos) << "nothing written past the end";
            };
            fits(formatter.Room(), [&](char* out) { return formatter.BeginUpdate(out, Widest, Widest, u.response); });
            for (const int s : {0, 30}) {
                fits(formatter.Room(), [&](char* out) { return formatter.WriteSegment(out, s, u.coast, u.response); });
            }
            fits(formatter.Room(), [&](char* out) { return formatter.EndUpdate(out); });
            fits(formatter.UpdateRoom(u.coast.SegmentCount()),
                 [&](char* out) { return formatter.WriteUpdate(out, Widest, Widest, u.coast, u.response); });
        }
    }
}

// The direction texts, and a difference's text for each wind, are kept
// between lines: the formatter must still follow a model whose numbers
// change under the same wind and segment, back and forth, and winds outside
// the kept range.
TEST(TableFormat, KeptTextsFollowTheModel) {
    const Update a(10, 0);
    Update b = a;
    b.coast.SegmentAngleRad[3] = 1.25;
    b.coast.SegmentAngleDeg[3] = -7.5;
    b.response.WindDifference[3] = 12.5;
    b.response.WindDifference[30] = -0.0;
    const struct {
        int wind;
        const Update* model;
    } lines[] = {{0, &a}, {0, &b}, {0, &a}, {360, &b}, {360, &a}, {361, &b}, {-1, &a}, {361, &a}};
    TableFormatter formatter(Format::Jsonl, ".", a.coast.SegmentCount(), true);
    for (const auto& line : lines) {
        SCOPED_TRACE("wind " + std::to_string(line.wind) + (line.model == &a ? ", model a" : ", model b"));
        const auto json =
            vantrel::testing::ParseJson(Written(formatter, 10, line.wind, line.model->coast, line.model->response));
        ASSERT_TRUE(json);
        for (const std::size_t i : {std::size_t{3}, std::size_t{30}}) {
            const JsonValue& s = json->Find("segments")->items.at(i);
            EXPECT_EQ(s.Find("radians")->text, NumberText(line.model->coast.SegmentAngleRad[i])) << "segment " << i;
            EXPECT_EQ(s.Find("degrees")->text, NumberText(line.model->coast.SegmentAngleDeg[i])) << "segment " << i;
            EXPECT_EQ(s.Find("difference")->text, NumberText(line.model->response.WindDifference[i]))
                << "segment " << i;
        }
    }
}

}  // namespace
}  // namespace vantrel::table
