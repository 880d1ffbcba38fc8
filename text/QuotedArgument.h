// What the user typed, quoted for a one-line error message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::text {

// A character that would not stand for itself in a line of text, so a line
// shows its bytes as \xHH instead: a control (Cc), a format character (Cf),
// a line or paragraph separator (Zl, Zp).
bool ShownAsBytes(char32_t code);

// How many characters of an argument an error line repeats.
inline constexpr std::size_t QuotedArgumentLength = 60;

// text in double quotes, so the message stays one line, short and readable as
// it stands whatever was typed: a quote or backslash gets a backslash; every
// byte of a character ShownAsBytes, and every byte that is not valid UTF-8,
// becomes \xHH; other valid UTF-8 stays as it is. After QuotedArgumentLength characters
// (a UTF-8 sequence or an escape counts as one and is never split) the rest is
// left out and "..." follows the closing quote.
std::string QuotedArgument(std::string_view text);

}  // namespace vantrel::text
