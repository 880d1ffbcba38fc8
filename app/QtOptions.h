// Qt's own command-line options, as Qt 6.4 documents them for
// QGuiApplication and QApplication on Linux, declared for the shared parser
// so that vantrel takes them beside its own and passes them on to Qt.
// Anything else that looks like an option is refused before Qt starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace vantrel::app {

struct QtArguments {
    std::vector<std::string> passedOn;             // every Qt option with its value, in the order given
    std::optional<std::string> platform, display;  // the last -platform and -display, if any
};

// The group for the usage and the parser; each option taken lands in `into`.
cli::OptionGroup QtOptions(QtArguments& into);

}  // namespace vantrel::app
