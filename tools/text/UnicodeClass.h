// The few Unicode character classes the tools look at, after Unicode 14.0
// (the version of the Qt and Python on the build machine, which the tests
// compare with).
#pragma once

namespace vantrel::tools {

// General category Nd: the decimal digits of every script, ASCII included.
bool IsDecimalDigit(char32_t code);

// The White_Space property: ASCII blanks and line ends, NEL, the no-break
// spaces, the typographic spaces and the line and paragraph separators.
bool IsWhiteSpace(char32_t code);

// General category Cc: U+0000 to U+001F and U+007F to U+009F.
bool IsControl(char32_t code);

}  // namespace vantrel::tools
