// Whole numbers typed on a tool's command line.
#pragma once

#include <optional>
#include <string_view>

namespace vantrel::text {

// The value of text that is a whole number in decimal and nothing else: an
// optional minus, then digits, no blanks and no plus. Nothing when it is not
// one. A number beyond int comes back as the int limit of its sign, which lies
// outside every range a tool accepts.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace vantrel::text
