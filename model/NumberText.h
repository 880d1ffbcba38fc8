// The text every number of the program becomes: 15 significant digits, fixed
// notation for magnitudes from 1E-4 up to 1E15, scientific otherwise, trailing
// zeros dropped, zero of either sign written 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// The separator is one character, UTF-8 encoded.
std::string NumberText(double value, std::string_view separator = ".");

// Appends the same text to out.
void AppendNumberText(std::string& out, double value, std::string_view separator = ".");

// The most bytes a text takes: a minus sign, 15 digits and "E-324" (fixed
// notation is shorter: "0", three zeros and 15 digits), plus the separator.
constexpr std::size_t NumberTextRoom(std::string_view separator) { return 21 + separator.size(); }

// Writes the same text at out, which has room for NumberTextRoom(separator)
// bytes, and returns its end: for callers that write many numbers into one
// buffer. The separator is written as it is given, so a caller may pass it
// already escaped for its format.
char* WriteNumberText(char* out, double value, std::string_view separator = ".");

}  // namespace vantrel
