// The --coast FILE option, the same in all three programs: it names a coast
// file that stands in for the built-in coast; and beside it --feature N,
// which picks one line of a file that holds several, and --simplify N, which
// keeps at most N of its points. Parsing only stores them; the program reads the file (coast/CoastFile.h) and gives its
// points to the model (SetGivenCoast) before it draws or writes anything.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "CommandLine.h"

namespace vantrel::cli {

Option CoastOption(std::optional<std::string>& path);

// N from 1, in the order the file writes its lines.
Option FeatureOption(std::optional<std::size_t>& feature);

// N from 2: the most points kept, by Douglas-Peucker (model/Simplification.h).
Option SimplifyOption(std::optional<std::size_t>& simplify);

// --feature and --simplify work on the file --coast names, and mean nothing without it.
Result<void> CheckCoastGiven(const std::optional<std::string>& path, const std::optional<std::size_t>& feature,
                             const std::optional<std::size_t>& simplify);

}  // namespace vantrel::cli
