// The --coast FILE option, the same in all three programs: it names a coast
// file that stands in for the built-in coast. Parsing only stores the name;
// the program reads the file (coast/CoastFile.h) and gives its points to the
// model (SetGivenCoast) before it draws or writes anything.
#pragma once

#include <optional>
#include <string>

#include "CommandLine.h"

namespace vantrel::cli {

Option CoastOption(std::optional<std::string>& path);

}  // namespace vantrel::cli
