/*
 * Builds the vantrel-table command line as a table of options whose handlers parse straight into a
 * TableOptions, then runs the shared parser over it. The same builder also gives the usage text,
 * with a throwaway options object, so the help and the parser describe the same options. Errors
 * come back prefixed with the program's name. Help and version return before the coast options are
 * checked for pairing. The handlers capture the options by reference, so each CommandLine is used
 * only while its options object lives.
 */
#include "TableOptions.h"

#include <cstdio>
#include <optional>

#include "cli/CommandLine.h"
#include "cli/CoastOption.h"
#include "model/NumberText.h"
#include "text/QuotedArgument.h"
#include "TableSeparator.h"
#include "text/UnicodeClass.h"
#include "cli/Usage.h"
#include "text/Utf8.h"
#include "cli/Version.h"
#include "text/WholeNumber.h"
#include "cli/WindHelp.h"

namespace vantrel::tabletool {
namespace {

constexpr std::string_view Program = "vantrel-table";

// What --wave and --wind accept, for the usage and the error lines.
std::string rangeText(const Range& limits) {
    // For limits {1, 5} this reads "whole numbers 1 to 5".
    return "whole numbers " + std::to_string(limits.first) + " to " + std::to_string(limits.last);
}

std::string rangeAccepts(std::string_view single, const Range& limits) {
    return std::string{single} + " or A..B, whole numbers with " + std::to_string(limits.first) +
           " <= A <= B <= " + std::to_string(limits.last);
}

// A single number or A..B within limits into range, or the problem.
Result<void> parseRange(std::string_view text, const Range& limits, Range& range) {
    const std::size_t dots = text.find("..");
    // Without "..", both ends parse the whole text, so "7" gives {7, 7}. "3..9" splits into "3"
    // and "9".
    const std::string_view firstText = dots == std::string_view::npos ? text : text.substr(0, dots);
    const std::string_view lastText = dots == std::string_view::npos ? text : text.substr(dots + 2);
    const std::optional<int> first = text::ParseWholeNumber(firstText), last = text::ParseWholeNumber(lastText);
    if (!first || !last) return Unexpected("not a whole number or range: " + text::QuotedArgument(text));
    const auto within = [&limits](int n) { return n >= limits.first && n <= limits.last; };
    // Bounds are checked before order, so "9..3" within the limits is reported as descending,
    // while any end outside them is reported as out of bounds first.
    if (!within(*first) || !within(*last)) return Unexpected("out of bounds: " + text::QuotedArgument(text));
    if (*first > *last) return Unexpected("descending range: " + text::QuotedArgument(text));
    // range is assigned only on success, so a refused value leaves the earlier setting in place.
    range = {*first, *last};
    return {};
}

std::string codePoint(char32_t code) {
    char text[16];
    // %04X pads to at least four hex digits, so 0x2C prints as U+002C. Larger code points print
    // more digits, still within the 16 bytes.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

Result<void> parseSeparator(std::string_view value, std::string& separator) {
    // Checking for one character first means the decode below sees exactly one code point.
    if (!text::IsSingleCharacter(value)) return Unexpected("not one character: " + text::QuotedArgument(value));
    const char32_t code = text::DecodeUtf8(value).code;
    if (const auto refusal = SeparatorRefusal(code))
        return Unexpected("refused character " + text::QuotedArgument(value) + " (" + codePoint(code) + ", " +
                          *refusal + ")");
    // The separator is stored as the argument's own UTF-8 bytes, not re-encoded from code.
    separator = value;
    return {};
}

// The table's command line, storing into o.
cli::CommandLine commandLine(TableOptions& o) {
    // A default-built TableOptions supplies the defaults quoted in the help, so the help follows
    // the struct's initializers.
    const TableOptions defaults;
    cli::CommandLine line;
    line.program = Program;
    line.about =
        "Prints the shore model's results for every wave height at sea and wind direction asked for: one JSON "
        "object per update (jsonl), or one CSV row per coast segment under a header line (csv).\n\n" +
        std::string{cli::WindDirectionMeaning};
    line.groups.push_back(
        {"Options:",
         {
             {"--wave", "N|A..B",
              "wave height at sea, " + rangeText(WaveLimits) + " (default " + std::to_string(defaults.wave.first) +
                  "); 0 is the state before the wave-height slider has moved",
              rangeAccepts("N", WaveLimits), [&o](std::string_view v) { return parseRange(v, WaveLimits, o.wave); }},
             {"--wind", "D|A..B",
              "wind direction in degrees, " + rangeText(WindLimits) + " (default " +
                  std::to_string(defaults.wind.first) + "), clockwise from straight up",
              rangeAccepts("D", WindLimits), [&o](std::string_view v) { return parseRange(v, WindLimits, o.wind); }},
             {"--format", "jsonl|csv", "output format (default jsonl)", "jsonl or csv",
              [&o](std::string_view v) -> Result<void> {
                  // The match is exact and case-sensitive: "JSONL" is refused as an unknown
                  // format.
                  if (v == "jsonl") o.format = table::Format::Jsonl;
                  else if (v == "csv") o.format = table::Format::Csv;
                  else return Unexpected("unknown format " + text::QuotedArgument(v));
                  return {};
              }},
             {"--separator", "C",
              "decimal separator of every number (default " + defaults.separator +
                  "): one visible character, not a digit or other number, +, -, E, e, a space, a combining mark, or "
                  "an invisible, control, private-use or unassigned character (Unicode " +
                  std::string{text::UnicodeVersion()} + ")",
              SeparatorRule(), [&o](std::string_view v) { return parseSeparator(v, o.separator); }},
             cli::CoastOption(o.coast),
             cli::FeatureOption(o.feature),
             cli::SimplifyOption(o.simplify),
         }});
    line.notes =
        "A..B is an inclusive range with A <= B. Waves form the outer loop and winds the inner one, both "
        "ascending. Exit status: 0 done, 1 output failed or memory ran out, 2 bad arguments. A reader that stops "
        "early (| head) ends the table by SIGPIPE, as it ends any filter.";
    return line;
}

}  // namespace

Result<TableOptions> ParseTableOptions(std::span<const std::string_view> args) {
    TableOptions options;
    const Result<cli::Request> request = cli::Parse(commandLine(options), args);
    if (!request) return Unexpected(std::string{Program} + ": " + request.error());
    options.help = *request == cli::Request::Help;
    options.version = *request == cli::Request::Version;
    // Returning here skips the coast pairing check, so --help or --version succeeds even with
    // --feature given without --coast.
    if (options.help || options.version) return options;
    if (const Result<void> paired = cli::CheckCoastGiven(options.coast, options.feature, options.simplify); !paired)
        return Unexpected(std::string{Program} + ": " + paired.error());
    return options;
}

std::string_view TableUsage() {
    // Built once on the first call. ignored only gives the handlers an object to bind to.
    static const std::string text = [] {
        TableOptions ignored;
        return cli::Usage(commandLine(ignored));
    }();
    return text;
}

std::string_view TableVersion() {
    // The version line gets a trailing newline so it can be printed as is.
    static const std::string text = cli::VersionLine(Program) + "\n";
    return text;
}

}  // namespace vantrel::tabletool
