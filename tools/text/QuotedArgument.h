// What the user typed, quoted for a one-line error message.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::tools {

// text in double quotes; a quote or backslash in it gets a backslash, a
// control character becomes \xHH, so the message stays one line.
std::string QuotedArgument(std::string_view text);

}  // namespace vantrel::tools
