#include "TableOptions.h"

#include <charconv>
#include <optional>

#include "NumberText.h"

namespace vantrel::table {
namespace {

constexpr std::string_view Program = "vantrel-table";

constexpr std::string_view Usage =
    "Usage: vantrel-table [--wave N|A..B] [--wind D|A..B] [--format jsonl|csv] [--separator C]\n"
    "\n"
    "Prints the shore model's results for every wave height at sea and wind\n"
    "direction asked for: one JSON object per update (jsonl), or one CSV row per\n"
    "coast segment under a header line (csv).\n"
    "\n"
    "  --wave N|A..B       wave height at sea, whole numbers 0 to 30 (default 10);\n"
    "                      0 is the state before the wave-height slider has moved\n"
    "  --wind D|A..B       wind direction in degrees, whole numbers 0 to 360 (default 0)\n"
    "  --format jsonl|csv  output format (default jsonl)\n"
    "  --separator C       decimal separator of every number, one character (default .)\n"
    "  --help              print this help and exit\n"
    "\n"
    "A..B is an inclusive range with A <= B. Waves form the outer loop and winds\n"
    "the inner one, both ascending. Exit status: 0 done, 1 output failed, 2 bad\n"
    "arguments.\n";

// Quotes text for an error message, escaping what would break the one line.
std::string quoted(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

std::string failure(std::string_view option, std::string_view problem, std::string_view accepts) {
    std::string line{Program};
    line += ": ";
    line += option;
    line += ": ";
    line += problem;
    line += "; accepts ";
    line += accepts;
    return line;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range) return -1;  // out of bounds whatever the sign
    return value;
}

// A single number or A..B within 0..max; returns the error line, empty when good.
std::string parseRange(std::string_view option, std::string_view text, int max, std::string_view accepts,
                       Range& range) {
    const std::size_t dots = text.find("..");
    const std::string_view firstText = dots == std::string_view::npos ? text : text.substr(0, dots);
    const std::string_view lastText = dots == std::string_view::npos ? text : text.substr(dots + 2);
    const std::optional<int> first = wholeNumber(firstText), last = wholeNumber(lastText);
    if (!first || !last) return failure(option, "not a whole number or range: " + quoted(text), accepts);
    if (*first < 0 || *first > max || *last < 0 || *last > max)
        return failure(option, "out of bounds: " + quoted(text), accepts);
    if (*first > *last) return failure(option, "descending range: " + quoted(text), accepts);
    range = {*first, *last};
    return {};
}

constexpr std::string_view KnownOptions = "--wave, --wind, --format, --separator, --help";

}  // namespace

ParseResult ParseTableOptions(std::span<const std::string_view> args) {
    ParseResult result;
    TableOptions& o = result.options;
    auto fail = [&result](std::string error) {
        if (result.error.empty()) result.error = std::move(error);
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (arg.starts_with("--")) {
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

        std::string_view accepts;
        if (name == "--wave")
            accepts = "N or A..B, whole numbers with 0 <= A <= B <= 30";
        else if (name == "--wind")
            accepts = "D or A..B, whole numbers with 0 <= A <= B <= 360";
        else if (name == "--format")
            accepts = "jsonl or csv";
        else if (name == "--separator")
            accepts = "exactly one character";
        else {
            fail(std::string{Program} + ": unknown option " + quoted(arg) + "; accepts " + std::string{KnownOptions});
            continue;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                fail(failure(name, "missing value", accepts));
                continue;
            }
            value = args[++i];
        }

        if (name == "--wave") {
            fail(parseRange(name, *value, MaxWave, accepts, o.wave));
        } else if (name == "--wind") {
            fail(parseRange(name, *value, MaxWind, accepts, o.wind));
        } else if (name == "--format") {
            if (*value == "jsonl")
                o.format = Format::Jsonl;
            else if (*value == "csv")
                o.format = Format::Csv;
            else
                fail(failure(name, "unknown format " + quoted(*value), accepts));
        } else {
            if (IsSingleCharacter(*value))
                o.separator = *value;
            else
                fail(failure(name, "not one character: " + quoted(*value), accepts));
        }
    }
    if (o.help) result.error.clear();
    return result;
}

std::string_view TableUsage() { return Usage; }

}  // namespace vantrel::table
