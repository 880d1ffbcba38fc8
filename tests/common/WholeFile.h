// A file's bytes, whole, as the tests compare what a program wrote or what
// a file ships with; empty when the file cannot be read.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vantrel::testing {

inline std::string WholeFile(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

}  // namespace vantrel::testing
