/*
 * Parses vantrel-table's command line into TableOptions and builds its usage text. Each option is
 * recognised, its value taken from "--name=value" or from the next argument, and that value is
 * checked against the option's rule. The first problem becomes a single error line shaped
 * "vantrel-table: option: problem; accepts ...". --help wins over any error.
 */
#include "TableOptions.h"

#include <cstdio>
#include <optional>

#include "NumberText.h"
#include "QuotedArgument.h"
#include "TableSeparator.h"
#include "UnicodeClass.h"
#include "Utf8.h"
#include "WholeNumber.h"

namespace vantrel::table {
namespace {

constexpr std::string_view Program = "vantrel-table";

// What --wave and --wind accept, for the usage and the error lines.
std::string rangeText(const Range& limits) {
    return "whole numbers " + std::to_string(limits.first) + " to " + std::to_string(limits.last);
}

// For example, with limits 0 and 20, rangeAccepts("N", limits) gives "N or A..B, whole numbers
// with 0 <= A <= B <= 20".
std::string rangeAccepts(std::string_view single, const Range& limits) {
    return std::string{single} + " or A..B, whole numbers with " + std::to_string(limits.first) +
           " <= A <= B <= " + std::to_string(limits.last);
}

std::string usage() {
    // The defaults shown are read from a default-built TableOptions, so the help text follows the
    // struct's initial values.
    return "Usage: vantrel-table [--wave N|A..B] [--wind D|A..B] [--format jsonl|csv] [--separator C]\n"
           "\n"
           "Prints the shore model's results for every wave height at sea and wind\n"
           "direction asked for: one JSON object per update (jsonl), or one CSV row per\n"
           "coast segment under a header line (csv).\n"
           "\n"
           "  --wave N|A..B       wave height at sea, " + rangeText(WaveLimits) + " (default " + std::to_string(TableOptions{}.wave.first) + ");\n"
           "                      0 is the state before the wave-height slider has moved\n"
           "  --wind D|A..B       wind direction in degrees, " + rangeText(WindLimits) + " (default " + std::to_string(TableOptions{}.wind.first) + ")\n"
           "  --format jsonl|csv  output format (default jsonl)\n"
           "  --separator C       decimal separator of every number (default .): one visible\n"
           "                      character, not a digit or other number, +, -, E, e, a\n"
           "                      space, a combining mark, or an invisible, control,\n"
           "                      private-use or unassigned character (Unicode " + std::string{text::UnicodeVersion()} + ")\n"
           "  --help              print this help and exit\n"
           "\n"
           "A..B is an inclusive range with A <= B. Waves form the outer loop and winds\n"
           "the inner one, both ascending. Exit status: 0 done, 1 output failed or\n"
           "memory ran out, 2 bad arguments. A reader that stops early (| head) ends\n"
           "the table by SIGPIPE, as it ends any filter.\n";
}

std::string failure(std::string_view option, std::string_view problem, std::string_view accepts) {
    // For example, failure("--format", "unknown format x", "jsonl or csv") reads "vantrel-table:
    // --format: unknown format x; accepts jsonl or csv", where x is shown as QuotedArgument gives
    // it.
    std::string line{Program};
    line += ": ";
    line += option;
    line += ": ";
    line += problem;
    line += "; accepts ";
    line += accepts;
    return line;
}

// A single number or A..B within limits; returns the error line, empty when good.
std::string parseRange(std::string_view option, std::string_view text, const Range& limits, std::string_view accepts,
                       Range& range) {
    const std::size_t dots = text.find("..");
    // Without "..", the whole text is both ends, so "5" gives the range 5..5; "3..7" splits at the
    // first "..".
    const std::string_view firstText = dots == std::string_view::npos ? text : text.substr(0, dots);
    const std::string_view lastText = dots == std::string_view::npos ? text : text.substr(dots + 2);
    const std::optional<int> first = text::ParseWholeNumber(firstText), last = text::ParseWholeNumber(lastText);
    if (!first || !last) return failure(option, "not a whole number or range: " + text::QuotedArgument(text), accepts);
    const auto within = [&limits](int n) { return n >= limits.first && n <= limits.last; };
    // Checks run in a fixed order: parse, then bounds, then order. So "9..99", with 99 out of
    // bounds, is reported as out of bounds, not as descending.
    if (!within(*first) || !within(*last)) return failure(option, "out of bounds: " + text::QuotedArgument(text), accepts);
    if (*first > *last) return failure(option, "descending range: " + text::QuotedArgument(text), accepts);
    // Range is assigned only on success; on any error it keeps its earlier value.
    range = {*first, *last};
    return {};
}

std::string codePoint(char32_t code) {
    char text[16];
    // At least four uppercase hex digits, so 0xA0 gives "U+00A0". Sixteen bytes fit "U+" plus
    // eight digits and the NUL.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

constexpr std::string_view KnownOptions = "--wave, --wind, --format, --separator, --help";

}  // namespace

ParseResult ParseTableOptions(std::span<const std::string_view> args) {
    ParseResult result;
    TableOptions& o = result.options;
    // Only the first error is kept. Parsing goes on, so later arguments still set their options,
    // and a later occurrence of an option overrides an earlier one.
    auto fail = [&result](std::string error) {
        if (result.error.empty()) result.error = std::move(error);
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (arg.starts_with("--")) {
            // Only an argument that starts with "--" is split at its first '='. "--wave="
            // therefore has an empty value, not a missing one.
            if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
            }
        }

        if (name == "--help") {
            if (value)
                fail(failure(name, "takes no value", "no value"));
            else
                o.help = true;
            continue;
        }

        std::string accepts;
        if (name == "--wave")
            accepts = rangeAccepts("N", WaveLimits);
        else if (name == "--wind")
            accepts = rangeAccepts("D", WindLimits);
        else if (name == "--format")
            accepts = "jsonl or csv";
        else if (name == "--separator")
            accepts = SeparatorRule();
        else {
            // The whole argument is quoted, including any "=value", and so is an argument without
            // "--".
            fail(std::string{Program} + ": unknown option " + text::QuotedArgument(arg) + "; accepts " + std::string{KnownOptions});
            continue;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                fail(failure(name, "missing value", accepts));
                continue;
            }
            // The next argument is taken as the value even if it starts with "--": in "--wave
            // --wind", the value of --wave is "--wind".
            value = args[++i];
        }

