// Runs a built tool as a user would, collecting what it prints and how it ends.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace vantrel::testing {

struct Finished {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// A fresh folder of the test's own in the test's temporary folder, its name
// beginning with `prefix`, removed with everything in it (made writable
// first, for a test that took the permissions away).
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// An X display number that nothing holds on this machine: a DISPLAY where no
// X server answers.
int FreeDisplayNumber();

// Starts program with args in this environment; its stdout goes to a pipe, or
// to stdoutPath when given. A failure to start is a test failure, and so is a
// run that has not ended after a minute (by the time factor): it is killed.
Finished RunProgram(const std::string& program, const std::vector<std::string>& args, const char* stdoutPath = nullptr);

// The same in this environment changed: "NAME=value" sets a variable, a bare
// "NAME" removes it.
Finished RunProgramIn(const std::vector<std::string>& changes, const std::string& program,
                      const std::vector<std::string>& args);

// A program started as by RunProgramIn (and stdoutPath as for RunProgram) and
// not yet waited for, so that a test can act on it while it runs: what it
// prints is collected as it comes. One still running when this ends is killed.
class Running {
public:
    Running(const std::vector<std::string>& changes, const std::string& program, const std::vector<std::string>& args,
            const char* stdoutPath = nullptr);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    pid_t Pid() const { return pid_; }
    // Collects what the program prints until ready() holds, checked every
    // few milliseconds; false, as a test failure, when the program has
    // closed its output first or a minute (by the time factor) has passed.
    bool CollectUntil(const std::function<bool()>& ready);
    const std::string& Err() const { return run_.err; }
    // Collects the rest and waits for the end, killing a run left after that minute.
    Finished Wait();

private:
    bool collect(int milliseconds);  // false once both pipes are closed

    std::string program_;
    pid_t pid_ = -1;
    int pipes_[2] = {-1, -1};  // stdout, stderr
    Finished run_;
    bool waited_ = false;
};

}  // namespace vantrel::testing
