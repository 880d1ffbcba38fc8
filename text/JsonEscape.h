// JSON string content, as both tools write it.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::text {

// Appends text with the quote, the backslash and control characters escaped;
// everything else, UTF-8 included, as it is.
void AppendJsonEscaped(std::string& out, std::string_view text);

// True when AppendJsonEscaped would change something in text.
bool NeedsJsonEscape(std::string_view text);

}  // namespace vantrel::text
