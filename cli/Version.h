// The project's version, as the top CMakeLists.txt declares it, for
// --version, the About box and anything else that names the release.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::cli {

std::string_view ProjectVersion();

// The one line --version prints, without its newline: "vantrel-table 1.0.0".
std::string VersionLine(std::string_view program);

}  // namespace vantrel::cli
