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
// to stdoutPath when given. A failure to start is a test failure, and so is a
// run that has not ended after a minute: it is killed.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args,
                    const char* stdoutPath = nullptr);

// The same in this environment changed: "NAME=value" sets a variable, a bare
// "NAME" removes it.
Finished RunProgramIn(const std::vector<std::string>& changes, const std::string& program,
                      const std::vector<std::string>& args);

}  // namespace vantrel::testing
