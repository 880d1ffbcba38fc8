// The --coast FILE option, the same in all three programs: it names a coast
// file that stands in for the built-in coast; and --feature N beside it,
// which picks one line of a file that holds several. Parsing only stores
// them; the program reads the file (coast/CoastFile.h) and gives its points
// to the model (SetGivenCoast) before it draws or writes anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "CommandLine.h"

namespace vantrel::cli {

Option CoastOption(std::optional<std::string>& path);

// N from 1, in the order the file writes its lines.
Option FeatureOption(std::optional<std::size_t>& feature);

// --feature picks from the file --coast names, and means nothing without it.
Result<void> CheckFeatureHasCoast(const std::optional<std::string>& path, const std::optional<std::size_t>& feature);

}  // namespace vantrel::cli
