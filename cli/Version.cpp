/*
 * Gives the project's version and joins it to a program's name for --version.
 */
#include "Version.h"

namespace vantrel::cli {

std::string_view ProjectVersion() { return VANTREL_VERSION; }

std::string VersionLine(std::string_view program) {
    std::string line{program};
    line += ' ';
    line += ProjectVersion();
    return line;
}

}  // namespace vantrel::cli
