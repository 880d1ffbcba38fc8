// Runs a built tool as a user would, collecting what it prints and how it ends.
#pragma once

#include <string>
#include <vector>

namespace vantrel::testing {

struct Finished {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// Starts program with args in this environment; its stdout goes to a pipe, or
// to stdoutPath when given. A failure to start is a test failure.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args,
                    const char* stdoutPath = nullptr);

}  // namespace vantrel::testing
