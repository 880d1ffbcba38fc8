#include "TableOptions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantrel::table {
namespace {

ParseResult Parse(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    return ParseTableOptions(views);
}

TableOptions With(auto change) {
    TableOptions options;
    change(options);
    return options;
}

struct GoodCase {
    std::vector<std::string> args;
    TableOptions expected;
};

TEST(TableOptions, AcceptsEveryFormOfGoodArguments) {
    const GoodCase cases[] = {
        {{}, {}},
        {{"--wave", "0"}, With([](TableOptions& o) { o.wave = {0, 0}; })},
        {{"--wave", "0..30", "--wind", "0..360"}, With([](TableOptions& o) { o.wave = {0, 30}; o.wind = {0, 360}; })},
        {{"--wave=7..7", "--wind=360"}, With([](TableOptions& o) { o.wave = {7, 7}; o.wind = {360, 360}; })},
        {{"--wind", "90", "--wind", "45..46"}, With([](TableOptions& o) { o.wind = {45, 46}; })},
        {{"--format", "csv", "--separator", ","}, With([](TableOptions& o) { o.format = Format::Csv; o.separator = ","; })},
        {{"--format=jsonl", "--separator=\xC3\xA9"}, With([](TableOptions& o) { o.separator = "\xC3\xA9"; })},
        {{"--separator", "\xF0\x9F\x8C\x8A"}, With([](TableOptions& o) { o.separator = "\xF0\x9F\x8C\x8A"; })},
        // A separator that reads as one: the Arabic decimal separator, a quote CSV doubles.
        {{"--separator", "\xD9\xAB"}, With([](TableOptions& o) { o.separator = "\xD9\xAB"; })},
        {{"--separator", "\""}, With([](TableOptions& o) { o.separator = "\""; })},
        {{"--help"}, With([](TableOptions& o) { o.help = true; })},
        {{"--wave", "99", "--help", "--bogus"}, With([](TableOptions& o) { o.help = true; })},
    };
    for (const GoodCase& c : cases) {
        const ParseResult result = Parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_TRUE(result.ok()) << shown << ": " << result.error;
        EXPECT_EQ(result.options, c.expected) << shown;
    }
}

struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

constexpr const char* WaveAccepts = "; accepts N or A..B, whole numbers with 0 <= A <= B <= 30";
constexpr const char* WindAccepts = "; accepts D or A..B, whole numbers with 0 <= A <= B <= 360";
constexpr const char* SeparatorAccepts =
    "; accepts exactly one character, not a digit, +, -, E, e, whitespace or a control character";

TEST(TableOptions, RejectsBadArgumentsWithOneLineNamingTheOption) {
    const std::string wave = "vantrel-table: --wave: ", wind = "vantrel-table: --wind: ",
                      separator = "vantrel-table: --separator: ";
    const BadCase cases[] = {
        {{"--bogus"}, R"(vantrel-table: unknown option "--bogus"; accepts --wave, --wind, --format, --separator, --help)"},
        {{"10"}, R"(vantrel-table: unknown option "10"; accepts --wave, --wind, --format, --separator, --help)"},
        {{"-w", "3"}, R"(vantrel-table: unknown option "-w"; accepts --wave, --wind, --format, --separator, --help)"},
        {{"--wave"}, wave + "missing value" + WaveAccepts},
        {{"--wind", "5", "--wind"}, wind + "missing value" + WindAccepts},
        {{"--wave", "abc"}, wave + R"(not a whole number or range: "abc")" + WaveAccepts},
        {{"--wave", ""}, wave + R"(not a whole number or range: "")" + WaveAccepts},
        {{"--wave", "1.5"}, wave + R"(not a whole number or range: "1.5")" + WaveAccepts},
        {{"--wave", "+5"}, wave + R"(not a whole number or range: "+5")" + WaveAccepts},
        {{"--wave", " 5"}, wave + R"(not a whole number or range: " 5")" + WaveAccepts},
        {{"--wave", "5.."}, wave + R"(not a whole number or range: "5..")" + WaveAccepts},
        {{"--wave", "..5"}, wave + R"(not a whole number or range: "..5")" + WaveAccepts},
        {{"--wave", "1..2..3"}, wave + R"(not a whole number or range: "1..2..3")" + WaveAccepts},
        {{"--wind", "--help"}, wind + R"(not a whole number or range: "--help")" + WindAccepts},
        {{"--wave", "31"}, wave + R"(out of bounds: "31")" + WaveAccepts},
        {{"--wave", "-1"}, wave + R"(out of bounds: "-1")" + WaveAccepts},
        {{"--wave", "0..31"}, wave + R"(out of bounds: "0..31")" + WaveAccepts},
        {{"--wind", "361"}, wind + R"(out of bounds: "361")" + WindAccepts},
        {{"--wind", "99999999999999999999"}, wind + R"(out of bounds: "99999999999999999999")" + WindAccepts},
        {{"--wave", "20..10"}, wave + R"(descending range: "20..10")" + WaveAccepts},
        {{"--wind", "1..0"}, wind + R"(descending range: "1..0")" + WindAccepts},
        {{"--format", "xml"}, R"(vantrel-table: --format: unknown format "xml"; accepts jsonl or csv)"},
        {{"--format", "JSONL"}, R"(vantrel-table: --format: unknown format "JSONL"; accepts jsonl or csv)"},
        {{"--separator", ""}, separator + R"(not one character: "")" + SeparatorAccepts},
        {{"--separator", "ab"}, separator + R"(not one character: "ab")" + SeparatorAccepts},
        {{"--separator", "\xC3"}, separator + R"(not one character: "\xC3")" + SeparatorAccepts},
        {{"--separator", "\xC3\xA9x"}, separator + "not one character: \"\xC3\xA9x\"" + SeparatorAccepts},
        // A separator a reader would take for part of the number, or for a gap in it.
        {{"--separator", "5"}, separator + R"(refused character "5" (U+0035))" + SeparatorAccepts},
        {{"--separator", "+"}, separator + R"(refused character "+" (U+002B))" + SeparatorAccepts},
        {{"--separator", "-"}, separator + R"(refused character "-" (U+002D))" + SeparatorAccepts},
        {{"--separator", "E"}, separator + R"(refused character "E" (U+0045))" + SeparatorAccepts},
        {{"--separator=e"}, separator + R"(refused character "e" (U+0065))" + SeparatorAccepts},
        {{"--separator", " "}, separator + R"(refused character " " (U+0020))" + SeparatorAccepts},
        {{"--separator", "\n"}, separator + R"(refused character "\x0A" (U+000A))" + SeparatorAccepts},
        {{"--separator", "\xC2\x85"}, separator + R"(refused character "\xC2\x85" (U+0085))" + SeparatorAccepts},
        {{"--separator", "\xC2\xA0"}, separator + "refused character \"\xC2\xA0\" (U+00A0)" + SeparatorAccepts},
        {{"--separator", "\xD9\xA5"}, separator + "refused character \"\xD9\xA5\" (U+0665)" + SeparatorAccepts},
        {{"--separator", "\xE3\x80\x80"}, separator + "refused character \"\xE3\x80\x80\" (U+3000)" + SeparatorAccepts},
        {{"--separator", "\xF0\x9D\x9F\x8E"}, separator + "refused character \"\xF0\x9D\x9F\x8E\" (U+1D7CE)" + SeparatorAccepts},
        {{"--help=yes"}, "vantrel-table: --help: takes no value; accepts no value"},
        // The first fault is the one reported, and every argument is looked at.
        {{"--wave", "99", "--wind", "999"}, wave + R"(out of bounds: "99")" + WaveAccepts},
        {{"--wave", "3", "--format", "csv", "--separator", "::"}, separator + R"(not one character: "::")" + SeparatorAccepts},
        // What the user typed is quoted so that the message stays one line.
        {{"--wave", "1\n2"}, wave + R"(not a whole number or range: "1\x0A2")" + WaveAccepts},
        {{"--format", "a\"b\\"}, R"(vantrel-table: --format: unknown format "a\"b\\"; accepts jsonl or csv)"},
        // ... and short, whatever its length.
        {{"--format", std::string(100000, 'x')},
         "vantrel-table: --format: unknown format \"" + std::string(60, 'x') + "\"...; accepts jsonl or csv"},
    };
    for (const BadCase& c : cases) {
        const ParseResult result = Parse(c.args);
        EXPECT_EQ(result.error, c.error) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace vantrel::table
