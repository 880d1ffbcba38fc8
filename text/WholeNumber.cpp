/*
 * Parses a decimal int with from_chars, which takes a leading minus but no plus or blanks.
 */
#include "WholeNumber.h"

#include <charconv>
#include <limits>

namespace vantrel::text {

std::optional<int> ParseWholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Empty text would pass the stop test alone, since from_chars then stops at end too.
    if (text.empty() || stop != end) return std::nullopt;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return value;
}

}  // namespace vantrel::text
