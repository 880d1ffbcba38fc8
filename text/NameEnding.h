// Whether a file's name ends in an extension, in either case: "Coast.CSV" is
// a CSV file and "Bay.PNG" a picture. ASCII only, whatever the locale.
#pragma once

#include <string_view>

namespace vantrel::text {

// `ending` is in lower case; `name` may have either.
bool EndsWithNoCase(std::string_view name, std::string_view ending);

}  // namespace vantrel::text
