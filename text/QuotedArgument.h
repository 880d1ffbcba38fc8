// What the user typed, quoted for a one-line error message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::text {

// How many characters of an argument an error line repeats.
inline constexpr std::size_t QuotedArgumentLength = 60;

// text in double quotes, so the message stays one line and short whatever
// was typed: a quote or backslash gets a backslash; every byte of a control
// character (C0, DEL, C1) and every byte that is not valid UTF-8 becomes
// \xHH; valid UTF-8 stays as it is. After QuotedArgumentLength characters
// (a UTF-8 sequence or an escape counts as one and is never split) the rest is
// left out and "..." follows the closing quote.
std::string QuotedArgument(std::string_view text);

}  // namespace vantrel::text
