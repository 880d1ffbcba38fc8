/*
 * Reads a coordinate written in JSON's number grammar, either as a whole pixel value built from
 * its digits or as degrees turned into a bounded double by std::from_chars. Both readers first
 * limit the text's length with CheckNumberLength and then check its grammar with SplitNumber, so
 * the digit loops and from_chars only ever see short, well-formed input. Faults quote the text
 * and, for a leading "+" or leading zeros, say how to write it instead.
 */
#include "Coordinate.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "CoastFile.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

// Digits beyond any coordinate's: the value is out of range by their count.
constexpr std::size_t CoordinateDigits = 7;
// Exponents are held to this, far beyond where any value becomes whole or
// leaves the range, so no digit string can overflow them.
constexpr std::int64_t ExponentCap = 1'000'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
struct NumberParts {
    bool negative = false;
    std::string_view integer, fraction;
    std::int64_t exponent = 0;
};

std::optional<NumberParts> SplitNumber(std::string_view text) {
    NumberParts parts;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        return text.substr(from, i - from);
    };
    const auto take = [&](char c) {
        if (i >= text.size() || text[i] != c) return false;
        ++i;
        return true;
    };
    parts.negative = take('-');
    parts.integer = digits();
    // Refuses an empty integer part such as ".5" or "-", and leading zeros such as "007"; a lone
    // "0" passes.
    if (parts.integer.empty() || (parts.integer.size() > 1 && parts.integer[0] == '0')) return std::nullopt;
    // A dot must be followed by at least one digit, so "1." fails.
    if (take('.') && (parts.fraction = digits()).empty()) return std::nullopt;
    if (take('e') || take('E')) {
        const bool negative = take('-');
        if (!negative) take('+');
        const std::string_view exponent = digits();
        if (exponent.empty()) return std::nullopt;
        // The exponent saturates at ExponentCap after each digit, so even a very long exponent
        // cannot overflow.
        for (const char c : exponent) parts.exponent = std::min(parts.exponent * 10 + (c - '0'), ExponentCap);
        if (negative) parts.exponent = -parts.exponent;
    }
    // Anything left over, such as a space or a second sign, fails the whole text.
    if (i != text.size()) return std::nullopt;
    return parts;
}

// Why text is not a number at all, with a word on the two forms people write
// that JSON does not.
std::string NotANumber(std::string_view text) {
    std::string fault = text::QuotedArgument(text) + " is not a whole number";
    const std::string_view magnitude = text.substr(text.starts_with('-') ? 1 : 0);
    // "+5" gets the hint only when the rest is itself a number, and "+-5" never does.
    if (text.starts_with('+') && !text.starts_with("+-") && SplitNumber(text.substr(1)))
        fault += " (write it without \"+\")";
    else if (magnitude.size() > 1 && magnitude[0] == '0' && IsDigit(magnitude[1]))
        fault += " (write it without leading zeros)";
    return fault;
}

std::string DegreesOutOfRange(std::string_view text, Axis axis) {
    return text::QuotedArgument(text) + (axis == Axis::Longitude ? " is out of range for a longitude (-180 to 180)"
                                                                 : " is out of range for a latitude (-90 to 90)");
}

std::string OutOfRange(std::string_view text) {
    return text::QuotedArgument(text) + " is out of range (" + std::to_string(-MaxCoordinate) + " to " +
           std::to_string(MaxCoordinate) + ")";
}

}  // namespace

Result<std::int32_t> ReadCoordinate(std::string_view text) {
    if (const Result<void> length = CheckNumberLength(text); !length) return Unexpected(length.error());
    const std::optional<NumberParts> parts = SplitNumber(text);
    if (!parts) return Unexpected(NotANumber(text));
    // The value is digits times ten to the power scale.
    std::string digits{parts->integer};
    digits += parts->fraction;
    // For "60.0" the digits are "600" and the scale starts at -1; dropping two trailing zeros
    // makes it 1, with significant "6", which gives 60. For "6e1" it is "6" with scale 1.
    std::int64_t scale = parts->exponent - static_cast<std::int64_t>(parts->fraction.size());
    const std::size_t first = digits.find_first_not_of('0');
    // All-zero digits are 0 whatever the sign or exponent: "-0" and "0e999" alike.
    if (first == std::string::npos) return 0;
    const std::size_t last = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - 1 - last);
    const std::string_view significant = std::string_view{digits}.substr(first, last + 1 - first);
    // A scale that is still negative means a nonzero fractional digit remains: "1.5" gives "15"
    // with scale -1.
    if (scale < 0) return Unexpected(text::QuotedArgument(text) + " is not a whole number");
    // The significant digits plus the scale give the value's digit count; refusing above seven
    // keeps the multiply loop short and the magnitude far within int64.
    if (static_cast<std::int64_t>(significant.size()) + scale > static_cast<std::int64_t>(CoordinateDigits))
        return Unexpected(OutOfRange(text));
    std::int64_t magnitude = 0;
    for (const char c : significant) magnitude = magnitude * 10 + (c - '0');
    for (std::int64_t k = 0; k < scale; ++k) magnitude *= 10;
    if (magnitude > MaxCoordinate) return Unexpected(OutOfRange(text));
    return static_cast<std::int32_t>(parts->negative ? -magnitude : magnitude);
}

Result<double> ReadDegrees(std::string_view text, Axis axis) {
    if (const Result<void> length = CheckNumberLength(text); !length) return Unexpected(length.error());
    if (!SplitNumber(text)) return Unexpected(text::QuotedArgument(text) + " is not a number");
    double value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    const double limit = axis == Axis::Longitude ? 180 : 90;
    // The negated comparison also refuses NaN, and a from_chars range error is reported as out of
    // range.
    if (fault != std::errc{} || end != text.data() + text.size() || !(value >= -limit && value <= limit))
        return Unexpected(DegreesOutOfRange(text, axis));
    return value;
}

Result<void> CheckNumberLength(std::string_view text) {
    if (text.size() <= MaxNumberLength) return {};
    return Unexpected(text::QuotedArgument(text) + " has more than the " + std::to_string(MaxNumberLength) +
                      " characters a number may have");
}

}  // namespace vantrel::coast
