// What stops a program that writes files: SIGTERM, SIGINT and SIGHUP are held
// back from every thread and taken by one: it removes the leftovers and lets
// the signal end the process with its default action, so the exit status is
// 128 plus its number. A signal ignored at the start (nohup) stays ignored.
#pragma once

#include <chrono>

#include <signal.h>

namespace vantrel::files {

class StopSignals {
public:
    // How long the ending waits for what a crashed thread may hold, or for
    // last words to go out, before the signal is sent again.
    static constexpr std::chrono::milliseconds Patience{1000};

    // Holds the stop signals back from this thread and every thread it
    // starts from here on: before any other thread is started. The set held.
    static sigset_t HoldBack();
    // Removes the leftovers, runs lastWords where given (within Patience)
    // and ends the process by the signal number.
    [[noreturn]] static void EndBy(int number, void (*lastWords)() = nullptr);
    // Holds them back and starts a thread of its own that takes them: for a
    // program with no watching thread of its own.
    static void Watch();
};

}  // namespace vantrel::files
