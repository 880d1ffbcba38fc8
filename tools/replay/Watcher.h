// What stops a run early. SIGTERM, SIGINT and SIGHUP are held back from every
// thread and taken by the watcher's own: it removes the leftovers, passes on
// what is left of standard error, and lets the signal end the process with
// its default action, so the exit status is 128 plus its number. A signal
// ignored when the replay starts (nohup) stays ignored. A crash or an abort
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) is met on the thread it comes
// from: the watcher does the same there, and the signal then goes on to the
// action it had, a sanitizer's report or a core dump. The same thread passes
// on the lines libraries write to standard error while the run goes on.
#pragma once

namespace vantrel::replay {

class Watcher {
public:
    // Captures standard error and starts watching; before any other thread
    // is started, so that every one holds the signals back. At exit, the
    // leftovers are removed and standard error given back.
    static void Start();
    // Ends the run at once with status, after the same cleaning as at exit:
    // for where the toolkit is mid-event and must not be torn down.
    [[noreturn]] static void Leave(int status);
};

}  // namespace vantrel::replay