        if (name == "--wave") {
            fail(parseRange(name, *value, WaveLimits, accepts, o.wave));
        } else if (name == "--wind") {
            fail(parseRange(name, *value, WindLimits, accepts, o.wind));
        } else if (name == "--format") {
            if (*value == "jsonl")
                o.format = Format::Jsonl;
            else if (*value == "csv")
                o.format = Format::Csv;
            else
                fail(failure(name, "unknown format " + text::QuotedArgument(*value), accepts));
        } else {
            // The value must be one character. Its decoded code point is then checked by
            // SeparatorRefusal, whose reason goes into the error beside the U+ code.
            if (!text::IsSingleCharacter(*value))
                fail(failure(name, "not one character: " + text::QuotedArgument(*value), accepts));
            else if (const char32_t code = text::DecodeUtf8(*value).code; const auto refusal = SeparatorRefusal(code))
                fail(failure(name, "refused character " + text::QuotedArgument(*value) + " (" + codePoint(code) + ", " + *refusal + ")", accepts));
            else
                o.separator = *value;
        }
    }
    // A --help anywhere clears every error, so help is printed even alongside bad arguments.
    if (o.help) result.error.clear();
    return result;
}

std::string_view TableUsage() {
    // Built once on the first call; the static string keeps the returned view valid for the rest
    // of the program.
    static const std::string text = usage();
    return text;
}

}  // namespace vantrel::table
