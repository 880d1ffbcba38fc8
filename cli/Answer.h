// The answer to --help or --version, printed the same by every program.
#pragma once

#include <string_view>

namespace vantrel::cli {

// Writes text whole on standard output; the exit status: 0, or 1 after
// `PROGRAM: cannot write to standard output: REASON` on standard error.
int PrintAnswer(std::string_view program, std::string_view text);

}  // namespace vantrel::cli
