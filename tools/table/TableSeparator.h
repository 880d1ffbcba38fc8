// The decimal separator vantrel-table takes: one character a reader sees, and
// cannot take for part of a number or for a gap in it. The classes come from
// the Unicode character database, so the rule holds as Unicode grows.
#pragma once

#include <optional>
#include <string>

namespace vantrel::tabletool {

// What --separator accepts, in plain words, for the usage and the error lines.
std::string SeparatorRule();

// Why code may not be the separator, in a few words ("a digit"), or nothing
// when it may.
std::optional<std::string> SeparatorRefusal(char32_t code);

}  // namespace vantrel::tabletool
