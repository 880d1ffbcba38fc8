#include "Watcher.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "ErrorLines.h"
#include "files/Leftovers.h"
#include "files/StopSignals.h"

namespace vantrel::replay {

using files::Leftovers;
using files::StopSignals;
namespace {

constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// How long the watcher waits for a lock a crashed thread may hold, or for
// standard error to take what is left; the crashed thread waits for the
// watcher a little longer than both its waits.
constexpr std::chrono::milliseconds Patience = StopSignals::Patience;
constexpr int CrashWaitMilliseconds = 3 * static_cast<int>(Patience.count());

enum Request : char { Quit = 'q', Crash = 'c' };

// The crash handler reads it: what is not atomic is set before the handlers are in place.
struct State {
    sigset_t stops{};         // the stop signals taken by the watcher
    int signals = -1;         // their signalfd
    int requests[2]{-1, -1};  // to the watcher
    int cleaned[2]{-1, -1};   // from the watcher, once it has cleaned up after a crash
    std::atomic<pid_t> watcher{0};
    std::atomic<bool> stopped{false};
    std::thread thread;
    struct sigaction previous[NSIG] {};  // what each crash signal did before
};

// Never destroyed: a crash may come while static objects are torn down.
State* gState = nullptr;

void cleanUp(std::optional<std::chrono::milliseconds> patience) {
    Leftovers::Held held = Leftovers::Hold(patience);
    Leftovers::RemoveAll(held);
    // Kept for good: nothing new is made in the little that is left of the run.
    if (held.owns_lock()) held.release();
    ErrorLines::Finish(patience.value_or(std::chrono::milliseconds::max()));
}

void lastWords() { ErrorLines::Finish(Patience); }

void watch() {
    State& s = *gState;
    s.watcher = gettid();
    std::array<pollfd, 3> fds{{{ErrorLines::Pending(), POLLIN, 0}, {s.signals, POLLIN, 0}, {s.requests[0], POLLIN, 0}}};
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0 && !ErrorLines::Forward()) fds[0].fd = -1;
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info{};
            if (read(s.signals, &info, sizeof info) == sizeof info)
                StopSignals::EndBy(static_cast<int>(info.ssi_signo), lastWords);
        }
        char request = 0;
        if ((fds[2].revents & POLLIN) && read(s.requests[0], &request, 1) == 1) {
            if (request == Crash) {
                cleanUp(Patience);
                (void)!write(s.cleaned[1], &request, 1);
            }
            return;
        }
    }
}

// Async-signal-safe: it only asks the watcher, waits, and passes the signal on.
void onCrash(int number, siginfo_t* info, void*) {
    const int saved = errno;
    State& s = *gState;
    if (!s.stopped.load() && gettid() != s.watcher.load()) {
        char request = Crash;
        if (write(s.requests[1], &request, 1) == 1) {
            pollfd answer{s.cleaned[0], POLLIN, 0};
            poll(&answer, 1, CrashWaitMilliseconds);
        }
    }
    sigaction(number, &s.previous[number], nullptr);
    // A fault comes again when its instruction runs again; a signal that was
    // sent or raised (abort) has to be sent again.
    if (info->si_code <= 0) raise(number);
    errno = saved;
}

// At exit: the watcher first, so that it is not mid-way through a signal
// while the leftovers go; a stop signal that comes after it has ended waits
// and ends the process once the rest is done.
void stop() {
    State& s = *gState;
    if (s.stopped.exchange(true)) return;
    if (s.thread.joinable()) {
        char request = Quit;
        if (write(s.requests[1], &request, 1) == 1) s.thread.join();
        else s.thread.detach();
    }
    cleanUp(std::nullopt);
    pthread_sigmask(SIG_UNBLOCK, &s.stops, nullptr);
}

}  // namespace

void Watcher::Start() {
    if (gState) return;
    // A standard stream closed at the start would give its number to the
    // first file opened, which the libraries would then write into.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR | O_NOCTTY) < 0) break;
    gState = new State;
    State& s = *gState;
    s.stops = StopSignals::HoldBack();
    s.signals = signalfd(-1, &s.stops, SFD_CLOEXEC);
    if (s.signals < 0 || pipe2(s.requests, O_CLOEXEC) != 0 || pipe2(s.cleaned, O_CLOEXEC) != 0) {
        // Without file descriptors to spare there is nothing to watch with: the signals act as they would.
        pthread_sigmask(SIG_UNBLOCK, &s.stops, nullptr);
        return;
    }
    ErrorLines::Capture();
    struct sigaction crash {};
    crash.sa_sigaction = onCrash;
    crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&crash.sa_mask);
    for (const int signal : CrashSignals) sigaction(signal, &crash, &s.previous[signal]);
    s.thread = std::thread(watch);
    std::atexit(stop);
}

void Watcher::Leave(int status) {
    if (gState) stop();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace vantrel::replay
