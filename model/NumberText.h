// The text every number of the program becomes: 15 significant digits, fixed
// notation for magnitudes from 1E-4 up to 1E15, scientific otherwise, trailing
// zeros dropped, zero of either sign written 0.
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// The separator is one character, UTF-8 encoded (see IsSingleCharacter).
std::string NumberText(double value, std::string_view separator = ".");

// Appends the same text to out, for callers that build long lines.
void AppendNumberText(std::string& out, double value, std::string_view separator = ".");

// True when text is exactly one well-formed UTF-8 encoded code point.
bool IsSingleCharacter(std::string_view text);

}  // namespace vantrel
